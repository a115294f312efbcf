// Stage "saga_play": the play and loading screens' pictures the game loads as files: the
// header and footer bands, the hero mode's energy, the move meter's bar, the shuffle and
// no-move notices, the booster arrow, the lives popup's heart and plus, confetti textures and
// the loading bar and the loading screen's picture, the booster control panel, the failure
// popup's video button (one per language) and the tutorial's characters.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/localized.h"
#include "tools/assetgen/common/output.h"
#include "tools/assetgen/saga/art_characters.h"
#include "tools/assetgen/saga/art_creatures.h"
#include "tools/assetgen/saga/widget_frames.h"

using namespace assetgen;

namespace {

const std::string FOLDER = "Buzzaria/iPhonehd/Play/";

// A leafy band across the screen; a header has its rounded edge at the bottom.
void band(Canvas& c, bool header) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = 26;
    const double y = header ? -r : 0;
    roundedRect(cr, -r, y, w + 2 * r, h + r, r);
    setVerticalGradient(cr, 0, h, hex(0x7ac85a), hex(0x3a8a3a));
    cairo_fill_preserve(cr);
    setColor(cr, palette::caramel);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Random random(header ? 3 : 4);
    for (int i = 0; i < 18; ++i) {
        const double x = random.range(0, w), ly = header ? random.range(h * 0.1, h * 0.8) : random.range(h * 0.2, h * 0.9);
        cairo_save(cr);
        cairo_translate(cr, x, ly);
        cairo_rotate(cr, random.range(0, 2 * M_PI));
        cairo_scale(cr, 1.8, 0.8);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x9ad87a), 0.5);
        cairo_fill(cr);
    }
}

void notice(Canvas& c, const std::string& text) {
    TextStyle style = bannerStyle(c.height() * 0.6);
    style.size = fitSize(text, style.font, c.height() * 0.6, c.width() * 0.94, c.height() * 0.8);
    drawText(c, text, c.width() / 2.0, c.height() / 2.0, style);
}

void bar(Canvas& c, const Rgb& top, const Rgb& bottom) {
    roundedRect(c.cr(), 1, 1, c.width() - 2, c.height() - 2, c.height() / 2.0 - 1);
    setVerticalGradient(c.cr(), 0, c.height(), top, bottom);
    cairo_fill(c.cr());
}

