// Stage "sheets": the classic gem sheet "Assets" (scrambled with the settings' key) and the
// effect sheet "AssetsEffect", whose pictures are also written as single files.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/output.h"
#include "tools/assetgen/common/shared_frames.h"
#include "tools/assetgen/common/sheet.h"

using namespace assetgen;

namespace {

std::unique_ptr<Canvas> canvas(int w, int h) { return std::make_unique<Canvas>(w, h); }

// Frame 0 is the gem at rest. Later frames carry the glint's progress as a fraction of the frame
// count.
std::unique_ptr<Canvas> gemFrame(int colour, int frame) {
    auto c = canvas(GEM, GEM);
    // -1 lies outside the fractions and stands for no glint. The cast matters, since integer
    // division would give 0 for every frame: frame 5 of 10 has to give 0.5.
    double glint = frame == 0 ? -1 : static_cast<double>(frame) / gemFrameCount(colour);
    drawGem(*c, GEM / 2.0, GEM / 2.0 - 1, GEM * 0.43, colour, glint);
    return c;
}

// The divisor 28 must equal the number of frames main() asks for. The last frame is 27 / 28, one
// step short of a full cycle, so the first frame can follow it.
std::unique_ptr<Canvas> rubikFrame(int frame) {
    auto c = canvas(GEM, GEM);
    drawHyperCube(*c, GEM / 2.0, GEM / 2.0, GEM, frame / 28.0);
    return c;
}

std::unique_ptr<Canvas> bonusCoin() {
    auto c = canvas(36, 36);
    drawCoin(*c, 18, 17.5, 15);
    return c;
}

// `factor` indexes the seven tones directly, so it must lie in 0 to 6. main() uses 2 to 6, and the
// first two entries only keep the index equal to the factor.
std::unique_ptr<Canvas> factorBadge(int factor) {
    auto c = canvas(36, 28);
    static const Tone tones[7] = {Tone::Green, Tone::Green, Tone::Green, Tone::Blue, Tone::Purple, Tone::Orange, Tone::Red};
    drawButton(*c, 0, 0, 36, 28, tones[factor], 10);
    TextStyle t = labelStyle(15);
    t.size = fitSize("x" + std::to_string(factor), t.font, 15, 28, 16);
    drawText(*c, "x" + std::to_string(factor), 18, 12.5, t);
    return c;
}

std::unique_ptr<Canvas> hintArrow() {
    auto c = canvas(64, 64);
    cairo_t* cr = c->cr();
    // Takes its context as an argument so that one outline serves both the shadow and the arrow.
    // It points down, with its tip at (32, 58).
    auto arrow = [](cairo_t* k) {
        cairo_move_to(k, 22, 6);
        cairo_line_to(k, 42, 6);
        cairo_line_to(k, 42, 30);
        cairo_line_to(k, 56, 30);
        cairo_line_to(k, 32, 58);
        cairo_line_to(k, 8, 30);
        cairo_line_to(k, 22, 30);
        cairo_close_path(k);
    };
    // Painted first so that it lies under the arrow.
    softShadow(*c, arrow, 0, 2, 3, hex(0x1a0500), 0.6);
    arrow(cr);
    setVerticalGradient(cr, 6, 58, hex(0xfffbe0), hex(0xffa81a));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6a2a08));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c;
}

