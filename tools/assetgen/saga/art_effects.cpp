/*
 * Paints the board's effects, tools, node marks and map decorations with cairo, mostly in
 * fractions of the canvas size so that a picture scales with its canvas. The usual step is to
 * build a path, then hand it to fillOutlined or outline, which paint it and leave the path empty
 * for the next shape. Shapes are painted back to front, so the order of the calls decides what
 * covers what. Line width, caps and source colour stay set on the shared cairo context between
 * steps, while the liquid's random spots come from fixed seeds so that frames match.
 */
#include "tools/assetgen/saga/art_effects.h"

#include <cmath>

#include "tools/assetgen/common/art.h"

namespace assetgen::saga {

namespace {

// The dark brown of outlines, eyes and the wand's stick. art_map.cpp holds its own constant of the
// same value, so change both to keep the outlines alike.
const Rgb INK = hex(0x2a160c);

// Strokes the current path and clears it, as cairo_stroke does; a shape added afterwards starts
// from an empty path. The width is in the units of the current transform: pixels in most
// functions, fractions of the canvas in drawTool.
void outline(cairo_t* cr, double width) {
    setColor(cr, INK);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The fill has to keep the path, or outline would have nothing to stroke. The stroke comes second
// and is centred on the edge, so half its width covers the fill and half reaches outside the
// shape.
void fillOutlined(cairo_t* cr, const Rgb& c, double width) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    outline(cr, width);
}

// Only adds to the path; the caller paints it. The scale is undone before any stroke, which keeps
// the line equally thick all round, and the new sub-path avoids a line from the previous point, so
// several ellipses can share one path. Both radii must be non-zero, because cairo rejects a scale
// of 0 and puts the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

}  // namespace

// Collects the spokes and ring threads in one path, then strokes that path twice. The size follows
// the width alone, so the canvas should be about square. The torn net leaves out fixed pieces
// rather than random ones, so it looks the same each time.
void drawNet(Canvas& canvas, bool torn) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), cx = w / 2, cy = canvas.height() / 2, r = w * 0.48;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int spokes = 8;
    for (int i = 0; i < spokes; ++i) {
        // Drops spokes 1, 4 and 7 of the eight, leaving five.
        if (torn && i % 3 == 1) continue;
        const double a = i * 2 * M_PI / spokes + 0.2;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    for (int ring = 1; ring <= 4; ++ring) {
        // Dividing by 4.2 instead of 4 puts the outermost ring at about 0.95 of the radius, so the
        // spoke ends stick out beyond it.
        const double rr = r * ring / 4.2;
        for (int i = 0; i < spokes; ++i) {
            // Adding the ring number shifts the gaps from ring to ring: ring 1 loses threads 2 and
            // 5, ring 2 loses 1, 4 and 7, ring 3 loses 0, 3 and 6.
            if (torn && (i + ring) % 3 == 0) continue;
            const double a0 = i * 2 * M_PI / spokes + 0.2, a1 = a0 + 2 * M_PI / spokes;
            // The curve's control points lie at this share of the ring's radius, so a smaller
            // value pulls the thread further towards the centre; the torn net hangs slacker.
            const double sag = torn ? 0.75 : 0.88;
            cairo_move_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
            cairo_curve_to(cr, cx + rr * sag * std::cos(a0 + 0.3), cy + rr * sag * std::sin(a0 + 0.3),
                           cx + rr * sag * std::cos(a1 - 0.3), cy + rr * sag * std::sin(a1 - 0.3),
                           cx + rr * std::cos(a1), cy + rr * std::sin(a1));
        }
    }
    // Stroking clears the path, so a copy is kept for the second pass. The wide dark stroke goes
    // first and shows as a rim around the narrower white one. As each pass is a single stroke, its
    // transparency doesn't build up where threads cross. The copy belongs to this function and is
    // freed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    setColor(cr, hex(0x30303a), 0.5);
    cairo_set_line_width(cr, w * 0.035);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    setColor(cr, palette::white, 0.95);
    cairo_set_line_width(cr, w * 0.018);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// Fills the cell with a translucent gradient, then adds five bubbles for poison or five ripples
// for water. The frames of one animation differ only in `phase`.
void drawCellLiquid(Canvas& canvas, bool poison, double phase) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Rgb base = poison ? hex(0x7a3a9a) : hex(0x3aa8e8);
    roundedRect(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, w * 0.14);
    setVerticalGradient(cr, 0, h, lighten(base, 0.3), darken(base, 0.15), 0.85);
    cairo_fill(cr);
    // The seed depends on the liquid and not on the phase, so each spot keeps its x and its
    // starting height from frame to frame and only moves vertically.
    Random random(poison ? 3 : 4);
    for (int i = 0; i < 5; ++i) {
        const double x = random.range(0.2, 0.8) * w, y0 = random.range(0.2, 0.8);
        // The remainder wraps a spot round, so phase 1 would equal phase 0 and the loop closes.
        // The result stays between 0.15 and 0.85 of the height: a start of 0.6 at phase 0.5 gives
        // 1.1, wraps to 0.1 and lands at 0.22 h.
        const double y = std::fmod(y0 + phase, 1.0) * h * 0.7 + h * 0.15;
        if (poison) {
            // Measured from the bottom, so bubbles rise as the phase grows, while the water's
            // ripples, which use y directly, sink.
            ellipse(cr, x, h - y, w * 0.07, w * 0.07);
            setColor(cr, hex(0xb8f06a), 0.8);
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, x - w * 0.14, y);
            cairo_curve_to(cr, x - w * 0.05, y - h * 0.06, x + w * 0.05, y + h * 0.06, x + w * 0.14, y);
            setColor(cr, palette::white, 0.7);
            cairo_set_line_width(cr, w * 0.03);
            cairo_stroke(cr);
        }
    }
}

