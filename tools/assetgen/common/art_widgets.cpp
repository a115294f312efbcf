/*
 * Draws the screen furniture with cairo: buttons, panels, plates, backdrops and icons, and
 * supplies the text styles that go with them. The widgets work in layers from back to front,
 * starting with a soft shadow and ending with gloss or highlight, and keep their faces inset from
 * the given box to leave room for that shadow. drawIcon scales a set of hand-placed shapes to the
 * wanted size, most of them built as a path and then filled and outlined by one shared helper.
 * Filling or stroking clears the path unless the preserve variant is used, and much of the order
 * of calls here depends on that.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/art.h"

namespace assetgen {

Rgb toneColor(Tone tone) {
    switch (tone) {
        case Tone::Orange: return hex(0xff8c1a);
        case Tone::Green: return hex(0x48b83a);
        case Tone::Red: return hex(0xe2403a);
        case Tone::Blue: return hex(0x2f8ae0);
        case Tone::Purple: return hex(0x9a4ad8);
        case Tone::Gold: return hex(0xf5b52a);
        case Tone::Wine: return hex(0x8a2448);
    }
    // Reached for a value outside the enumeration. Without a default label, compilers can warn
    // when a new tone is missing above.
    return hex(0xff8c1a);
}

void drawButton(Canvas& canvas, double x, double y, double w, double h, Tone tone, double radius) {
    cairo_t* cr = canvas.cr();
    const Rgb base = toneColor(tone);
    // A negative radius, the default, means a third of the height or nearly so: 32 for a button
    // 100 high.
    if (radius < 0) radius = h * 0.32;
    // Room for the shadow and the darker base below the face.
    const double depth = std::max(2.0, h * 0.07);
    // For h = 100 the depth is 7 and the face runs from y + 1 to y + 90. The base, moved down by
    // 7, ends at y + 97, which leaves 3 pixels for the shadow. The height must be well above 6,
    // where nothing of the face would be left.
    const double fx = x + 2, fy = y + 1, fw = w - 4, fh = h - depth - 4;
    softShadow(canvas, [&](cairo_t* c) { roundedRect(c, fx, fy + depth, fw, fh, radius); }, 0,
               1.5, std::max(2.0, h * 0.06), hex(0x1a0500), 0.55);
    // The dark base has the size of the face but sits lower, so once the face is drawn only its
    // lower lip remains visible and the button looks raised.
    roundedRect(cr, fx, fy + depth, fw, fh, radius);
    setColor(cr, darken(base, 0.45));
    cairo_fill(cr);
    roundedRect(cr, fx, fy, fw, fh, radius);
    setVerticalGradient(cr, fy, fy + fh, lighten(base, 0.35), darken(base, 0.12));
    // Keeps the path, so that the outline below follows the same shape.
    cairo_fill_preserve(cr);
    setColor(cr, darken(base, 0.55));
    cairo_set_line_width(cr, std::max(1.5, h * 0.035));
    cairo_stroke(cr);
    // Gloss on the upper half.
    roundedRect(cr, fx + fw * 0.05, fy + fh * 0.08, fw * 0.9, fh * 0.42, radius * 0.8);
    // The white fades from 0.55 to 0.05 between 8 and 50 percent of the face height, the extent of
    // the rectangle just added.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, fy + fh * 0.08, 0, fy + fh * 0.5);
    addStop(g, 0, palette::white, 0.55);
    addStop(g, 1, palette::white, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawPanel(Canvas& canvas, double x, double y, double w, double h, double radius) {
    cairo_t* cr = canvas.cr();
    // Margin for the shadow. With the rim of 9 the cream face starts 19 pixels inside the box, so
    // a panel of 400 by 300 has a face of 362 by 262, and one of 38 pixels or less has none.
    const double m = 10;
    softShadow(canvas, [&](cairo_t* c) { roundedRect(c, x + m, y + m + 3, w - 2 * m, h - 2 * m, radius); },
               0, 4, 8, hex(0x1a0500), 0.6);
    roundedRect(cr, x + m, y + m, w - 2 * m, h - 2 * m, radius);
    setVerticalGradient(cr, y, y + h, hex(0xe08a3a), hex(0x8a3e12));
    cairo_fill(cr);
    const double rim = 9;
    // The inner corner is rounder than a plain radius minus rim would make it: 28 gives 22.6
    // instead of 19.
    roundedRect(cr, x + m + rim, y + m + rim, w - 2 * (m + rim), h - 2 * (m + rim), radius - rim * 0.6);
    // Gradients here span the whole panel height, not the smaller rectangle, so the face shows
    // neither pure cream at its top nor pure sand at its bottom.
    setVerticalGradient(cr, y, y + h, palette::cream, palette::sand);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x7a3210));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Highlight along the rim's top edge.
    roundedRect(cr, x + m + 2, y + m + 2, w - 2 * m - 4, h - 2 * m - 4, radius - 2);
    setColor(cr, hex(0xffd08a), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawPlate(Canvas& canvas, double x, double y, double w, double h, double radius, const Rgb& face) {
    cairo_t* cr = canvas.cr();
    softShadow(canvas, [&](cairo_t* c) { roundedRect(c, x + 2, y + 2, w - 4, h - 4, radius); }, 0, 2,
               3, hex(0x1a0500), 0.5);
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, radius);
    setVerticalGradient(cr, y, y + h, hex(0xffe08a), hex(0xb8641a));
    cairo_fill(cr);
    // The rim is 7 percent of the shorter side but at least 3 pixels: a plate of 200 by 60 gets
    // 4.2. The inner radius is held at 1 or more, since a thick rim could otherwise push it below
    // zero.
    const double rim = std::max(3.0, std::min(w, h) * 0.07);
    roundedRect(cr, x + 2 + rim, y + 2 + rim, w - 4 - 2 * rim, h - 4 - 2 * rim, std::max(1.0, radius - rim));
    // Dark at the top and light at the bottom, the reverse of a button, which makes the plate look
    // sunk.
    setVerticalGradient(cr, y, y + h, darken(face, 0.35), lighten(face, 0.08));
    cairo_fill(cr);
    // Inner shadow at the top edge.
    cairo_save(cr);
    // The same rectangle as the face, now as a clip, so the painted shadow leaves the gold rim
    // alone.
    roundedRect(cr, x + 2 + rim, y + 2 + rim, w - 4 - 2 * rim, h - 4 - 2 * rim, std::max(1.0, radius - rim));
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + rim, 0, y + rim + h * 0.3);
    addStop(g, 0, hex(0x000000), 0.35);
    addStop(g, 1, hex(0x000000), 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawBackdrop(Canvas& canvas, const Rgb& top, const Rgb& bottom, std::uint64_t seed, bool rays) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    setVerticalGradient(cr, 0, h, top, bottom);
    cairo_paint(cr);
    if (rays) {
        cairo_save(cr);
        const double cx = w / 2, cy = h * 0.32;
        for (int i = 0; i < 18; ++i) {
            // The wedges are 5 degrees wide and start 20 degrees apart, which leaves gaps of 15.
            // They are gathered in one path and filled once, so they do not add up where they meet
            // at the centre.
            double a0 = 2 * M_PI * i / 18, a1 = a0 + M_PI / 36;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a0) * h, cy + std::sin(a0) * h);
            cairo_line_to(cr, cx + std::cos(a1) * h, cy + std::sin(a1) * h);
            cairo_close_path(cr);
        }
        // The light has faded out at 0.7 h while the wedges reach out to h, so their straight ends
        // do not show.
        setRadialGradient(cr, cx, cy, 0, cx, cy, h * 0.7,
                          {{0, hex(0xffe6a0), 0.22}, {1, hex(0xffe6a0), 0}});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Soft light spots.
    Random rnd(seed);
    for (int i = 0; i < 26; ++i) {
        // The order of these draws fixes the picture a seed gives; a draw added or moved here
        // changes the spots. The rays use none, so turning them on or off leaves the spots in
        // place.
        double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(10, 60);
        double a = rnd.range(0.04, 0.14);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        addStop(g, 0, hex(0xffd9a0), a);
        // Keeping 60 percent of the strength out to 0.7 of the radius gives a flat disc with a
        // soft edge rather than a bright point.
        addStop(g, 0.7, hex(0xffd9a0), a * 0.6);
        addStop(g, 1, hex(0xffd9a0), 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Vignette.
    setRadialGradient(cr, w / 2, h / 2, h * 0.3, w / 2, h / 2, h * 0.75,
                      {{0, hex(0x000000), 0}, {1, hex(0x000000), 0.45}});
    // The darkening is measured by height: nothing within 0.3 h of the centre, full strength at
    // 0.75 h. On a canvas of 480 by 800 the corners lie 466 pixels out and get about 0.28.
    cairo_paint(cr);
}

TextStyle bannerStyle(double size) {
    TextStyle s;
    s.font = Font::SansBold;
    s.size = size;
    s.top = hex(0xfff6b0);
    s.bottom = hex(0xff9a1a);
    s.outline = hex(0x5a1a08);
    // The lower limits keep outline and blur visible on small text: the outline is 2 up to a size
    // of 22 and then grows, to 4.5 at size 50.
    s.outlineWidth = std::max(2.0, size * 0.09);
    s.shadowBlur = std::max(2.0, size * 0.08);
    s.shadowDy = size * 0.06;
    return s;
}

TextStyle labelStyle(double size) {
    TextStyle s;
    s.font = Font::SansBold;
    s.size = size;
    s.top = palette::white;
    s.bottom = hex(0xffefc8);
    s.outline = hex(0x4a1c08);
    s.outlineWidth = std::max(1.5, size * 0.08);
    s.shadowBlur = std::max(1.5, size * 0.06);
    s.shadowDy = size * 0.05;
    return s;
}

TextStyle inkStyle(double size) {
    // Outline and shadow are not set here and keep the defaults of TextStyle.
    TextStyle s;
    s.font = Font::SansBold;
    s.size = size;
    s.top = hex(0x5a2a10);
    s.bottom = hex(0x3a1a0c);
    return s;
}

// Coordinates are given in units of s, half the icon size, around the centre. An icon may be made
// of several parts, and later parts are drawn over earlier ones.
void drawIcon(Canvas& canvas, Icon icon, double cx, double cy, double size, const Rgb& color) {
    cairo_t* cr = canvas.cr();
    const double s = size / 2;
    const Rgb edge = darken(color, 0.6);
    // Fills the current path in the icon's colour, outlines it in the darker edge colour and
    // leaves the path empty. The edge colour and the line width stay set afterwards.
    auto finish = [&](double line) {
        setColor(cr, color);
        cairo_fill_preserve(cr);
        setColor(cr, edge);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    cairo_save(cr);
    // Saving the context does not set the path aside, so leftovers from earlier drawing are
    // cleared here or they would become part of the icon.
    cairo_new_path(cr);
    switch (icon) {
        case Icon::Menu:
            for (int i = -1; i <= 1; ++i) roundedRect(cr, cx - s * 0.8, cy + i * s * 0.55 - s * 0.14, s * 1.6, s * 0.28, s * 0.14);
            finish(s * 0.08);
            break;
        case Icon::Gear: {
            const int teeth = 8;
            cairo_new_sub_path(cr);
            for (int i = 0; i < teeth * 4; ++i) {
                double a = 2 * M_PI * i / (teeth * 4);
                // The 32 points are 11.25 degrees apart; two lie on the outer radius, the next two
                // on the inner one, which makes 8 square-cut teeth.
                double r = (i % 4 == 0 || i % 4 == 1) ? s * 0.92 : s * 0.7;
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            // The hole runs against the direction of the outline. Under cairo's default winding
            // rule the two cancel out, so the middle stays unfilled, and it gets an edge line as
            // well.
            cairo_arc_negative(cr, cx, cy, s * 0.3, 2 * M_PI, 0);
            cairo_close_path(cr);
            finish(s * 0.08);
            break;
        }
        case Icon::Bulb:
            // Runs from 144 degrees over the top to 396, which is 36: with y downward, angles grow
            // clockwise. The open part faces down, where the two lines form the neck.
            cairo_arc(cr, cx, cy - s * 0.2, s * 0.62, M_PI * 0.8, M_PI * 2.2);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.55);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.55);
            cairo_close_path(cr);
            finish(s * 0.08);
            roundedRect(cr, cx - s * 0.32, cy + s * 0.62, s * 0.64, s * 0.3, s * 0.1);
            setColor(cr, hex(0x9a9aa8));
            cairo_fill(cr);
            drawSparkle(cr, cx - s * 0.2, cy - s * 0.4, s * 0.3, 0.9);
            break;
        case Icon::Trophy:
            cairo_move_to(cr, cx - s * 0.6, cy - s * 0.75);
            cairo_line_to(cr, cx + s * 0.6, cy - s * 0.75);
            cairo_curve_to(cr, cx + s * 0.6, cy, cx + s * 0.3, cy + s * 0.2, cx + s * 0.12, cy + s * 0.25);
            cairo_line_to(cr, cx + s * 0.12, cy + s * 0.5);
            cairo_line_to(cr, cx + s * 0.45, cy + s * 0.75);
            cairo_line_to(cr, cx - s * 0.45, cy + s * 0.75);
            cairo_line_to(cr, cx - s * 0.12, cy + s * 0.5);
            cairo_line_to(cr, cx - s * 0.12, cy + s * 0.25);
            cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.2, cx - s * 0.6, cy, cx - s * 0.6, cy - s * 0.75);
            cairo_close_path(cr);
            finish(s * 0.08);
            // The handles are open arcs, so they are stroked in the icon's colour after the cup is
            // finished.
            cairo_set_line_width(cr, s * 0.14);
            setColor(cr, color);
            cairo_arc(cr, cx - s * 0.6, cy - s * 0.35, s * 0.28, M_PI * 0.5, M_PI * 1.5);
            cairo_stroke(cr);
            // Drawn backwards from 90 to -90 degrees, the arc passes through 0 and bulges to the
            // right, mirroring the left handle.
            cairo_arc_negative(cr, cx + s * 0.6, cy - s * 0.35, s * 0.28, M_PI * 0.5, -M_PI * 0.5);
            cairo_stroke(cr);
            starPath(cr, cx, cy - s * 0.35, s * 0.22, s * 0.1, 5, 0);
            setColor(cr, palette::white, 0.9);
            cairo_fill(cr);
            break;
        case Icon::Apps:
            // The tiles start at -0.8 s or 0.1 s and are 0.7 s wide, which leaves a gap of 0.2 s.
            // The remainder of i picks the column, and i < 2 the upper row.
            for (int i = 0; i < 4; ++i)
                roundedRect(cr, cx + (i % 2 == 0 ? -s * 0.8 : s * 0.1), cy + (i < 2 ? -s * 0.8 : s * 0.1), s * 0.7, s * 0.7, s * 0.18);
            finish(s * 0.08);
            break;
        case Icon::Check:
            cairo_move_to(cr, cx - s * 0.75, cy);
            cairo_line_to(cr, cx - s * 0.25, cy + s * 0.5);
            cairo_line_to(cr, cx + s * 0.75, cy - s * 0.55);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColor(cr, edge);
            cairo_set_line_width(cr, s * 0.42);
            // A line has no outline of its own, so the path is stroked twice: 0.42 s wide in the
            // edge colour, then 0.26 s in the icon's colour, leaving a border of 0.08 s on both
            // sides.
            cairo_stroke_preserve(cr);
            setColor(cr, color);
            cairo_set_line_width(cr, s * 0.26);
            cairo_stroke(cr);
            break;
        case Icon::Question: {
            TextStyle t = labelStyle(size * 0.95);
            t.top = color;
            t.bottom = darken(color, 0.15);
            t.outline = edge;
            t.shadowBlur = 0;
            // Undoes the save before the text is drawn, and the return then skips the restore at
            // the end; a second one without a matching save would put the context into an error
            // state.
            cairo_restore(cr);
            drawText(canvas, "?", cx, cy, t);
            return;
        }
        case Icon::Play:
            // The tip reaches 0.75 s to the right and the back 0.5 s to the left, which brings the
            // triangle's centre of mass close to the icon's centre.
            cairo_move_to(cr, cx - s * 0.5, cy - s * 0.7);
            cairo_line_to(cr, cx + s * 0.75, cy);
            cairo_line_to(cr, cx - s * 0.5, cy + s * 0.7);
            cairo_close_path(cr);
            finish(s * 0.1);
            break;
        case Icon::Close:
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, cx - s * 0.55, cy - s * 0.55);
            cairo_line_to(cr, cx + s * 0.55, cy + s * 0.55);
            cairo_move_to(cr, cx + s * 0.55, cy - s * 0.55);
            cairo_line_to(cr, cx - s * 0.55, cy + s * 0.55);
            setColor(cr, edge);
            cairo_set_line_width(cr, s * 0.42);
            // The cross gets its border as the check mark does, by a wide stroke under a narrow
            // one. Both bars share one path, so the border of one does not cut across the other.
            cairo_stroke_preserve(cr);
            setColor(cr, color);
            cairo_set_line_width(cr, s * 0.26);
            cairo_stroke(cr);
            break;
        case Icon::Clock:
            cairo_arc(cr, cx, cy, s * 0.85, 0, 2 * M_PI);
            finish(s * 0.1);
            cairo_arc(cr, cx, cy, s * 0.68, 0, 2 * M_PI);
            setColor(cr, palette::white);
            cairo_fill(cr);
            for (int i = 0; i < 12; ++i) {
                double a = 2 * M_PI * i / 12;
                // The ticks reach from 0.56 s to 0.64 s, just inside the white face of 0.68 s.
                cairo_move_to(cr, cx + std::cos(a) * s * 0.56, cy + std::sin(a) * s * 0.56);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.64, cy + std::sin(a) * s * 0.64);
            }
            setColor(cr, edge);
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy - s * 0.48);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + s * 0.32, cy + s * 0.1);
            // The hands use the edge colour still set from the ticks, with a thicker line and
            // round ends.
            cairo_set_line_width(cr, s * 0.1);
            cairo_stroke(cr);
            break;
        case Icon::Bomb:
            // This icon brings its own greys and browns and ignores the colour passed in.
            cairo_arc(cr, cx - s * 0.08, cy + s * 0.12, s * 0.72, 0, 2 * M_PI);
            {
                setRadialGradient(cr, cx - s * 0.35, cy - s * 0.2, 0, cx, cy, s * 0.9,
                                  {{0, hex(0x8a8aa0)}, {1, hex(0x1c1c28)}});
                cairo_fill_preserve(cr);
                setColor(cr, hex(0x0c0c14));
                cairo_set_line_width(cr, s * 0.06);
                cairo_stroke(cr);
            }
            roundedRect(cr, cx + s * 0.22, cy - s * 0.72, s * 0.36, s * 0.3, s * 0.06);
            setColor(cr, hex(0x44444f));
            cairo_fill(cr);
            cairo_move_to(cr, cx + s * 0.4, cy - s * 0.72);
            cairo_curve_to(cr, cx + s * 0.5, cy - s * 1.0, cx + s * 0.75, cy - s * 0.85, cx + s * 0.75, cy - s * 0.72);
            setColor(cr, hex(0xb08050));
            cairo_set_line_width(cr, s * 0.08);
            cairo_stroke(cr);
            // The spark comes last, over the end of the fuse at (0.75 s, -0.72 s).
            drawSparkle(cr, cx + s * 0.75, cy - s * 0.74, s * 0.3, 1);
            starPath(cr, cx + s * 0.75, cy - s * 0.74, s * 0.24, s * 0.1, 6, 0);
            setColor(cr, hex(0xffb020), 0.9);
            cairo_fill(cr);
            break;
        case Icon::Shuffle:
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int k = 0; k < 2; ++k) {
                // Two arcs of 135 degrees start half a turn apart, at 189 and 9 degrees, which
                // leaves gaps of 45 degrees for the arrowheads.
                double a0 = k == 0 ? M_PI * 1.05 : M_PI * 0.05;
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy, s * 0.62, a0, a0 + M_PI * 0.75);
                setColor(cr, edge);
                cairo_set_line_width(cr, s * 0.3);
                cairo_stroke_preserve(cr);
                setColor(cr, color);
                cairo_set_line_width(cr, s * 0.18);
                cairo_stroke(cr);
                double a = a0 + M_PI * 0.75;
                double tx = cx + std::cos(a) * s * 0.62, ty = cy + std::sin(a) * s * 0.62;
                // The direction of travel at the end of the arc. The arrowhead has its tip 0.35 s
                // ahead along it and its base across the arc, 0.28 s to either side.
                double dx = -std::sin(a), dy = std::cos(a);
                cairo_move_to(cr, tx + dx * s * 0.35, ty + dy * s * 0.35);
                cairo_line_to(cr, tx + std::cos(a) * s * 0.28, ty + std::sin(a) * s * 0.28);
                cairo_line_to(cr, tx - std::cos(a) * s * 0.28, ty - std::sin(a) * s * 0.28);
                cairo_close_path(cr);
                finish(s * 0.06);
            }
            break;
        case Icon::Gamepad:
            roundedRect(cr, cx - s * 0.9, cy - s * 0.45, s * 1.8, s * 0.95, s * 0.42);
            finish(s * 0.08);
            roundedRect(cr, cx - s * 0.62, cy - s * 0.08, s * 0.42, s * 0.14, s * 0.04);
            roundedRect(cr, cx - s * 0.48, cy - s * 0.22, s * 0.14, s * 0.42, s * 0.04);
            setColor(cr, edge);
            cairo_fill(cr);
            cairo_arc(cr, cx + s * 0.38, cy - s * 0.1, s * 0.1, 0, 2 * M_PI);
            // Starts a separate outline; without it cairo would join the second button to the
            // first with a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.6, cy + s * 0.1, s * 0.1, 0, 2 * M_PI);
            setColor(cr, edge);
            cairo_fill(cr);
            break;
        case Icon::Video:
            roundedRect(cr, cx - s * 0.9, cy - s * 0.55, s * 1.25, s * 1.1, s * 0.16);
            // The lens joins the path of the body, so one finish call colours and outlines both.
            cairo_move_to(cr, cx + s * 0.4, cy - s * 0.1);
            cairo_line_to(cr, cx + s * 0.92, cy - s * 0.45);
            cairo_line_to(cr, cx + s * 0.92, cy + s * 0.45);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.1);
            cairo_close_path(cr);
            finish(s * 0.08);
            cairo_move_to(cr, cx - s * 0.45, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.05, cy);
            cairo_line_to(cr, cx - s * 0.45, cy + s * 0.3);
            cairo_close_path(cr);
            setColor(cr, edge);
            cairo_fill(cr);
            break;
        case Icon::Speaker:
            cairo_move_to(cr, cx - s * 0.8, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.4, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.05, cy - s * 0.75);
            cairo_line_to(cr, cx + s * 0.05, cy + s * 0.75);
            cairo_line_to(cr, cx - s * 0.4, cy + s * 0.3);
            cairo_line_to(cr, cx - s * 0.8, cy + s * 0.3);
            cairo_close_path(cr);
            finish(s * 0.08);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 1; i <= 2; ++i) {
                cairo_new_path(cr);
                // The waves have radii of 0.6 s and 0.9 s and open 45 degrees up and down from the
                // right.
                cairo_arc(cr, cx + s * 0.05, cy, s * (0.3 + 0.3 * i), -M_PI / 4, M_PI / 4);
                setColor(cr, color);
                cairo_set_line_width(cr, s * 0.12);
                cairo_stroke(cr);
            }
            break;
        case Icon::Sun:
            for (int i = 0; i < 12; ++i) {
                double a = 2 * M_PI * i / 12;
                cairo_move_to(cr, cx + std::cos(a) * s * 0.55, cy + std::sin(a) * s * 0.55);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.9, cy + std::sin(a) * s * 0.9);
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColor(cr, color);
            cairo_set_line_width(cr, s * 0.12);
            cairo_stroke(cr);
            // The disc with its outline ends near 0.46 s and the round-ended rays begin near 0.49
            // s, so a thin gap stays between them.
            cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
            finish(s * 0.08);
            break;
        case Icon::Hand:
            // The lower half circle, from right to left, forms the palm. The path then climbs the
            // left side, rounds the fingertip and comes back down; closing it adds the right side.
            cairo_arc(cr, cx, cy + s * 0.2, s * 0.45, 0, M_PI);
            cairo_line_to(cr, cx - s * 0.45, cy - s * 0.1);
            cairo_line_to(cr, cx - s * 0.12, cy - s * 0.1);
            cairo_line_to(cr, cx - s * 0.12, cy - s * 0.8);
            cairo_arc(cr, cx + s * 0.0, cy - s * 0.8, s * 0.12, M_PI, 2 * M_PI);
            cairo_line_to(cr, cx + s * 0.12, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.45, cy - s * 0.2);
            cairo_close_path(cr);
            finish(s * 0.08);
            break;
        case Icon::Plus:
            roundedRect(cr, cx - s * 0.2, cy - s * 0.75, s * 0.4, s * 1.5, s * 0.12);
            roundedRect(cr, cx - s * 0.75, cy - s * 0.2, s * 1.5, s * 0.4, s * 0.12);
            // Filled without an outline, because stroking the two bars would draw their edges
            // across the middle of the plus.
            setColor(cr, color);
            cairo_fill(cr);
            break;
        case Icon::Cart:
            // One open line makes the cart: handle, sloping front, floor, back and top edge. It is
            // stroked and not filled, so the basket stays see-through.
            cairo_move_to(cr, cx - s * 0.9, cy - s * 0.65);
            cairo_line_to(cr, cx - s * 0.6, cy - s * 0.65);
            cairo_line_to(cr, cx - s * 0.35, cy + s * 0.3);
            cairo_line_to(cr, cx + s * 0.65, cy + s * 0.3);
            cairo_line_to(cr, cx + s * 0.85, cy - s * 0.4);
            cairo_line_to(cr, cx - s * 0.52, cy - s * 0.4);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColor(cr, color);
            cairo_set_line_width(cr, s * 0.16);
            cairo_stroke(cr);
            cairo_arc(cr, cx - s * 0.25, cy + s * 0.6, s * 0.14, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.5, cy + s * 0.6, s * 0.14, 0, 2 * M_PI);
            // The wheels take the icon's colour, which is still set from the stroke.
            cairo_fill(cr);
            break;
    }
    // Brings back the line width, cap, join and colour that the caller had.
    cairo_restore(cr);
}

}  // namespace assetgen
