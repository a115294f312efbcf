/*
 * Paints a tutorial character in layers: a healthy creature is drawn on a square canvas of its
 * own, copied over a ground shadow to the bottom of the caller's canvas, and then given a hat.
 * Hats have fixed pixel sizes, while their places follow the canvas width. The file names, the
 * creature table and the hat switch share one index, so a new order has to be made in all three.
 */
#include "tools/assetgen/saga/art_characters.h"

#include <cmath>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/saga/art_creatures.h"

namespace assetgen::saga {

const char* const TUTORIAL_CHARACTER_FILES[TUTORIAL_CHARACTERS] = {
    "tutorial_alfrex.png", "tutorial_hio.png", "tutorial_max.png", "tutorial_sarah.png"};

namespace {

// Needs a current path and uses it up: the fill keeps it for the outline, the stroke clears it.
// The width is in user units, so the 0.7 scale in peakedCap turns 4 into 2.8.
void outlined(cairo_t* cr, const Rgb& fill) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void scholarCap(cairo_t* cr, double cx, double y) {
    cairo_move_to(cr, cx - 70, y);
    cairo_line_to(cr, cx, y - 26);
    cairo_line_to(cr, cx + 70, y);
    cairo_line_to(cr, cx, y + 26);
    cairo_close_path(cr);
    outlined(cr, hex(0x2a2a3a));
    cairo_move_to(cr, cx + 40, y + 4);
    cairo_line_to(cr, cx + 52, y + 44);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, cx + 52, y + 48, 7, 0, 2 * M_PI);
    cairo_fill(cr);
}

void peakedCap(cairo_t* cr, double cx, double y) {
    // Turned to the left, where the bee looks.
    cairo_save(cr);
    // Cairo applies the last call first: (cx, y) goes to the origin, the cap is shrunk and
    // mirrored, tilted, then moved back. The peak, drawn to the right, thus lands on the left.
    cairo_translate(cr, cx, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, -0.7, 0.7);
    cairo_translate(cr, -cx, -y);
    cairo_arc(cr, cx, y + 18, 46, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    outlined(cr, hex(0xe8503a));
    cairo_move_to(cr, cx + 10, y + 18);
    cairo_curve_to(cr, cx + 50, y + 10, cx + 80, y + 16, cx + 84, y + 26);
    cairo_line_to(cr, cx + 10, y + 26);
    cairo_close_path(cr);
    outlined(cr, hex(0xb83a2a));
    cairo_restore(cr);
}

void headband(cairo_t* cr, double cx, double y) {
    roundedRect(cr, cx - 62, y, 124, 18, 9);
    outlined(cr, hex(0x3a8ae0));
    regularPolygon(cr, cx + 62, y + 9, 14, 3, 0);
    outlined(cr, hex(0x3a8ae0));
}

void bow(cairo_t* cr, double cx, double y) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, cx + side * 30, y - 34, cx + side * 58, y - 10, cx + side * 52, y + 6);
        cairo_curve_to(cr, cx + side * 46, y + 26, cx + side * 20, y + 16, cx, y);
        outlined(cr, hex(0xff6aa8));
    }
    cairo_arc(cr, cx, y, 11, 0, 2 * M_PI);
    outlined(cr, hex(0xe04a8a));
}

}  // namespace

void drawTutorialCharacter(Canvas& c, int character) {
    static const Creature kinds[TUTORIAL_CHARACTERS] = {Creature::Ant, Creature::Bee,
                                                        Creature::Ladybug, Creature::Firefly};
    const double w = c.width(), h = c.height(), side = w;
    Canvas body(static_cast<int>(side), static_cast<int>(side));
    drawCreature(body, kinds[character], false);
    cairo_t* cr = c.cr();
    // A soft ground shadow, the creature, then its hat over the head.
    cairo_save(cr);
    // The path outlives cairo_restore, so the circle stays flattened while later drawing is
    // unscaled.
    cairo_translate(cr, w / 2, h - 16);
    cairo_scale(cr, 1, 0.22);
    cairo_arc(cr, 0, 0, w * 0.36, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, hex(0x1a2a10), 0.35);
    cairo_fill(cr);
    const double top = h - side;
    cairo_set_source_surface(cr, body.surface(), 0, top);
    cairo_paint(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double head = top + side * 0.12;
    switch (character) {
        case 0:
            scholarCap(cr, w / 2, head);
            break;
        case 1:
            // The bee's head is at x = -0.58 in its box; with drawCreature's 0.92 scale that is
            // 0.23 of the width, not the middle.
            peakedCap(cr, w * 0.24, top + side * 0.28);
            break;
        case 2:
            headband(cr, w / 2, head + 8);
            break;
        default:
            bow(cr, w / 2 + 34, head + 6);
    }
}

}  // namespace assetgen::saga