void drawSwappyBanner(Canvas& canvas) {
    const double w = canvas.width(), h = canvas.height();
    drawStarGlow(canvas, w / 2, h / 2, h * 0.5, palette::gold, 12);
    drawPlate(canvas, w * 0.06, h * 0.3, w * 0.88, h * 0.4, h * 0.12, hex(0x2c7a3a));
    TextStyle style = bannerStyle(h * 0.2);
    // Replaces the size set through bannerStyle. The 0.8 w and 0.3 h passed here are smaller than
    // the plate's 0.88 w and 0.4 h.
    style.size = fitSize("SWAPPY MODE", style.font, h * 0.22, w * 0.8, h * 0.3);
    drawText(canvas, "SWAPPY MODE", w / 2, h / 2, style);
}

// Scales the context so that the canvas width is 1; coordinates and line widths below are
// therefore fractions of it, and a square canvas is expected. The save needs a matching restore on
// each way out. `acting` changes the chameleon, racket, wand and medicine, but not the other two.
void drawTool(Canvas& canvas, Tool tool, bool acting) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    cairo_save(cr);
    cairo_scale(cr, s, s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (tool) {
        case Tool::Chameleon: {
            // Curled tail, round body, big eye; the tongue out when acting.
            cairo_arc(cr, 0.22, 0.68, 0.14, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            // Tail and body form one path, so both are filled before either is stroked, and both
            // outlines stay visible where the shapes overlap.
            ellipse(cr, 0.5, 0.52, 0.3, 0.2);
            fillOutlined(cr, hex(0x5ac84a), 0.02);
            ellipse(cr, 0.74, 0.44, 0.12, 0.12);
            fillOutlined(cr, hex(0x8ae06a), 0.02);
            ellipse(cr, 0.76, 0.42, 0.04, 0.04);
            setColor(cr, INK);
            cairo_fill(cr);
            if (acting) {
                cairo_move_to(cr, 0.84, 0.52);
                cairo_line_to(cr, 0.98, 0.5);
                setColor(cr, hex(0xe04060));
                cairo_set_line_width(cr, 0.04);
                cairo_stroke(cr);
            }
            break;
        }
        case Tool::Racket: {
            cairo_move_to(cr, 0.5, 0.55);
            cairo_line_to(cr, 0.5, 0.95);
            setColor(cr, hex(0x8a5a2a));
            cairo_set_line_width(cr, 0.07);
            cairo_stroke(cr);
            ellipse(cr, 0.5, 0.32, 0.28, 0.26);
            fillOutlined(cr, hex(0xff6a8a), 0.03);
            // Draws five strings, at 0.3, 0.4, 0.5, 0.6 and 0.7. The limit lies midway between two
            // steps so that rounding in the repeated additions can't add or lose one.
            for (double x = 0.3; x < 0.75; x += 0.1) {
                cairo_move_to(cr, x, 0.1);
                cairo_line_to(cr, x, 0.55);
            }
            setColor(cr, palette::white, acting ? 0.9 : 0.6);
            cairo_set_line_width(cr, 0.012);
            cairo_stroke(cr);
            break;
        }
        case Tool::Wand: {
            cairo_move_to(cr, 0.15, 0.9);
            cairo_line_to(cr, 0.62, 0.42);
            setColor(cr, INK);
            cairo_set_line_width(cr, 0.08);
            cairo_stroke(cr);
            starPath(cr, 0.7, 0.32, 0.26, 0.11, 5, 0);
            fillOutlined(cr, acting ? hex(0xfff06a) : palette::gold, 0.025);
            break;
        }
        case Tool::IncreaseMove: {
            ellipse(cr, 0.5, 0.5, 0.42, 0.42);
            fillOutlined(cr, hex(0x3ac06a), 0.03);
            // The text is placed in pixels, so the unit scale has to be undone first. The return
            // then skips the restore at the end, which would be one too many.
            cairo_restore(cr);
            drawText(canvas, "+5", s / 2, s / 2, bannerStyle(s * 0.4));
            return;
        }
        case Tool::Medicine: {
            roundedRect(cr, 0.3, 0.25, 0.4, 0.6, 0.08);
            fillOutlined(cr, palette::white, 0.03);
            cairo_rectangle(cr, 0.38, 0.12, 0.24, 0.14);
            fillOutlined(cr, hex(0x3a8ae8), 0.03);
            // The two bars of the cross overlap in one path; cairo's default winding rule fills
            // the overlap too, where the even-odd rule would leave a hole.
            cairo_rectangle(cr, 0.46, 0.4, 0.08, 0.3);
            cairo_rectangle(cr, 0.35, 0.51, 0.3, 0.08);
            setColor(cr, acting ? hex(0xff4a4a) : hex(0xe02a2a));
            cairo_fill(cr);
            break;
        }
        case Tool::VaccineDrop: {
            cairo_move_to(cr, 0.5, 0.08);
            cairo_curve_to(cr, 0.62, 0.35, 0.82, 0.5, 0.82, 0.66);
            cairo_curve_to(cr, 0.82, 0.86, 0.66, 0.94, 0.5, 0.94);
            cairo_curve_to(cr, 0.34, 0.94, 0.18, 0.86, 0.18, 0.66);
            // Ends at the starting point without closing the path, so the tip's outline is
            // finished by the round line caps set at the top of the function.
            cairo_curve_to(cr, 0.18, 0.5, 0.38, 0.35, 0.5, 0.08);
            fillOutlined(cr, hex(0x4ac8f0), 0.03);
            break;
        }
    }
    cairo_restore(cr);
}

// Handles the two special values first and returns; any other number draws the paw, with that many
// of its three stars in gold.
void drawNodeMark(Canvas& canvas, int stars) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    if (stars == -2) {
        ellipse(cr, s / 2, s / 2, s * 0.44, s * 0.3);
        setColor(cr, palette::gold, 0.9);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
        return;
    }
    if (stars == -1) {
        roundedRect(cr, s * 0.25, s * 0.45, s * 0.5, s * 0.4, s * 0.06);
        fillOutlined(cr, palette::gold, s * 0.03);
        // With y pointing down, the angles from pi to two pi give the upper half circle. Its
        // centre lies at 0.62, right of the body's middle at 0.5, which makes the lock look open.
        cairo_arc(cr, s * 0.62, s * 0.42, s * 0.14, M_PI, 2 * M_PI);
        outline(cr, s * 0.06);
        return;
    }
    // A paw print with its stars above.
    ellipse(cr, s * 0.5, s * 0.72, s * 0.18, s * 0.14);
    fillOutlined(cr, hex(0x8a5a2a), s * 0.02);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, s * (0.32 + 0.18 * i), s * (0.52 - (i == 1 ? 0.05 : 0)), s * 0.07, s * 0.08);
        fillOutlined(cr, hex(0x8a5a2a), s * 0.02);
    }
    for (int i = 0; i < 3; ++i) {
        starPath(cr, s * (0.22 + 0.28 * i), s * (i == 1 ? 0.14 : 0.22), s * 0.12, s * 0.05, 5, 0);
        // Stars fill from the left: with 2, stars 0 and 1 are gold and star 2 is grey. Above 3
        // looks the same as 3.
        fillOutlined(cr, i < stars ? palette::gold : hex(0x9a9a9a), s * 0.015);
    }
}