void circleArrows(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    for (int k = 0; k < 2; ++k) {
        const double a0 = k * M_PI + 0.3, a1 = a0 + M_PI - 0.6;
        cairo_arc(cr, s / 2, s / 2, s * 0.36, a0, a1);
        setColor(cr, palette::white);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
        const double x = s / 2 + s * 0.36 * std::cos(a1), y = s / 2 + s * 0.36 * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);
        cairo_move_to(cr, x + tx * s * 0.12, y + ty * s * 0.12);
        cairo_line_to(cr, x - ty * s * 0.1, y + tx * s * 0.1);
        cairo_line_to(cr, x + ty * s * 0.1, y - tx * s * 0.1);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void arrowDown(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w * 0.35, h * 0.04);
    cairo_line_to(cr, w * 0.65, h * 0.04);
    cairo_line_to(cr, w * 0.65, h * 0.5);
    cairo_line_to(cr, w * 0.92, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.96);
    cairo_line_to(cr, w * 0.08, h * 0.5);
    cairo_line_to(cr, w * 0.35, h * 0.5);
    cairo_close_path(cr);
    setVerticalGradient(cr, 0, h, hex(0xfff08a), hex(0xff9a1f));
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void plus(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    cairo_rectangle(cr, s * 0.38, s * 0.1, s * 0.24, s * 0.8);
    cairo_rectangle(cr, s * 0.1, s * 0.38, s * 0.8, s * 0.24);
    setColor(cr, hex(0xff6a8a));
    cairo_fill(cr);
}

// Confetti piece i: a ribbon, a disc or a star in one of five colours.
void confetti(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    const std::uint32_t colours[] = {0xff5a5a, 0xffc83a, 0x5ad86a, 0x5ab0ff, 0xc07aff};
    setColor(cr, hex(colours[i % 5]));
    const double s = c.width();
    switch (i / 5 % 4) {
        case 0: cairo_rectangle(cr, s * 0.2, s * 0.35, s * 0.6, s * 0.3); break;
        case 1: cairo_arc(cr, s / 2, s / 2, s * 0.35, 0, 2 * M_PI); break;
        case 2: starPath(cr, s / 2, s / 2, s * 0.45, s * 0.2, 5, 0); break;
        default: regularPolygon(cr, s / 2, s / 2, s * 0.4, 3, 90);
    }
    cairo_fill(cr);
}

// A green button with the video sign at its left end and the words beside it.
void videoButton(Canvas& c, const std::string& text) {
    const double w = c.width(), h = c.height();
    drawButton(c, 2, 2, w - 4, h - 4, Tone::Green);
    drawIcon(c, Icon::Video, h * 0.55, h / 2 - 1, h * 0.6, palette::white);
    TextStyle style = labelStyle(h * 0.42);
    style.size = fitSize(text, style.font, h * 0.42, w - h * 1.2 - 12, h * 0.45);
    drawText(c, text, (h * 1.1 + w - 10) / 2, h / 2 - 1, style);
}

// The loading screen: sky over a meadow, the title and a bee, anchored at its bottom centre.
void loadingPicture(Canvas& c) {
    const double w = c.width(), h = c.height();
    drawBackdrop(c, hex(0x7ac8f0), hex(0x5ab84a), 17, true);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 0, h * 0.72);
    cairo_curve_to(cr, w * 0.3, h * 0.66, w * 0.7, h * 0.76, w, h * 0.7);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setVerticalGradient(cr, h * 0.66, h, hex(0x8ad86a), hex(0x2f7a2f));
    cairo_fill(cr);
    TextStyle style = bannerStyle(120);
    style.size = fitSize("BUZZARIA", style.font, 120, w * 0.86, 140);
    drawText(c, "BUZZARIA", w / 2, h * 0.3, style);
    Canvas bee(260, 260);
    saga::drawCreature(bee, saga::Creature::Bee, false);
    cairo_set_source_surface(cr, bee.surface(), w / 2 - 130, h * 0.42);
    cairo_paint(cr);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_play");
    Output out(args.out);
    // The header holds the move meter (0.85 x 70 units) and the target row (53 units, 10 below
    // its top edge); the footer the booster row (52 units).
    Canvas header(640, 136);
    band(header, true);
    out.writePng(FOLDER + "bg_play_header.png", header);
    Canvas footer(640, 112);
    band(footer, false);
    out.writePng(FOLDER + "bg_play_bottom.png", footer);
    // The energy fills the board region (8 cells of 37.5 units) plus a quarter of the wave's
    // height above it, where the wave frames sit.
    Canvas energy(600, 604);
    setVerticalGradient(energy.cr(), 0, 604, hex(0xffc030), hex(0xff8a1f), 0.85);
    cairo_paint(energy.cr());
    out.writePng(FOLDER + "swapy_energy.png", energy);
    // The move meter's bar over "move.png" (150 x 140 px): from a quarter of its width.
    Canvas pink(104, 22);
    bar(pink, hex(0xff9ac8), hex(0xe0508a));
    out.writePng(FOLDER + "move_pink.png", pink);
    Canvas lighting(104, 22);
    roundedRect(lighting.cr(), 4, 3, 96, 7, 3.5);
    setColor(lighting.cr(), palette::white, 0.55);
    cairo_fill(lighting.cr());
    out.writePng(FOLDER + "move_lighting.png", lighting);
    Canvas impossible(520, 80);
    notice(impossible, "NO MORE MOVES");
    out.writePng(FOLDER + "impossible_move.png", impossible);
    Canvas shuffling(420, 80);
    notice(shuffling, "SHUFFLING");
    out.writePng(FOLDER + "shuffling.png", shuffling);
    Canvas circle(160, 160);
    circleArrows(circle);
    out.writePng(FOLDER + "shuffling_circle.png", circle);
    Canvas arrow(48, 60);
    arrowDown(arrow);
    out.writePng(FOLDER + "arrow_pointing.png", arrow);
    for (int i = 0; i < 20; ++i) {
        Canvas piece(16, 16);
        confetti(piece, i);
        out.writePng(FOLDER + "firework_" + std::to_string(i) + ".png", piece);
    }
    Canvas heart(128, 128);
    saga::drawHeart(heart);
    out.writePng("Buzzaria/iPhonehd/Purchase/alert_refill_live.png", heart);
    Canvas plusSign(32, 32);
    plus(plusSign);
    out.writePng("Buzzaria/iPhonehd/Purchase/alert_refill_plus.png", plusSign);
    Canvas loading(440, 44);
    bar(loading, hex(0x2c5a34), hex(0x1a3a1e));
    out.writePng("Buzzaria/iPhonehd/MainMenu/loading_bar.png", loading);
    Canvas loadingFull(428, 32);
    bar(loadingFull, hex(0xb8f06a), hex(0x5ab84a));
    out.writePng("Buzzaria/iPhonehd/MainMenu/loading_bar_full.png", loadingFull);
    Canvas loadingScreen(640, 1136);
    loadingPicture(loadingScreen);
    out.writePng("Buzzaria/iPhonehd/MainMenu/loading_ip5.png", loadingScreen);
    // The booster control panel holds CANCEL and OK ("btn_red_long", "btn_green_long", 240 px)
    // at a fifth and four fifths of its width.
    Canvas control(640, 120);
    band(control, false);
    out.writePng(FOLDER + "booster_control_panel.png", control);
    writeLocalized(
        out, "Buzzaria/iPhonehd/Play", "btn_no_move_watchvideo", {"WATCH VIDEO", "XEM VIDEO"},
        [](const std::string&) { return std::pair{300, 88}; }, videoButton);
    for (int i = 0; i < saga::TUTORIAL_CHARACTERS; ++i) {
        Canvas character(260, 320);
        saga::drawTutorialCharacter(character, i);
        out.writePng(FOLDER + saga::TUTORIAL_CHARACTER_FILES[i], character);
    }
    std::printf("assetgen_saga_play: %d files\n", out.filesWritten());
    return 0;
}
