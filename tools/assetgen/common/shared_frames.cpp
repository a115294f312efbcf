/*
 * Draws five small frames with cairo, each on a new canvas that the caller then owns. Sizes,
 * positions and colours are fixed in the code, and only the selection frame follows CELL. The
 * functions share no state and can be called in any order.
 */
#include "tools/assetgen/common/shared_frames.h"

#include <cmath>
#include <utility>

#include "tools/assetgen/common/art.h"

namespace assetgen {

std::unique_ptr<Canvas> selectingIcon() {
    auto c = std::make_unique<Canvas>(CELL, CELL);
    cairo_t* cr = c->cr();
    // Two nested outlines under the even-odd rule fill only the band between them, here 5 pixels
    // wide (insets 4 and 9). The new sub-path keeps a line from joining the outlines. The context
    // is a parameter because softShadow receives this path too.
    auto frame = [](cairo_t* k) {
        roundedRect(k, 4, 4, CELL - 8, CELL - 8, 14);
        cairo_new_sub_path(k);
        roundedRect(k, 9, 9, CELL - 18, CELL - 18, 10);
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
    };
    softShadow(*c, frame, 0, 0, 4, hex(0xffd040), 0.9);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    frame(cr);
    setVerticalGradient(cr, 4, CELL - 4, hex(0xfff8c8), hex(0xffa820));
    cairo_fill(cr);
    // The fill consumed the path, so the outer outline is built again for the dark edge.
    roundedRect(cr, 4, 4, CELL - 8, CELL - 8, 14);
    setColor(cr, hex(0x8a4a08));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (auto [x, y] : {std::pair{10.0, 10.0}, {CELL - 10.0, CELL - 10.0}}) drawSparkle(cr, x, y, 7, 1);
    return c;
}

std::unique_ptr<Canvas> starGemEffect() {
    auto c = std::make_unique<Canvas>(96, 96);
    drawStarGlow(*c, 48, 48, 47, hex(0xffd85a), 8);
    return c;
}

// A tongue of fire, tip up: a yellow heart at the base, orange body, red fading tip.
std::unique_ptr<Canvas> flameGemFire() {
    auto c = std::make_unique<Canvas>(24, 32);
    cairo_t* cr = c->cr();
    // The right side runs from the tip down to the base, and the left side mirrors it around x =
    // 12. Moving a point at x therefore means moving its partner at 24 - x, as with 22 and 2.
    cairo_move_to(cr, 12, 1);
    cairo_curve_to(cr, 16, 10, 23, 15, 22, 22);
    cairo_curve_to(cr, 21, 28, 17, 31, 12, 31);
    cairo_curve_to(cr, 7, 31, 3, 28, 2, 22);
    cairo_curve_to(cr, 1, 15, 8, 10, 12, 1);
    cairo_close_path(cr);
    setRadialGradient(cr, 12, 24, 0, 12, 22, 22,
                      {{0, hex(0xffe066), 1},
                       {0.22, hex(0xffb01a), 1},
                       {0.5, hex(0xff5a0a), 0.95},
                       {0.8, hex(0xd81e08), 0.7},
                       {1, hex(0xa01004), 0}});
    cairo_fill(cr);
    return c;
}

// An ember: orange with a yellow heart, fading to red.
std::unique_ptr<Canvas> smallFire() {
    auto c = std::make_unique<Canvas>(12, 12);
    cairo_t* cr = c->cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(6, 6, 0, 6, 6, 6);
    addStop(g, 0, hex(0xffe070), 1);
    addStop(g, 0.3, hex(0xff8a1a), 0.8);
    addStop(g, 1, hex(0xd8300a), 0);
    // cairo_set_source takes its own reference to the pattern, so the one from the create call
    // must still be released at the end.
    cairo_set_source(cr, g);
    cairo_arc(cr, 6, 6, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

std::unique_ptr<Canvas> fireRing() {
    auto c = std::make_unique<Canvas>(192, 192);
    cairo_t* cr = c->cr();
    const double cx = 96, cy = 96;
    // The stops run from radius 44 to 80, so the brightest one, at 0.45, lies about 60 pixels out.
    // Alpha 0 at both ends leaves the middle and the corners clear.
    setRadialGradient(cr, cx, cy, 44, cx, cy, 80,
                      {{0, hex(0xff6a10), 0},
                       {0.45, hex(0xffe070), 0.95},
                       {0.6, hex(0xff9a20), 0.8},
                       {1, hex(0xd02a08), 0}});
    cairo_paint(cr);
    drawFlames(*c, cx, cy, 66, 7, 0.9);
    return c;
}

}  // namespace assetgen