// Draws the pillars, then the arch over them, then the two leaves, whose width alone tells open
// from closed.
void drawGate(Canvas& canvas, bool open) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    for (int side : {0, 1}) {
        cairo_rectangle(cr, side ? w * 0.78 : w * 0.06, h * 0.2, w * 0.16, h * 0.76);
        fillOutlined(cr, hex(0x9a7a5a), w * 0.02);
    }
    // The height limit keeps the arch on a wide canvas: its top lies at 0.08 h or lower, and half
    // the line adds only 0.04 h. The straight arms then bridge what is left to the pillars'
    // middles at 0.14 w and 0.86 w, and shrink to nothing when the arch is 0.36 w.
    const double arch = std::min(w * 0.36, h * 0.22);
    cairo_arc(cr, w * 0.5, h * 0.3, arch, M_PI, 2 * M_PI);
    cairo_line_to(cr, w * 0.86, h * 0.3);
    cairo_move_to(cr, w * 0.14, h * 0.3);
    cairo_line_to(cr, w * 0.5 - arch, h * 0.3);
    setColor(cr, hex(0x3aa04a));
    cairo_set_line_width(cr, h * 0.08);
    cairo_stroke(cr);
    // The gap between the pillars runs from 0.22 w to 0.78 w, which is 0.56 w. Two closed leaves
    // of 0.3 w overlap by 0.04 w in the middle, so no slit shows; open ones are narrow strips
    // against the pillars.
    const double leaf = open ? w * 0.06 : w * 0.3;
    for (int side : {0, 1}) {
        const double x = side ? w * 0.78 - leaf : w * 0.22;
        cairo_rectangle(cr, x, h * 0.34, leaf, h * 0.6);
        fillOutlined(cr, hex(0xc08a4a), w * 0.015);
    }
}

