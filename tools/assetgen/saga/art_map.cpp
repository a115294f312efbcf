/*
 * Paints the level map's pictures with cairo, from the ground and sky to the nodes and dots that
 * stand on them. Each function builds a path, paints it and leaves it empty, so later shapes cover
 * earlier ones. Planet, cloud and sky take their irregular details from a generator seeded by the
 * arguments, so changing the number or order of its draws changes pictures that exist already. The
 * barrier is the gate from art_effects.cpp.
 */
#include "tools/assetgen/saga/art_map.h"

#include <cmath>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/saga/art_effects.h"

namespace assetgen::saga {

namespace {

const Rgb INK = hex(0x2a160c);

// The colours of one chapter's ground: the surface layer, the slab below it and the dots scattered
// on the surface.
struct Ground {
    Rgb top, soil, speck;
};

// Chapter 5 has no case of its own; it shares the default with any number outside 1 to 4.
Ground chapterGround(int chapter) {
    switch (chapter) {
        case 1: return {hex(0x6ac84a), hex(0x8a5a2a), hex(0x4a9a3a)};   // meadow
        case 2: return {hex(0xf0d08a), hex(0xc89a5a), hex(0xd8b070)};   // sand
        case 3: return {hex(0xe89a3a), hex(0x9a5a2a), hex(0xc86a2a)};   // autumn
        case 4: return {hex(0x3ac0a0), hex(0x4a6a8a), hex(0x2a9a80)};   // tropical shore
        default: return {hex(0xb08ae0), hex(0x6a4a8a), hex(0x9a6ac8)};  // lavender
    }
}

}  // namespace

void drawPlanet(Canvas& canvas, int chapter, int piece) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Ground g = chapterGround(chapter);
    // Keeps chapters and pieces apart as long as `piece` stays below 10; chapter 1 with piece 10
    // would repeat chapter 2 with piece 0. The seed affects only the wave's shift and the dots,
    // not the shape or the colours.
    const std::uint64_t seed = chapter * 10 + piece;
    // The ground fills the picture (map items stand anywhere on it, up to its edges): a soil
    // slab with rounded corners under a grass layer, its edge gently waved.
    const double r = std::min(w, h) * 0.06;
    roundedRect(cr, 1, 1, w - 2, h - 2, r);
    setVerticalGradient(cr, 0, h, g.soil, darken(g.soil, 0.3));
    cairo_fill_preserve(cr);
    setColor(cr, INK, 0.8);
    cairo_set_line_width(cr, std::max(2.0, w * 0.005));
    cairo_stroke(cr);
    Random random(seed);
    const double p1 = random.range(0, 2 * M_PI);
    const double inset = std::min(w, h) * 0.025;
    // Traces the grass layer from the left side down to the wave, along it to the right, up the
    // right side and back over the top.
    cairo_move_to(cr, inset, inset + r);
    for (int i = 0; i <= 48; ++i) {
        const double x = inset + (w - 2 * inset) * i / 48.0;
        // Three full waves across the width, between 0.88 h and 0.92 h; the random shift sets
        // where they begin.
        cairo_line_to(cr, x, h * 0.9 + h * 0.02 * std::sin(x / w * 6 * M_PI + p1));
    }
    cairo_line_to(cr, w - inset, inset + r);
    // The outline runs anticlockwise here, so the corners need the negative arc; cairo_arc would
    // go the long way round, through 270 degrees.
    cairo_arc_negative(cr, w - inset - r, inset + r, r, 0, -M_PI / 2);
    cairo_line_to(cr, inset + r, inset);
    cairo_arc_negative(cr, inset + r, inset + r, r, -M_PI / 2, -M_PI);
    cairo_close_path(cr);
    setVerticalGradient(cr, 0, h, lighten(g.top, 0.25), g.top);
    cairo_fill(cr);
    for (int i = 0; i < 60; ++i) {
        // Dot centres stop at 0.85 h, above the wave's highest point at 0.88 h, which keeps them
        // on the grass.
        cairo_arc(cr, random.range(0.05, 0.95) * w, random.range(0.05, 0.85) * h, std::max(2.0, w * 0.01), 0,
                  2 * M_PI);
        setColor(cr, g.speck, 0.8);
        cairo_fill(cr);
    }
}