// Draws a glowing zigzag through the points by stroking the same line four times, from a wide
// faint band to a thin white core. `scale` multiplies the four widths: at 0.55 the outer band is
// 6.6 wide instead of 12.
void bolt(cairo_t* cr, const std::vector<std::pair<double, double>>& points, const Rgb& color, double scale) {
    // Rebuilt for each stroke because cairo_stroke() clears the path. After cairo_new_path() the
    // first cairo_line_to() acts as a move, so the first point needs no special case.
    auto path = [&] {
        cairo_new_path(cr);
        for (auto [x, y] : points) cairo_line_to(cr, x, y);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const struct { double width; Rgb color; double alpha; } strokes[] = {
        {12 * scale, color, 0.25}, {7 * scale, color, 0.55}, {4 * scale, lighten(color, 0.5), 0.9},
        {1.8 * scale, hex(0xffffff), 1}};
    for (const auto& s : strokes) {
        path();
        setColor(cr, s.color, s.alpha);
        cairo_set_line_width(cr, s.width);
        cairo_stroke(cr);
    }
}

// One board cell of a horizontal lightning: a soft band of colour with two jagged strands over it.
std::unique_ptr<Canvas> lightningTile(int colour) {
    auto c = canvas(CELL, CELL);
    cairo_t* cr = c->cr();
    // Colour 7 has its own pale blue in place of a gem colour. The lookup uses 6 for it, and the
    // next line replaces the result.
    Rgb col = gemColor(colour == 7 ? 6 : colour);
    if (colour == 7) col = hex(0xb8c8ff);
    // Clear at the top and bottom edges and strongest, at 0.35, in the middle.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, CELL);
    addStop(band, 0, col, 0);
    addStop(band, 0.5, col, 0.35);
    addStop(band, 1, col, 0);
    cairo_set_source(cr, band);
    cairo_paint(cr);
    cairo_pattern_destroy(band);
    // A fixed seed per colour makes each run draw the same picture. The generator continues from
    // the first strand into the second, so the strands differ.
    Random rnd(100 + colour);
    for (int strand = 0; strand < 2; ++strand) {
        // Both strands start and end at mid-height, which lets neighbouring tiles join without a
        // step.
        std::vector<std::pair<double, double>> pts = {{0, CELL / 2.0}};
        for (int i = 1; i < 7; ++i) pts.push_back({CELL * i / 7.0, CELL / 2.0 + rnd.range(-16, 16)});
        pts.push_back({CELL, CELL / 2.0});
        bolt(cr, pts, col, strand == 0 ? 1.0 : 0.55);
    }
    return c;
}

std::unique_ptr<Canvas> boltStrip(int colour, int variant) {
    auto c = canvas(24, 96);
    cairo_t* cr = c->cr();
    Rgb col = colour == 7 ? hex(0xb8c8ff) : gemColor(colour);
    // Seeds do not collide as long as variants stay below 10: colour 3, variant 2 gives 1032. They
    // also stay clear of the tile seeds, 101 to 107.
    Random rnd(1000 + colour * 10 + variant);
    // The ends are fixed at x = 12 so that strips placed end to end meet. Between them the line
    // strays at most 6 to either side, which keeps the 9.6-wide glow inside the 24 pixels.
    std::vector<std::pair<double, double>> pts = {{12, 0}};
    for (int i = 1; i < 8; ++i) pts.push_back({12 + rnd.range(-6, 6), 96 * i / 8.0});
    pts.push_back({12, 96});
    bolt(cr, pts, col, 0.8);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_sheets");
    const std::string key = readImageKey(args.settings);
    Output out(args.out);

    std::vector<SheetFrame> assets;
    for (int colour = 1; colour <= 7; ++colour)
        for (int i = 0; i < gemFrameCount(colour); ++i)
            assets.push_back({"diamond_" + std::to_string(colour) + "_" + std::to_string(i) + ".png",
                              gemFrame(colour, i)});
    // The count has to match the divisor in rubikFrame().
    for (int i = 0; i < 28; ++i) assets.push_back({"rubik_" + std::to_string(i) + ".png", rubikFrame(i)});
    assets.push_back({"selecting_icon.png", selectingIcon()});
    assets.push_back({"star_gem_effect.png", starGemEffect()});
    assets.push_back({"diamond_bonus_coin.png", bonusCoin()});
    for (int f = 2; f <= 6; ++f) assets.push_back({"x" + std::to_string(f) + ".png", factorBadge(f)});
    PackedSheet sheet = packSheet(assets, "Assets.png");
    // Done after packing and before writing, and only to the picture: the plist is written as it
    // is, and so is the effect sheet later.
    scramble(sheet.png, key);
    out.write("iphonehd/Assets.png", sheet.png);
    out.write("iphonehd/Assets.plist", sheet.plist);

    std::vector<SheetFrame> effects;
    effects.push_back({"hint_arrow.png", hintArrow()});
    effects.push_back({"flame_gem_fire.png", flameGemFire()});
    effects.push_back({"small_fire.png", smallFire()});
    // Six frames per colour, one tile and five bolt variants, 42 in total.
    for (int colour = 1; colour <= 7; ++colour) {
        effects.push_back({"lightning_" + std::to_string(colour) + ".png", lightningTile(colour)});
        for (int v = 0; v <= 4; ++v)
            effects.push_back({"bolt_" + std::to_string(colour) + "_" + std::to_string(v) + ".png",
                               boltStrip(colour, v)});
    }
    effects.push_back({"VongTronLUA.png", fireRing()});
    // The effect pictures also exist as single files, for sprite batches made from a file.
    for (SheetFrame& f : effects) out.writePng("iphonehd/play/" + f.name, *f.picture);
    // Packed from the same canvases that were just saved singly, so both forms show the same
    // pictures.
    PackedSheet effectSheet = packSheet(effects, "AssetsEffect.png");
    out.write("iphonehd/AssetsEffect.png", effectSheet.png);
    out.write("iphonehd/AssetsEffect.plist", effectSheet.plist);

    std::printf("assetgen_sheets: %d files\n", out.filesWritten());
    return 0;
}