// Picks the drawing by name: exact names first, then the prefixes "tree_5" and "tree_9", then the
// other trees. An unknown name isn't reported; it ends up as a round green tree.
void drawDecoration(Canvas& canvas, const std::string& picture) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Rgb trunk = hex(0x8a5a2a);
    auto trunkAt = [&](double width) {
        cairo_rectangle(cr, w * (0.5 - width / 2), h * 0.55, w * width, h * 0.43);
        fillOutlined(cr, trunk, w * 0.02);
    };
    // Lays a row of blobs from 0.25 w to 0.75 w, with the middle ones up to 0.12 h lower, and
    // covers it with a larger blob on top. One blob is a separate case because the spacing would
    // divide by zero. Call it after trunkAt, so that the leaves hide the trunk's upper end.
    auto canopy = [&](const Rgb& c, int blobs, double top) {
        for (int i = 0; i < blobs; ++i) {
            const double t = blobs == 1 ? 0.5 : i / double(blobs - 1);
            ellipse(cr, w * (0.25 + 0.5 * t), h * (top + 0.12 * std::sin(t * M_PI)), w * 0.26, h * 0.17);
            fillOutlined(cr, i % 2 ? c : lighten(c, 0.15), w * 0.02);
        }
        ellipse(cr, w * 0.5, h * (top - 0.06), w * 0.3, h * 0.2);
        fillOutlined(cr, lighten(c, 0.1), w * 0.02);
    };
    if (picture == "sun") {
        drawStarGlow(canvas, w / 2, h / 2, w * 0.5, palette::gold, 14);
        ellipse(cr, w / 2, h / 2, w * 0.28, h * 0.28);
        fillOutlined(cr, hex(0xffc83a), w * 0.02);
        ellipse(cr, w * 0.42, h * 0.46, w * 0.03, w * 0.04);
        ellipse(cr, w * 0.58, h * 0.46, w * 0.03, w * 0.04);
        setColor(cr, INK);
        cairo_fill(cr);
        // These angles pass through the lowest point of the circle, as y points down, so the arc
        // is a smile.
        cairo_arc(cr, w / 2, h * 0.54, w * 0.1, 0.15 * M_PI, 0.85 * M_PI);
        outline(cr, w * 0.02);
    } else if (picture == "cactus") {
        roundedRect(cr, w * 0.38, h * 0.1, w * 0.24, h * 0.88, w * 0.12);
        fillOutlined(cr, hex(0x4aa85a), w * 0.03);
        for (int side : {-1, 1}) {
            roundedRect(cr, w * (0.5 + side * 0.3) - w * 0.08, h * 0.3, w * 0.16, h * 0.32, w * 0.08);
            fillOutlined(cr, hex(0x5ab86a), w * 0.03);
        }
        ellipse(cr, w * 0.5, h * 0.1, w * 0.08, w * 0.08);
        fillOutlined(cr, hex(0xff6a9a), w * 0.02);
    } else if (picture == "violet_fish") {
        // The tail goes first: its point at 0.72 w is then hidden under the body, which reaches
        // 0.78 w.
        cairo_move_to(cr, w * 0.72, h * 0.5);
        cairo_line_to(cr, w * 0.98, h * 0.18);
        cairo_line_to(cr, w * 0.98, h * 0.82);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0x9a4ad8), w * 0.02);
        ellipse(cr, w * 0.42, h * 0.5, w * 0.36, h * 0.38);
        fillOutlined(cr, hex(0xb86af0), w * 0.02);
        ellipse(cr, w * 0.24, h * 0.42, w * 0.04, w * 0.04);
        setColor(cr, INK);
        cairo_fill(cr);
    } else if (picture.rfind("tree_5", 0) == 0) {
        // Mushrooms, one more cap per variant.
        const int caps = picture.back() - '0';
        for (int i = 0; i < caps; ++i) {
            // Centres the row and sets each mushroom 0.15 h lower than the one before. "tree_5_2"
            // gives two caps, at x 0.36 w and 0.64 w with tops at 0.3 h and 0.45 h. The count is
            // the last character of the name, which must be a digit; the stems end at 0.98 h.
            const double x = w * (0.5 + (i - (caps - 1) / 2.0) * 0.28), top = h * (0.3 + 0.15 * i);
            cairo_rectangle(cr, x - w * 0.06, top + h * 0.1, w * 0.12, h * 0.98 - top - h * 0.1);
            fillOutlined(cr, hex(0xfff0d0), w * 0.02);
            cairo_arc(cr, x, top + h * 0.12, w * 0.2, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillOutlined(cr, hex(0xe0402a), w * 0.02);
        }
    } else if (picture.rfind("tree_9", 0) == 0) {
        // Flower stalks: a sunflower or a tulip.
        cairo_move_to(cr, w * 0.5, h * 0.98);
        cairo_line_to(cr, w * 0.5, h * 0.35);
        setColor(cr, hex(0x3a9a3a));
        cairo_set_line_width(cr, w * 0.08);
        cairo_stroke(cr);
        // Only this exact name is a tulip; the other "tree_9" names become sunflowers.
        const bool tulip = picture == "tree_9_3";
        if (tulip) {
            cairo_move_to(cr, w * 0.25, h * 0.12);
            cairo_line_to(cr, w * 0.38, h * 0.22);
            cairo_line_to(cr, w * 0.5, h * 0.08);
            cairo_line_to(cr, w * 0.62, h * 0.22);
            cairo_line_to(cr, w * 0.75, h * 0.12);
            cairo_curve_to(cr, w * 0.8, h * 0.4, w * 0.2, h * 0.4, w * 0.25, h * 0.12);
            fillOutlined(cr, hex(0xff5a8a), w * 0.02);
        } else {
            for (int i = 0; i < 10; ++i) {
                const double a = i * M_PI / 5;
                // Both offsets use the width, so the ring of petals stays round on a canvas that
                // isn't square. The disc drawn afterwards covers their inner ends.
                ellipse(cr, w * 0.5 + w * 0.22 * std::cos(a), h * 0.25 + w * 0.22 * std::sin(a), w * 0.1, w * 0.1);
                fillOutlined(cr, hex(0xffd23a), w * 0.015);
            }
            ellipse(cr, w * 0.5, h * 0.25, w * 0.16, w * 0.16);
            fillOutlined(cr, hex(0x8a5a2a), w * 0.02);
        }
    } else {
        // Trees, each its own shape.
        if (picture == "tree_2" || picture == "tree_2_7") {
            trunkAt(0.12);
            // Three tiers, each 0.2 h lower and slightly narrower than the last. Each overlaps the
            // one above, and the trunk, drawn first, shows only below the last tier.
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, w * 0.5, h * (0.02 + 0.2 * i));
                cairo_line_to(cr, w * (0.08 + 0.02 * i), h * (0.35 + 0.2 * i));
                cairo_line_to(cr, w * (0.92 - 0.02 * i), h * (0.35 + 0.2 * i));
                cairo_close_path(cr);
                fillOutlined(cr, picture == "tree_2" ? hex(0x2a8a4a) : hex(0x3aa05a), w * 0.02);
            }
        } else if (picture == "tree_4") {
            // A palm.
            cairo_move_to(cr, w * 0.48, h * 0.98);
            cairo_curve_to(cr, w * 0.55, h * 0.7, w * 0.42, h * 0.45, w * 0.5, h * 0.25);
            setColor(cr, trunk);
            cairo_set_line_width(cr, w * 0.1);
            cairo_stroke(cr);
            for (int i = 0; i < 5; ++i) {
                // Five fronds, 45 degrees apart, fan over the upper half from left to right. The
                // outer two end at 0.3 h, below the crown at 0.25 h, so they droop.
                const double a = M_PI + i * M_PI / 4;
                cairo_move_to(cr, w * 0.5, h * 0.25);
                cairo_curve_to(cr, w * (0.5 + 0.3 * std::cos(a)), h * (0.25 + 0.25 * std::sin(a)) - h * 0.08,
                               w * (0.5 + 0.45 * std::cos(a)), h * (0.25 + 0.15 * std::sin(a)),
                               w * (0.5 + 0.48 * std::cos(a)), h * (0.3 + 0.2 * std::sin(a)));
                setColor(cr, hex(0x3aa04a));
                cairo_set_line_width(cr, h * 0.05);
                cairo_stroke(cr);
            }
        } else {
            trunkAt(0.16);
            const Rgb c = picture == "tree_1" ? hex(0x4aa83a) : picture == "tree_3" ? hex(0xe08a3a) : hex(0x2a9a6a);
            canopy(c, picture == "tree_8" ? 4 : 3, 0.35);
        }
    }
}

}  // namespace assetgen::saga