// The optional sun glow is painted first and so lies behind the cloud. Puffs and base are gathered
// into one path and filled once; separate fills at 0.95 opacity would show seams where they
// overlap.
void drawCloud(Canvas& canvas, std::uint64_t seed, bool withSun) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    if (withSun) drawStarGlow(canvas, w * 0.65, h * 0.4, h * 0.4, palette::gold, 10);
    Random random(seed);
    const int puffs = 5;
    for (int i = 0; i < puffs; ++i) {
        const double x = w * (0.15 + 0.7 * i / (puffs - 1)), r = h * random.range(0.25, 0.38);
        cairo_new_sub_path(cr);
        // Lifts larger puffs more. The largest, 0.38 h, reaches down to about 0.87 h, just inside
        // the base's lower edge at 0.88 h.
        cairo_arc(cr, x, h * 0.6 - r * 0.3, r, 0, 2 * M_PI);
    }
    cairo_new_sub_path(cr);
    roundedRect(cr, w * 0.1, h * 0.5, w * 0.8, h * 0.38, h * 0.18);
    setColor(cr, palette::white, 0.95);
    cairo_fill(cr);
}

// The outlines and the door's corners are fixed in pixels and don't grow with the canvas. The roof
// goes after the walls and hides their top edge.
void drawHouse(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_rectangle(cr, w * 0.15, h * 0.45, w * 0.7, h * 0.52);
    setColor(cr, hex(0xfff0d0));
    cairo_fill_preserve(cr);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.05, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.06);
    cairo_line_to(cr, w * 0.95, h * 0.5);
    cairo_close_path(cr);
    setColor(cr, hex(0xd04a2a));
    cairo_fill_preserve(cr);
    setColor(cr, INK);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.42, h * 0.65, w * 0.16, h * 0.32, 4);
    setColor(cr, hex(0x8a5a2a));
    cairo_fill(cr);
}

void drawLevelNode(Canvas& canvas, int stars) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    // Grey for a level not yet reached, blue for one without stars, green once it has any.
    const Rgb face = stars < 0 ? hex(0x9a9a9a) : stars == 0 ? hex(0x5ab8e8) : hex(0x6ac84a);
    cairo_arc(cr, s / 2, s * 0.58, s * 0.36, 0, 2 * M_PI);
    setVerticalGradient(cr, 0, s, lighten(face, 0.3), darken(face, 0.2));
    cairo_fill_preserve(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    // The test on `stars` sits in the loop condition, so at 0 or below no stars appear, not even
    // grey ones. They come last and lie over the gold ring.
    for (int i = 0; i < 3 && stars > 0; ++i) {
        starPath(cr, s * (0.28 + 0.22 * i), s * (i == 1 ? 0.12 : 0.17), s * 0.1, s * 0.045, 5, 0);
        setColor(cr, i < stars ? palette::gold : hex(0x7a7a7a));
        cairo_fill(cr);
    }
}

void drawPathDot(Canvas& canvas, const Rgb& colour) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    cairo_arc(cr, s / 2, s / 2, s * 0.42, 0, 2 * M_PI);
    setColor(cr, colour);
    cairo_fill_preserve(cr);
    setColor(cr, INK, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawBarrier(Canvas& canvas, bool open) { drawGate(canvas, open); }

void drawSky(Canvas& canvas, const Rgb& bottom, const Rgb& top, std::uint64_t seed) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // y grows downwards, so the upper colour is passed first although it is the later parameter.
    setVerticalGradient(cr, 0, h, top, bottom);
    cairo_paint(cr);
    // Soft light spots, kept away from the top and bottom rows so that pictures join.
    Random random(seed);
    for (int i = 0; i < 8; ++i) {
        // A spot reaches at most 0.12 w from a centre between 0.15 h and 0.85 h. It therefore
        // stays off the top and bottom edges while the width is at most 1.25 times the height.
        const double x = random.range(0, w), y = random.range(h * 0.15, h * 0.85), r = random.range(w * 0.05, w * 0.12);
        // The gradient is placed in canvas coordinates, so each spot needs its own. It fades to
        // zero at the radius, which hides the circle's edge. The context holds its own reference,
        // so ours is released after the fill.
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        addStop(g, 0, palette::white, 0.25);
        addStop(g, 1, palette::white, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

}  // namespace assetgen::saga
