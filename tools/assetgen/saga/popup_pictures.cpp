// Stage "saga_popups": the saga popups' panels, the option screen's backdrops and the popups'
// picture buttons, as files. Their words are labels laid over them by the game, so the panels
// and buttons carry none.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/output.h"

using namespace assetgen;

namespace {

struct Panel {
    const char* file;  // under Buzzaria/iPhonehd/
    int width, height;
};

// Each fits a 320 x 480 screen (640 x 960 pixels) with room for its close button.
const Panel PANELS[] = {
    {"Purchase/purchase_diaglog.png", 560, 420},      {"Purchase/purchase_background.png", 600, 800},
    {"Purchase/bg_ask_for_enery.png", 560, 640},      {"Message/message_background.png", 560, 400},
    {"Message/your_messages_background.png", 600, 800}, {"LevelInfo/bg_level_info.png", 600, 760},
    {"Setting/bg_settings.png", 600, 760},
    // The failure popup: GIVE UP and CONTINUE (240 px wide) at a quarter and three quarters.
    {"Play/no_more_move.png", 600, 640},
};

// A cream panel with a leafy title band along its top.
void drawGardenPanel(Canvas& c) {
    const double w = c.width(), h = c.height();
    drawPanel(c, 8, 8, w - 16, h - 24, 34);
    cairo_t* cr = c.cr();
    roundedRect(cr, 30, 26, w - 60, 64, 26);
    setVerticalGradient(cr, 26, 90, hex(0x8ad86a), hex(0x3a9a3a));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 40 + i * (w - 80) / 5, 30);
        cairo_rotate(cr, (i % 2 ? 0.5 : -0.5));
        cairo_scale(cr, 1.8, 0.8);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x5ab84a));
        cairo_fill(cr);
    }
}

// A button with an icon, and a small badge at its upper right when `badge` is set.
void pictureButton(Canvas& c, Tone tone, Icon icon, bool badge) {
    const double w = c.width(), h = c.height();
    drawButton(c, 2, 2, w - 4, h - 4, tone);
    drawIcon(c, icon, w / 2, h / 2 - 1, h * 0.7, palette::white);
    if (!badge) return;
    // A life won by the video: a small heart.
    cairo_t* cr = c.cr();
    const double s = h * 0.42, x = w - s * 0.55 - 4, y = s * 0.5 + 2;
    cairo_move_to(cr, x, y + s * 0.38);
    cairo_curve_to(cr, x - s * 0.45, y + s * 0.05, x - s * 0.45, y - s * 0.38, x, y - s * 0.2);
    cairo_curve_to(cr, x + s * 0.45, y - s * 0.38, x + s * 0.45, y + s * 0.05, x, y + s * 0.38);
    setVerticalGradient(cr, y - s / 2, y + s / 2, hex(0xff7a8a), hex(0xd0203a));
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_popups");
    Output out(args.out);
    for (const Panel& p : PANELS) {
        Canvas c(p.width, p.height);
        drawGardenPanel(c);
        out.writePng(std::string("Buzzaria/iPhonehd/") + p.file, c);
    }
    // The option screen's backdrop for 2:3 and tall phones.
    for (const auto& [file, height] : {std::pair{"option_background.png", 960}, std::pair{"option_background_ip5.png", 1136}}) {
        Canvas c(640, height);
        drawBackdrop(c, hex(0x7ac8f0), hex(0x5ab84a), height, true);
        out.writePng(std::string("Buzzaria/iPhonehd/Option/") + file, c);
    }
    const struct {
        const char* file;
        int width, height;
        Tone tone;
        Icon icon;
        bool badge;
    } buttons[] = {
        {"Setting/btn_bz_menu.png", 200, 80, Tone::Orange, Icon::Menu, false},
        {"Purchase/btn_get_free_ads.png", 160, 96, Tone::Purple, Icon::Video, true},
        {"Purchase/btn_shop_watch_ads.png", 96, 80, Tone::Purple, Icon::Video, false},
    };
    for (const auto& b : buttons) {
        Canvas c(b.width, b.height);
        pictureButton(c, b.tone, b.icon, b.badge);
        out.writePng(std::string("Buzzaria/iPhonehd/") + b.file, c);
    }
    std::printf("assetgen_saga_popups: %d files\n", out.filesWritten());
    return 0;
}
