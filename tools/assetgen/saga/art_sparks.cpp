/*
 * Makes the small light sprites: glowing lines, rings, a bolt, a rainbow, a fire dot and a wave.
 * Each function creates a canvas of fixed pixel size, paints it and passes ownership to the
 * caller. Coordinates are plain pixels chosen for that size, so resizing a canvas means reworking
 * its numbers as well. The two line sprites share glowLine.
 */
#include "tools/assetgen/saga/art_sparks.h"

#include <cmath>

#include "tools/assetgen/common/art.h"

namespace assetgen::saga {

namespace {

// Builds the light in three layers: a soft halo, the coloured line and a white core 0.4 times as
// wide. The order matters, as each narrower layer lies on the wider one.
void glowLine(Canvas& c, double x0, double y0, double x1, double y1, double width, const Rgb& colour) {
    cairo_t* cr = c.cr();
    // Leaves the line's bounding box, widened by half the line width on each side, as the current
    // path. For scanLine that is x 3.5 to 76.5 and y 5.5 to 10.5. Both callers pass level lines; a
    // slanted one would get a box much larger than itself.
    auto path = [=](cairo_t* k) {
        cairo_move_to(k, x0, y0);
        cairo_line_to(k, x1, y1);
        cairo_set_line_width(k, width);
        cairo_set_line_cap(k, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(k);
        cairo_new_path(k);
        cairo_rectangle(k, std::min(x0, x1) - width / 2, std::min(y0, y1) - width / 2,
                        std::fabs(x1 - x0) + width, std::fabs(y1 - y0) + width);
    };
    softShadow(c, path, 0, 0, width, colour, 0.5);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, width * 0.4);
    cairo_stroke(cr);
}

}  // namespace

std::unique_ptr<Canvas> scanLine(bool hyper) {
    auto c = std::make_unique<Canvas>(80, 16);
    glowLine(*c, 6, 8, 74, 8, 5, hyper ? hex(0xd08aff) : hex(0x9af06a));
    return c;
}

std::unique_ptr<Canvas> starGemCircle() {
    auto c = std::make_unique<Canvas>(96, 96);
    cairo_t* cr = c->cr();
    cairo_arc(cr, 48, 48, 40, 0, 2 * M_PI);
    setColor(cr, hex(0xfff0a0), 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> starGemLine() {
    auto c = std::make_unique<Canvas>(128, 16);
    glowLine(*c, 6, 8, 122, 8, 6, hex(0xffd85a));
    return c;
}

std::unique_ptr<Canvas> starGemVertex() {
    auto c = std::make_unique<Canvas>(32, 32);
    drawSparkle(c->cr(), 16, 16, 15, 1);
    return c;
}

// Ring 1 is violet with 12 rays and a circle of radius 30; any other number gives the blue one
// with 8 rays and radius 38.
std::unique_ptr<Canvas> hyperCubeCircle(int ring) {
    auto c = std::make_unique<Canvas>(96, 96);
    cairo_t* cr = c->cr();
    const int rays = ring == 1 ? 12 : 8;
    drawStarGlow(*c, 48, 48, 46, ring == 1 ? hex(0xd08aff) : hex(0x8ad0ff), rays);
    cairo_arc(cr, 48, 48, ring == 1 ? 30 : 38, 0, 2 * M_PI);
    setColor(cr, palette::white, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

// A negative `flicker` gives a straight bolt; other values seed their own zigzag, repeatable for
// the same number.
std::unique_ptr<Canvas> hyperCubeLighting(int flicker) {
    auto c = std::make_unique<Canvas>(24, 128);
    cairo_t* cr = c->cr();
    Random random(flicker + 2);
    cairo_move_to(cr, 12, 2);
    // The bends run from y 12 to 120. An offset of up to 7 around 12, plus half the 8-pixel line,
    // stays within 1 to 23 of the 24-pixel width.
    for (int y = 12; y <= 126; y += 12) cairo_line_to(cr, 12 + (flicker < 0 ? 0 : random.range(-7, 7)), y);
    // Keeps the path for the second stroke, so that the white core follows the very same bends as
    // the violet glow; drawing new random offsets would separate them.
    cairo_path_t* path = cairo_copy_path(cr);
    setColor(cr, hex(0xd08aff), 0.8);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(path);
    return c;
}

std::unique_ptr<Canvas> hyperCubeRainbow() {
    auto c = std::make_unique<Canvas>(96, 52);
    cairo_t* cr = c->cr();
    const std::uint32_t bands[] = {0xff5a5a, 0xffb03a, 0xfff06a, 0x5ad86a, 0x5ab0ff, 0xa07aff};
    for (int i = 0; i < 6; ++i) {
        // The radii run from 44 down to 19 in steps of 5, equal to the line width, so the bands
        // touch without gaps. Change both together.
        cairo_arc(cr, 48, 50, 44 - i * 5, M_PI, 2 * M_PI);
        setColor(cr, hex(bands[i]));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return c;
}

std::unique_ptr<Canvas> fireDot() {
    auto c = std::make_unique<Canvas>(32, 32);
    cairo_t* cr = c->cr();
    // The last stop is fully transparent and cairo extends it beyond the radius, so painting the
    // whole canvas leaves the corners clear.
    setRadialGradient(cr, 16, 18, 0, 16, 18, 16,
                      {{0, hex(0xfff6c0), 1}, {0.5, hex(0xff9a20), 0.8}, {1, hex(0xd02a08), 0}});
    cairo_paint(cr);
    return c;
}

std::unique_ptr<Canvas> wave(int frame) {
    // A quarter wave high above the liquid's top edge, tiling sideways, moving a third each frame.
    auto c = std::make_unique<Canvas>(96, 16);
    cairo_t* cr = c->cr();
    // Starts at the bottom left corner, so that closing the path at the bottom right fills
    // everything under the curve. The curve stays between y 2 and 14, and one full period spans
    // the 96 pixels, which makes the sides meet. The crest at x 24 in frame 0 moves 32 pixels left
    // per frame, to 88 after wrapping in frame 1; frame 3 equals frame 0.
    cairo_move_to(cr, 0, 16);
    for (int x = 0; x <= 96; x += 2)
        cairo_line_to(cr, x, 8 - 6 * std::sin((x / 96.0 + frame / 3.0) * 2 * M_PI));
    cairo_line_to(cr, 96, 16);
    cairo_close_path(cr);
    setVerticalGradient(cr, 0, 16, hex(0xfff08a), hex(0xffc030));
    cairo_fill(cr);
    return c;
}

}  // namespace assetgen::saga
