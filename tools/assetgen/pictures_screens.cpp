// The screens' pictures: backgrounds, bars, buttons, panels, plates, banners, icons.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/pictures.h"

namespace assetgen {
namespace {

// Size of the full-screen backdrops, which backdrop() passes on to picture(). The bars and the
// header below spell the width of 640 out as a number, so a new SCREEN_W has to be carried over to
// them by hand.
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 1136;
// The side of the main menu's "NEW" badge.
constexpr int NEW_BADGE = 64;

using Paint = std::function<void(Canvas&)>;

// Makes a canvas of the given size, lets `paint` draw on it and writes it out, in that order. The
// callback runs before picture() returns and isn't kept, which is why callers may capture their
// locals by reference.
void picture(Output& out, const std::string& path, int w, int h, const Paint& paint) {
    Canvas c(w, h);
    paint(c);
    out.writePng(path, c);
}

// Faint gems scattered over a backdrop.
void scatterGems(Canvas& c, std::uint64_t seed, int count, double alpha) {
    cairo_t* cr = c.cr();
    Random rnd(seed);
    // The gems are drawn at full strength into a group, and the group is then laid down once at
    // `alpha`. Fading each gem by itself would let overlapping gems show through one another.
    cairo_push_group(cr);
    for (int i = 0; i < count; ++i) {
        double x = rnd.range(0, c.width()), y = rnd.range(0, c.height());
        // The colour number is 1 plus the whole part of the scaled draw: a uniform() of 0.5 gives
        // 3.5, cut to 3, so colour 4.
        drawGem(c, x, y, rnd.range(14, 34), 1 + static_cast<int>(rnd.uniform() * 7), -1, false);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// `gems` is the opacity of the scattered gems, not their number: that stays at 22, and an opacity
// of 0 skips them altogether. The gems take a seed derived from the backdrop's own, 21 becoming
// 148, so the two random sequences don't start from the same number.
void backdrop(Output& out, const std::string& path, Rgb top, Rgb bottom, std::uint64_t seed,
              bool rays, double gems) {
    picture(out, path, SCREEN_W, SCREEN_H, [&](Canvas& c) {
        drawBackdrop(c, top, bottom, seed, rays);
        if (gems > 0) scatterGems(c, seed * 7 + 1, 22, gems);
    });
}

// A checkered board of `rows` x 8 cells.
void board(Canvas& c, int rows) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    roundedRect(cr, 0, 0, w, h, 14);
    // The clip cuts the square corner cells to the board's rounded corners and holds for the grid
    // and the rim as well, until the restore at the end. cairo_clip also consumes the path, so the
    // first cell starts from an empty one.
    cairo_clip(cr);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < 8; ++col) {
            // Row and column are added, so neighbours differ in both directions: the top-left cell
            // (0, 0) is dark, (0, 1) and (1, 0) are light, (1, 1) is dark again.
            bool dark = (r + col) % 2 == 0;
            // Cells are placed at multiples of CELL and aren't scaled to the canvas. The canvas
            // therefore has to be 8 * CELL wide and rows * CELL high, or the board leaves a gap or
            // gets cut off.
            double x = col * CELL, y = r * CELL;
            cairo_rectangle(cr, x, y, CELL, CELL);
            Rgb face = dark ? hex(0x3e1a30) : hex(0x56283f);
            cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + CELL, y + CELL);
            addStop(g, 0, lighten(face, 0.08));
            addStop(g, 1, darken(face, 0.06));
            cairo_set_source(cr, g);
            cairo_fill(cr);
            // The context holds its own reference to its source, so this only gives up the one
            // from the create call. Without it an 8-row board would leak 64 patterns.
            cairo_pattern_destroy(g);
        }
    }
    // Thin grid lines and an inner rim.
    for (int i = 1; i < 8; ++i) {
        // The extra half pixel puts the centre of a 1-pixel line on the centre of a pixel column.
        // On a whole coordinate the line would smear over two columns at half strength.
        cairo_move_to(cr, i * CELL + 0.5, 0);
        cairo_line_to(cr, i * CELL + 0.5, h);
    }
    for (int i = 1; i < rows; ++i) {
        cairo_move_to(cr, 0, i * CELL + 0.5);
        cairo_line_to(cr, w, i * CELL + 0.5);
    }
    // The lines in both directions have been gathered into one path and are stroked together here.
    // With a stroke per line, the translucent colour would add up and leave brighter dots at the
    // crossings.
    setColor(cr, hex(0xffd8a0), 0.08);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Half of the 3-pixel stroke falls on either side of its path, so an inset of 1.5 makes the
    // rim cover exactly the outermost 3 pixels.
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 13);
    setColor(cr, hex(0xffc870), 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A horizontal bar (top or bottom of a screen) with a gold rim on the side facing the play.
void screenBar(Canvas& c, bool rimAtBottom) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The two colours swap ends with the rim, so the lighter one lies on the rim's side in both
    // variants and the bar darkens away from the play.
    setVerticalGradient(cr, 0, h, rimAtBottom ? hex(0x3a0c22) : hex(0x7a2444),
                        rimAtBottom ? hex(0x7a2444) : hex(0x3a0c22));
    cairo_paint(cr);
    // Each variant has its own constant seed, so the top and bottom bars don't carry the same
    // pattern of specks.
    Random rnd(rimAtBottom ? 5 : 6);
    for (int i = 0; i < 40; ++i) {
        double x = rnd.range(0, w), y = rnd.range(0, h);
        cairo_arc(cr, x, y, rnd.range(1, 3), 0, 2 * M_PI);
        setColor(cr, hex(0xffd8a0), rnd.range(0.04, 0.12));
        cairo_fill(cr);
    }
    // The rim is 8 pixels high and touches the canvas edge. On the 140-pixel top bar it covers 132
    // to 140; on the bottom bar it covers 0 to 8.
    double y = rimAtBottom ? h - 8 : 0;
    cairo_rectangle(cr, 0, y, w, 8);
    setVerticalGradient(cr, y, y + 8, hex(0xffe08a), hex(0xb8641a));
    cairo_fill(cr);
    // A dark line of 2 pixels along the rim's inner side separates the gold from the bar: 130 to
    // 132 on the 140-pixel top bar, 8 to 10 on the bottom one.
    cairo_rectangle(cr, 0, rimAtBottom ? y - 2 : 8, w, 2);
    setColor(cr, hex(0x2a0814), 0.6);
    cairo_fill(cr);
}

// The button fills the canvas, and the icon is centred a little above the middle and sized by the
// height alone. At 150 x 90 that is a 45-pixel icon centred at (75, 40.5). On a canvas much
// narrower than it is high the icon would outgrow the button.
void iconButton(Canvas& c, Tone tone, Icon icon) {
    const double w = c.width(), h = c.height();
    drawButton(c, 0, 0, w, h, tone);
    drawIcon(c, icon, w / 2, h * 0.45, h * 0.5, palette::white);
}

// `size` is the wanted size. fitSize gets it together with a box of 82% of the width and half the
// height, 147.6 x 35 on a 180 x 70 button, and its answer replaces the style's size before
// drawing. The text sits at the same 0.45 of the height as the icons of iconButton.
void textButton(Canvas& c, Tone tone, const std::string& text, double size) {
    const double w = c.width(), h = c.height();
    drawButton(c, 0, 0, w, h, tone);
    TextStyle t = labelStyle(size);
    t.size = fitSize(text, t.font, size, w * 0.82, h * 0.5);
    drawText(c, text, w / 2, h * 0.45, t);
}

// Draws text with no face behind it, fitted to the whole canvas. The style is taken by value
// because its size is overwritten here; the caller's style, which may be used for several
// languages, keeps its own.
void textOnly(Canvas& c, const std::string& text, TextStyle t, Align align) {
    const double w = c.width(), h = c.height();
    // Outline and shadow spread beyond the letters, so their room is taken off on both sides
    // before fitting. An outline of 4 and a blur of 3 give a pad of 9, which leaves 282 x 32 for
    // the letters on a 300 x 50 canvas.
    const double pad = t.outlineWidth + t.shadowBlur + 2;
    t.size = fitSize(text, t.font, t.size, w - 2 * pad, h - 2 * pad);
    // x is the point the alignment refers to: the text's left edge, its middle or its right edge.
    // The side cases step in by the pad so that the outline isn't cut off by the canvas.
    double x = align == Align::Left ? pad : align == Align::Center ? w / 2 : w - pad;
    drawText(c, text, x, h / 2, t, align);
}

// Recolours bannerStyle and leaves its other settings, such as the outline's width, as they are.
TextStyle bannerGradient(double size, Rgb top, Rgb bottom, Rgb outline) {
    TextStyle t = bannerStyle(size);
    t.top = top;
    t.bottom = bottom;
    t.outline = outline;
    return t;
}

void banner(Canvas& c, const std::string& text, const TextStyle& style, bool sparkles) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    addStop(glow, 0, hex(0xfff0b0), 0.45);
    addStop(glow, 1, hex(0xfff0b0), 0);
    cairo_save(cr);
    // The glow is a circle of radius w / 2, squeezed vertically by h / w into an ellipse that just
    // reaches the canvas edges. At 400 x 120 the factor is 0.3 and the 200-pixel radius becomes
    // 60. The translations keep the centre in place during the scaling. The source has to be set
    // after them, since cairo ties a pattern to the transformation in force at that moment.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, 1, h / w);
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(glow);
    textOnly(c, text, style, Align::Center);
    if (sparkles) {
        drawSparkle(cr, w * 0.1, h * 0.25, h * 0.16, 1);
        drawSparkle(cr, w * 0.88, h * 0.7, h * 0.14, 1);
        drawSparkle(cr, w * 0.8, h * 0.18, h * 0.09, 0.9);
    }
}

// A slot for a boost: dark inset with a gold rim.
void slot(Canvas& c, const Rgb& face) {
    // The corner radius follows the shorter side, so a slot keeps its look at different sizes:
    // 17.6 at 80 x 80 and 30.8 at 140 x 140.
    const double w = c.width(), h = c.height();
    drawPlate(c, 0, 0, w, h, std::min(w, h) * 0.22, face);
}

// A radius of 0.45 of the height comes close to a full half circle: 25.2 on a 56-pixel plate,
// where 28 would make the ends completely round.
void coinPlate(Canvas& c, const Rgb& face) {
    const double w = c.width(), h = c.height();
    drawPlate(c, 0, 0, w, h, h * 0.45, face);
}

// Both states share the same plate geometry and differ in the face colour and the check mark, so
// swapping one picture for the other doesn't move the box.
void checkBox(Canvas& c, bool on) {
    const double w = c.width(), h = c.height();
    drawPlate(c, 2, 2, w - 4, h - 4, 12, on ? hex(0x2f9a35) : hex(0x3a1a2a));
    if (on) drawIcon(c, Icon::Check, w / 2, h / 2, w * 0.55, palette::white);
}

void roundButton(Canvas& c, Tone tone, Icon icon) {
    cairo_t* cr = c.cr();
    // The centre and the radius both come from the width, so the canvas has to be square. The 4
    // pixels kept free around the disc hold the outer half of the outline and the shadow; at 64 x
    // 64 the radius is 28.
    const double w = c.width(), r = w / 2 - 4;
    const Rgb base = toneColor(tone);
    // The shadow goes down first so that the disc covers its middle and it shows only around the
    // edge.
    softShadow(
        c, [&](cairo_t* k) { cairo_arc(k, w / 2, w / 2 + 1, r, 0, 2 * M_PI); }, 0, 2, 3,
        hex(0x1a0500), 0.6);
    cairo_arc(cr, w / 2, w / 2, r, 0, 2 * M_PI);
    setVerticalGradient(cr, 0, w, lighten(base, 0.35), darken(base, 0.2));
    cairo_fill_preserve(cr);
    setColor(cr, darken(base, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, w / 2, r - 4, 0, 2 * M_PI);
    setColor(cr, palette::white, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawIcon(c, icon, w / 2, w / 2, w * 0.5, palette::white);
}

void barFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // With the even-odd rule the inner rectangle cuts a hole into the outer one. Both must be in
    // the same path when it is filled. The ring runs from 1 to 6 pixels in, and the inside stays
    // unpainted, so a track drawn before it shows through. The rule remains set on the context, so
    // draw the frame after the other parts of a picture.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2);
    roundedRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
    setVerticalGradient(cr, 0, h, hex(0xffe8a0), hex(0xb0581a));
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2);
    setColor(cr, hex(0x4a1a08));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The dark groove a fill runs in. `inset` matches it to its surroundings: 0 for a picture cut to
// the frame's hole, 5 or 6 when it shares a canvas with barFrame, whose hole starts at 6.
void barTrack(Canvas& c, double inset) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
    setVerticalGradient(cr, inset, h - inset, hex(0x1a0610), hex(0x4a1a2e));
    cairo_fill(cr);
}

void barFill(Canvas& c, double inset, Rgb top, Rgb bottom) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
    // Keeps the path, so the same shape is both the clip and the base fill. The clip then holds
    // the stripes and the gloss inside the rounded ends.
    cairo_clip_preserve(cr);
    setVerticalGradient(cr, inset, h - inset, top, bottom);
    cairo_fill(cr);
    // The stripes lean right by the bar's height, so the first starts at -h, where its top edge
    // just meets the left end. A stripe is 0.45 h wide in a step of 0.9 h, which makes stripes and
    // gaps equal: at h = 28 a stripe of 12.6 in every 25.2 pixels.
    for (double x = -h; x < w + h; x += h * 0.9) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h * 0.45, h);
        cairo_line_to(cr, x + h * 0.45 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    setColor(cr, palette::white, 0.16);
    cairo_fill(cr);
    // The gloss covers the upper 40% of the bar inside the inset, 11.2 pixels of a 28-pixel bar,
    // and lies over the stripes.
    cairo_rectangle(cr, 0, inset, w, (h - 2 * inset) * 0.4);
    setColor(cr, palette::white, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A frame made of gold bars; horizontal when w > h.
void borderBar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The gradient runs across the bar's thickness, not along it, so the light edge is the top of
    // a lying bar and the left side of a standing one. A square counts as lying.
    bool horizontal = w >= h;
    cairo_pattern_t* g = horizontal ? cairo_pattern_create_linear(0, 0, 0, h)
                                    : cairo_pattern_create_linear(0, 0, w, 0);
    addStop(g, 0, hex(0xffe8a0));
    addStop(g, 0.45, hex(0xe09a3a));
    addStop(g, 1, hex(0x7a3a10));
    roundedRect(cr, 0, 0, w, h, std::min(w, h) / 2);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The pattern is still the context's source here. That works because cairo_set_source took its
    // own reference, and the pattern is freed once the context lets go of it.
    cairo_pattern_destroy(g);
    setColor(cr, hex(0x4a1a08));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void medallion(Canvas& c, double cx, double cy, double r, Icon icon) {
    cairo_t* cr = c.cr();
    softShadow(
        c, [&](cairo_t* k) { cairo_arc(k, cx, cy, r, 0, 2 * M_PI); }, 0, 3, 4, hex(0x1a0500), 0.6);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setVerticalGradient(cr, cy - r, cy + r, hex(0xffe8a0), hex(0xb0581a));
    cairo_fill(cr);
    // The dark disc covers the inner 0.8 of the gold one and leaves a ring of 0.2 r, 8 pixels at a
    // radius of 40. Its gradient still spans the full radius, so the two end colours aren't quite
    // reached.
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
    setVerticalGradient(cr, cy - r, cy + r, hex(0x8a2448), hex(0x3a0c22));
    cairo_fill(cr);
    drawIcon(c, icon, cx, cy, r, palette::gold);
}

}  // namespace

// Shared by the picture files written below and open to other sources, as it stands outside the
// unnamed namespace. Types 1 to 4 have their own drawing, and any other number, 5 included, gets
// the clock with "+5". Offsets are fractions of `size`, so the icon scales as a whole around (cx,
// cy).
void drawBoostIcon(Canvas& c, int type, double cx, double cy, double size) {
    switch (type) {
        case 1: {  // a fresh board
            // Lays four gems out two by two: the parity of i picks the column and i < 2 the upper
            // row. At size 60 they sit 10.8 pixels from the centre in both directions. The shuffle
            // icon follows the loop because it has to lie on top.
            for (int i = 0; i < 4; ++i)
                drawGem(c, cx + (i % 2 == 0 ? -1 : 1) * size * 0.18,
                        cy + (i < 2 ? -1 : 1) * size * 0.18, size * 0.15,
                        i == 0   ? 1
                        : i == 1 ? 5
                        : i == 2 ? 4
                                 : 3,
                        -1, false);
            drawIcon(c, Icon::Shuffle, cx, cy, size * 0.95, hex(0xfff0c0));
            break;
        }
        case 2:
            drawIcon(c, Icon::Bomb, cx - size * 0.04, cy + size * 0.06, size * 1.1, palette::white);
            break;
        case 3:
            drawHyperCube(c, cx, cy, size, 0);
            break;
        case 4:
            drawSpecialGem(c, 4, cx, cy, size);
            break;
        default: {
            drawIcon(c, Icon::Clock, cx, cy, size * 0.82, SPEED_CLOCK);
            TextStyle t = labelStyle(size * 0.3);
            t.top = hex(0xfff6b0);
            t.bottom = hex(0xffb020);
            drawText(c, "+5", cx + size * 0.24, cy + size * 0.3, t);
            break;
        }
    }
}

// Writes the pictures one after another; none of them reads another's output. A picture without
// words goes through picture(). One with words goes through writeLocalized, which gets a folder, a
// base name, an English and a Vietnamese text, a function giving the size for a text and a
// function painting it. Some pictures are sized to fit each other, as noted where it happens, so
// check the neighbours before changing a size.
void writeScreens(Output& out) {
    // Shared frame popups.
    const std::string share = "sharehd/";
    picture(out, share + "1px_black.png", 4, 4, [](Canvas& c) {
        cairo_set_source_rgb(c.cr(), 0, 0, 0);
        cairo_paint(c.cr());
    });
    picture(out, share + "sample_app_icon.png", 200, 200, [](Canvas& c) {
        cairo_t* cr = c.cr();
        roundedRect(cr, 8, 8, 184, 184, 42);
        setVerticalGradient(cr, 8, 192, hex(0xff9a3a), hex(0xb8301a));
        cairo_fill(cr);
        drawGem(c, 100, 96, 58, 5, 0.45);
        // cairo_fill has consumed the first path, so the shape is built again for the outline. The
        // 4-pixel stroke straddles the edge at 8 and covers 6 to 10.
        roundedRect(cr, 8, 8, 184, 184, 42);
        setColor(cr, hex(0x5a1a08));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    // The size is given twice, to the canvas and to the panel. Change both together, or the panel
    // is cut off or leaves an empty margin. The same goes for the other panels, plates and buttons
    // drawn with written-out sizes.
    picture(out, share + "popup_message_bg.png", 560, 400,
            [](Canvas& c) { drawPanel(c, 0, 0, 560, 400); });
    picture(out, share + "message_show_answer.png", 560, 460,
            [](Canvas& c) { drawPanel(c, 0, 0, 560, 460); });
    picture(out, share + "btn_yes.png", 180, 64,
            [](Canvas& c) { drawButton(c, 0, 0, 180, 64, Tone::Green); });
    picture(out, share + "btn_no.png", 180, 64,
            [](Canvas& c) { drawButton(c, 0, 0, 180, 64, Tone::Red); });
    picture(out, share + "icon_loading.png", 64, 64, [](Canvas& c) {
        cairo_t* cr = c.cr();
        for (int i = 0; i < 12; ++i) {
            // The quarter turn taken off puts the first of the 12 dots at the top. As y grows
            // downwards, the rest follow clockwise, with i = 3 at (54, 32) on the right.
            double a = 2 * M_PI * i / 12 - M_PI / 2;
            // Dots grow from 3 to 6 pixels and gain opacity from 0.25 to 1 towards the last, like
            // a tail behind a turning head. The largest reaches 28 pixels from the centre and so
            // stays inside the 32 available.
            cairo_arc(cr, 32 + std::cos(a) * 22, 32 + std::sin(a) * 22, 3 + 3.0 * i / 11, 0,
                      2 * M_PI);
            setColor(cr, mix(hex(0xffe08a), hex(0xff8a1c), i / 11.0), 0.25 + 0.75 * i / 11);
            cairo_fill(cr);
        }
    });
    // The track is drawn first and reaches one pixel under the frame, whose hole starts at 6, so
    // no gap can show between them.
    picture(out, share + "showAnswerProgressBg.png", 400, 36, [](Canvas& c) {
        barTrack(c, 5);
        barFrame(c);
    });
    // Cut to the hole of the frame above: 6 pixels off each side turn 400 x 36 into 388 x 24. The
    // fill needs no inset of its own.
    picture(out, share + "showAnswerProgressBar.png", 388, 24,
            [](Canvas& c) { barFill(c, 0, hex(0x9ae85a), hex(0x2f9a35)); });
    picture(out, share + "COIN.png", 32, 32, [](Canvas& c) { drawCoin(c, 16, 15.5, 14); });
    picture(out, share + "icon_free_video.png", 40, 32,
            [](Canvas& c) { drawIcon(c, Icon::Video, 20, 16, 30, hex(0xff5a4a)); });

    // Board and play scenes.
    const std::string play = "iphonehd/play/";
    picture(out, play + "SELECTDIAMOND.png", CELL, CELL, [](Canvas& c) {
        roundedRect(c.cr(), 2, 2, CELL - 4, CELL - 4, 12);
        setColor(c.cr(), palette::white, 0.25);
        cairo_fill(c.cr());
    });
    picture(out, play + "NEN_CARO.png", BOARD, BOARD, [](Canvas& c) { board(c, 8); });
    // Banners over the board.
    const struct {
        const char* base;
        Texts texts;
        // One size serves both languages. The text size in the style is where the fitting starts,
        // as textOnly fits each text to this canvas.
        int w, h;
        TextStyle style;
        bool sparkles;
    } banners[] = {
        {"Go!", {"GO!", "BẮT ĐẦU!"}, 360, 150,
         bannerGradient(120, hex(0xf4ffb0), hex(0x4ac83a), hex(0x1a4a10)), true},
        {"LevelUP", {"LEVEL UP", "LÊN CẤP"}, 400, 120, bannerStyle(80), true},
        {"NOMOREMOVE", {"NO MORE MOVES", "HẾT NƯỚC ĐI"}, 400, 120,
         bannerGradient(60, hex(0xffe0c0), hex(0xe2403a), hex(0x4a0a08)), false},
        {"TimeUp", {"TIME UP", "HẾT GIỜ"}, 400, 120,
         bannerGradient(80, hex(0xe8f6ff), hex(0x3a8ae0), hex(0x0a1a4a)), false},
        {"Excellent", {"EXCELLENT!", "TUYỆT VỜI!"}, 560, 160,
         bannerGradient(100, hex(0xfff0ff), hex(0xd04ae0), hex(0x3a0a4a)), true},
    };
    for (const auto& b : banners)
        writeLocalized(
            out, "iphonehd/play", b.base, b.texts,
            [&b](const std::string&) {
                return std::pair{b.w, b.h};
            },
            [&b](Canvas& c, const std::string& t) { banner(c, t, b.style, b.sparkles); });
    // The backdrops use seeds 11, 21, 31, 41, 51 and 61, so that no two share a pattern. Here the
    // rays are off and a gem opacity of 0 leaves the scattering out.
    backdrop(out, play + "PLAY_SCREEN_BGR.png", hex(0x2a0c24), hex(0x6a2a1a), 11, false, 0);
    picture(out, play + "top_screen.png", 640, 140, [](Canvas& c) { screenBar(c, true); });
    picture(out, play + "ThanhChanViencaro.png", 640, 16, [](Canvas& c) { borderBar(c); });
    // Higher than wide, so borderBar shades these from left to right. The left and right bars are
    // the same picture, not mirror images.
    picture(out, play + "ThanhChanViencaro_left.png", 16, 608, [](Canvas& c) { borderBar(c); });
    picture(out, play + "ThanhChanViencaro_right.png", 16, 608, [](Canvas& c) { borderBar(c); });
    picture(out, play + "CLASSICMODE_O_COIN.png", 200, 56,
            [](Canvas& c) { coinPlate(c, hex(0x5a1630)); });
    picture(out, play + "SPEEDMODE_O_COIN.png", 200, 56,
            [](Canvas& c) { coinPlate(c, hex(0x1a3a6a)); });
    picture(out, play + "COIN_ICON_CLASSICMODE.png", 40, 40,
            [](Canvas& c) { drawCoin(c, 20, 19.5, 17); });
    // Frame, track and fill are separate pictures that fit together: the frame's hole is 600 - 12
    // by 40 - 12, which is the 588 x 28 of the track and of the fills.
    picture(out, play + "Khung_LIGHTING.png", 600, 40, [](Canvas& c) { barFrame(c); });
    picture(out, play + "LIGHTING_BAR_bg.png", 588, 28, [](Canvas& c) { barTrack(c, 0); });
    picture(out, play + "LIGHTING_BAR.png", 588, 28,
            [](Canvas& c) { barFill(c, 0, hex(0xfff07a), hex(0xff8a1c)); });
    // Speed mode's clock: a blue fill of the same size and a clock at the bar's left end.
    picture(out, play + "SPEEDMODE_LIGHTING_BAR.png", 588, 28,
            [](Canvas& c) { barFill(c, 0, SPEED_BAR_TOP, SPEED_BAR_BOTTOM); });
    picture(out, play + "SPEEDMODE_CLOCK.png", 60, 60,
            [](Canvas& c) { drawIcon(c, Icon::Clock, 30, 30, 58, SPEED_CLOCK); });
    picture(out, play + "HINT_BTN.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Gold, Icon::Bulb); });
    picture(out, play + "O_BOOTS.png", 80, 80, [](Canvas& c) { slot(c, hex(0x3a1a3a)); });
    for (int type = 1; type <= 5; ++type) {
        // Indexed by boost type, with entry 0 as a filler because types start at 1. The order has
        // to match the cases of drawBoostIcon; another type needs an entry here, a larger loop
        // bound and a case there.
        static const char* names[6] = {"",
                                       "CHUYENBANDO_IN5BOOTS.png",
                                       "BOMB_IN5BOOTS.png",
                                       "HYPERCUPE_IN5BOOTS.png",
                                       "STAR_GEM_IN5BOOTS.png",
                                       "TIME_IN5BOOTS.png"};
        picture(out, std::string("iphonehd/choose_boots/") + names[type], 64, 64,
                [type](Canvas& c) { drawBoostIcon(c, type, 32, 32, 60); });
    }

    // Shared bars and buttons.
    const std::string common = "iphonehd/common/";
    picture(out, common + "BOTTOM.png", 640, 120, [](Canvas& c) { screenBar(c, false); });
    picture(out, common + "MENU_BTN.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Orange, Icon::Menu); });
    picture(out, common + "SETTING_BTN.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Purple, Icon::Gear); });
    picture(out, common + "MORONG_btn.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Blue, Icon::Apps); });
    backdrop(out, common + "MENU_SCREEN_BGR.png", hex(0x3a0f2a), hex(0xc8501e), 21, true, 0.16);

    // Boost selection.
    const std::string boots = "iphonehd/choose_boots/";
    backdrop(out, boots + "CHOOSEYOURBOOST_BGR.png", hex(0x3a1030), hex(0xa0401a), 31, true, 0.1);
    writeLocalized(
        out, "iphonehd/choose_boots", "CHOOSEYOURBOOTS_TEXT",
        {"CHOOSE YOUR BOOST", "CHỌN TRỢ GIÚP"},
        [](const std::string&) {
            return std::pair{600, 90};
        },
        [](Canvas& c, const std::string& t) { textOnly(c, t, bannerStyle(64), Align::Center); });
    picture(out, boots + "ADD_COIN.png", 300, 64, [](Canvas& c) { coinPlate(c, hex(0x5a1630)); });
    writeLocalized(
        out, "iphonehd/choose_boots", "ADD_COIN_btn", {"ADD", "THÊM"},
        [](const std::string&) {
            return std::pair{104, 56};
        },
        [](Canvas& c, const std::string& t) {
            drawButton(c, 0, 0, 104, 56, Tone::Green, 22);
            // The plus sign takes about 11 to 37 of the 104 pixels. The word is centred at 68 and
            // fitted to a width of 56, so it stays between 40 and 96, clear of the sign and of the
            // button's right end.
            drawIcon(c, Icon::Plus, 24, 25, 26, palette::white);
            TextStyle s = labelStyle(20);
            s.size = fitSize(t, s.font, 20, 56, 22);
            drawText(c, t, 68, 25, s);
        });
    picture(out, boots + "O_BOOTS_LON.png", 140, 140, [](Canvas& c) { slot(c, hex(0x3a1a3a)); });
    picture(out, boots + "O_BOOTS_COIN.png", 260, 56,
            [](Canvas& c) { coinPlate(c, hex(0x1a3a6a)); });
    picture(out, boots + "COIN_ICON.png", 36, 36, [](Canvas& c) { drawCoin(c, 18, 17.5, 15.5); });
    picture(out, boots + "BOOTS_INFO.png", 580, 110,
            [](Canvas& c) { drawPlate(c, 0, 0, 580, 110, 24, hex(0x4a2040)); });
    picture(out, boots + "KHUNG_BOOTS.png", 600, 150,
            [](Canvas& c) { drawPlate(c, 0, 0, 600, 150, 30, hex(0x6a2448)); });
    picture(out, boots + "O_BOOTS_NHO.png", 100, 100,
            [](Canvas& c) { drawButton(c, 0, 0, 100, 100, Tone::Gold, 24); });
    picture(out, boots + "Play_btn.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Green, Icon::Play); });

    // Loading screen and main menu.
    const std::string menu = "iphonehd/main_menu/";
    writeLocalized(
        out, "iphonehd/main_menu", "CORUNDEX_TEXT", {"CORUNDEX", "CORUNDEX"},
        [](const std::string&) {
            return std::pair{600, 160};
        },
        [](Canvas& c, const std::string& t) {
            TextStyle s = bannerGradient(130, hex(0xfff8d0), hex(0xff5a2a), hex(0x3a0a08));
            // A wider outline also widens the pad in textOnly to at least 12, so the letters are
            // fitted to no more than 576 x 136 of the 600 x 160 canvas.
            s.outlineWidth = 10;
            banner(c, t, s, true);
        });
    // The emblem hangs from 0.2 of the title's height and the coin box covers its lowest tenth:
    // everything sits in the band between the title's lettering and the box.
    picture(out, menu + "5LUMINA.png", 360, 240, [](Canvas& c) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, 180, 160);
        // Flattens the round glow to a lying ellipse. Its radius of 175 stays as it is across,
        // from 5 to 355, and becomes 52.5 down, from 107.5 to 212.5. The restore after painting
        // keeps the gems and the cube from being squashed too.
        cairo_scale(cr, 1, 0.3);
        setRadialGradient(cr, 0, 0, 0, 0, 0, 175,
                          {{0, hex(0xfff0b0), 0.75},
                           {0.6, hex(0xffa040), 0.3},
                           {1, hex(0xffa040), 0}});
        cairo_paint(cr);
        cairo_restore(cr);
        const struct {
            double x, y;
            int colour;
        } gems[] = {{42, 160, 1}, {100, 186, 3}, {260, 186, 4}, {318, 160, 5}};
        // The lower gems' centres at 186 stay 30 pixels above 216, where the lowest tenth of the
        // 240 begins. The cube is drawn after the gems and covers them where they meet.
        for (const auto& gem : gems) drawGem(c, gem.x, gem.y, 27, gem.colour);
        drawHyperCube(c, 180, 154, 108, 0.3);
    });
    writeLocalized(
        out, "iphonehd/loading", "text_loading", {"LOADING...", "ĐANG TẢI..."},
        [](const std::string&) {
            return std::pair{300, 50};
        },
        [](Canvas& c, const std::string& t) { textOnly(c, t, labelStyle(36), Align::Center); });
    struct Mode {
        const char* base;
        Texts texts;
        Tone tone;
        // Colour number of the gem at the button's left end; 0 means no gem, and the button gets a
        // clock instead.
        int gem;
    };
    const Mode modes[] = {{"CLASSIC_MODE_btn", {"CLASSIC MODE", "CỔ ĐIỂN"}, Tone::Orange, 1},
                          {"SPEED_MODE_btn", {"SPEED MODE", "TỐC ĐỘ"}, Tone::Blue, 0},
                          {"BATTLE_MODE_btn", {"BATTLE MODE", "ĐẠI CHIẾN"}, Tone::Purple, 4}};
    // The menu lays the "NEW" badge inside the Battle button's top-right corner: the text of
    // every mode button stays between the gem and that corner.
    constexpr double TEXT_LEFT = 96, TEXT_RIGHT = 440 - NEW_BADGE - 8;
    for (const Mode& m : modes) {
        writeLocalized(
            out, "iphonehd/main_menu", m.base, m.texts,
            [](const std::string&) {
                return std::pair{440, 100};
            },
            [m](Canvas& c, const std::string& t) {
                drawButton(c, 0, 0, 440, 100, m.tone, 34);
                if (m.gem > 0)
                    drawGem(c, 58, 44, 26, m.gem);
                else
                    drawIcon(c, Icon::Clock, 58, 44, 56, palette::white);
                TextStyle s = labelStyle(44);
                // The text is centred in the free band, not on the button. The band runs from 96
                // to 440 - 64 - 8 = 368, so the text may be 272 wide and its middle is at 232,
                // while the button's own middle is 220.
                s.size = fitSize(t, s.font, 44, TEXT_RIGHT - TEXT_LEFT, 50);
                drawText(c, t, (TEXT_LEFT + TEXT_RIGHT) / 2, 44, s);
            });
    }
    writeLocalized(
        out, "iphonehd/main_menu", "new_mode_icon", {"NEW", "MỚI"},
        [](const std::string&) {
            return std::pair{NEW_BADGE, NEW_BADGE};
        },
        [](Canvas& c, const std::string& t) {
            cairo_t* cr = c.cr();
            // The star, its gradient and the text position are written out for a 64 x 64 canvas. A
            // different NEW_BADGE has to be followed by new numbers here.
            starPath(cr, 32, 32, 31, 24, 14, 0);
            setVerticalGradient(cr, 0, 64, hex(0xff6a4a), hex(0xc01a1a));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x5a0a08));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            TextStyle s = labelStyle(18);
            s.size = fitSize(t, s.font, 18, 44, 26);
            drawText(c, t, 32, 32, s);
        });
    picture(out, menu + "LeaderBOARD_btn.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Gold, Icon::Trophy); });

    // Options and help.
    const std::string setting = "iphonehd/setting/";
    backdrop(out, setting + "SETTING_SCREEN_BGR.png", hex(0x2c1a3a), hex(0x8a3a2a), 41, false,
             0.08);
    picture(out, setting + "Header.png", 640, 110, [](Canvas& c) {
        screenBar(c, true);
        cairo_t* cr = c.cr();
        // Draws the same ornament on both sides of the middle at 320. The left line runs from 250
        // to 30 and the right one from 390 to 610, each with two gems laid over it. The lines
        // start 70 pixels out, which leaves 30 pixels free beside the medallion of radius 40.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 320 + side * 70, 52);
            cairo_line_to(cr, 320 + side * 290, 52);
            setColor(cr, hex(0xffd080), 0.7);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            drawGem(c, 320 + side * 110, 52, 14, side < 0 ? 1 : 5, -1, false);
            drawGem(c, 320 + side * 160, 52, 10, side < 0 ? 3 : 6, -1, false);
        }
        medallion(c, 320, 50, 40, Icon::Gear);
    });
    const struct {
        const char* base;
        Texts texts;
    } labels[] = {{"SoundEffect_TEXT", {"Sound Effect", "Âm thanh"}},
                  {"BackgroundBrightness_TEXT", {"Background Brightness", "Độ sáng nền"}},
                  {"AutoHINT_TEXT", {"Auto Hint", "Tự động gợi ý"}}};
    for (const auto& l : labels) {
        writeLocalized(
            out, "iphonehd/setting", l.base, l.texts,
            [](const std::string& t) {
                // The canvas is as wide as the text plus 12 pixels towards textOnly's pad, up to
                // 300. A measured 187.3 gives 188 + 12 = 200; 310 would give 322 and is held at
                // 300, where textOnly has to shrink the text. Font and size here must match the
                // label style used for painting, or the width no longer suits the text.
                TextMetrics m = measureText(t, Font::SansBold, 28);
                return std::pair{std::min(300, static_cast<int>(std::ceil(m.width)) + 12), 40};
            },
            [](Canvas& c, const std::string& t) { textOnly(c, t, labelStyle(28), Align::Left); });
    }
    picture(out, setting + "KhungDieuChinh.png", 440, 40, [](Canvas& c) {
        barTrack(c, 6);
        barFrame(c);
    });
    // Unlike the play screen's fills, this one has the frame's full 440 x 40 size and can lie on
    // it at the same origin. The inset of 7 leaves one pixel of the track visible inside the
    // frame's hole.
    picture(out, setting + "ThanhANHSANGDIEUCHINH.png", 440, 40,
            [](Canvas& c) { barFill(c, 7, hex(0xfff07a), hex(0xff8a1c)); });
    picture(out, setting + "NutKeo.png", 44, 44, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(
            c, [](cairo_t* k) { cairo_arc(k, 22, 23, 18, 0, 2 * M_PI); }, 0, 2, 3, hex(0x1a0500),
            0.6);
        // The knob spans 3 to 39 vertically, the same range as its gradient. Its centre is at 21
        // instead of 22, which leaves the extra room below for the shadow.
        cairo_arc(cr, 22, 21, 18, 0, 2 * M_PI);
        setVerticalGradient(cr, 3, 39, hex(0xffffff), hex(0xffb030));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x6a2a08));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, 22, 21, 7, 0, 2 * M_PI);
        setColor(cr, hex(0xe06a10));
        cairo_fill(cr);
    });
    picture(out, setting + "AutoHINT_SELECT.png", 60, 60, [](Canvas& c) { checkBox(c, true); });
    picture(out, setting + "AutoHINT_NONESELECT.png", 60, 60,
            [](Canvas& c) { checkBox(c, false); });
    // Four rows of the same board. The height has to follow the row count passed to board().
    picture(out, setting + "NenCARO.png", BOARD, 4 * CELL, [](Canvas& c) { board(c, 4); });
    picture(out, setting + "DONE_BTN.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Green, Icon::Check); });
    picture(out, setting + "HELP_btn.png", 150, 90,
            [](Canvas& c) { iconButton(c, Tone::Blue, Icon::Question); });
    picture(out, "helphd/close_help.png", 64, 64,
            [](Canvas& c) { roundButton(c, Tone::Red, Icon::Close); });
    picture(out, common + "DIALOG_MSG_BG.png", 560, 320,
            [](Canvas& c) { drawPanel(c, 0, 0, 560, 320); });
    writeLocalized(
        out, "iphonehd/common", "Yes_btn", {"YES", "CÓ"},
        [](const std::string&) {
            return std::pair{180, 70};
        },
        [](Canvas& c, const std::string& t) { textButton(c, Tone::Green, t, 32); });
    writeLocalized(
        out, "iphonehd/common", "No_btn", {"NO", "KHÔNG"},
        [](const std::string&) {
            return std::pair{180, 70};
        },
        [](Canvas& c, const std::string& t) { textButton(c, Tone::Red, t, 32); });
    picture(out, common + "Button_BE.png", 220, 70,
            [](Canvas& c) { drawButton(c, 0, 0, 220, 70, Tone::Orange); });
    writeLocalized(
        out, "iphonehd/common", "Ok_TEXT", {"OK", "OK"},
        [](const std::string&) {
            return std::pair{120, 50};
        },
        [](Canvas& c, const std::string& t) { textOnly(c, t, labelStyle(34), Align::Center); });

    // Results.
    const std::string result = "iphonehd/result/";
    backdrop(out, result + "RESULT_SCREEN_BGR.png", hex(0x4a1030), hex(0xe07a2a), 51, true, 0.12);
    // Dark, so that the white result rows read on it.
    picture(out, result + "Khung_INFO.png", 600, 760,
            [](Canvas& c) { drawPlate(c, 0, 0, 600, 760, 36, hex(0x3c1636)); });
    writeLocalized(
        out, "iphonehd/result", "GAMEOVER_TEXT", {"GAME OVER", "KẾT THÚC"},
        [](const std::string&) {
            return std::pair{560, 110};
        },
        [](Canvas& c, const std::string& t) {
            banner(c, t, bannerGradient(80, hex(0xffe0c0), hex(0xe2403a), hex(0x4a0a08)), false);
        });
    const struct {
        const char* icon;
        const char* text;
        Texts caption;
        // The number drawSpecialGem takes to choose the gem. 4 is the star here as it is in
        // drawBoostIcon.
        int kind;
    } specials[] = {{"Hypercupe.png", "Hypercupe_TEXT", {"CUBE", "KHỐI"}, 2},
                    {"StarGEM.png", "StarGEM_TEXT", {"STAR", "SAO"}, 4},
                    {"FlameGEM.png", "FlameGEM_TEXT", {"FLAME", "LỬA"}, 1}};
    for (const auto& s : specials) {
        picture(out, result + s.icon, 80, 80,
                [&](Canvas& c) { drawSpecialGem(c, s.kind, 40, 40, 76); });
        // Narrower than the icons' spacing, so that the three captions never touch.
        writeLocalized(
            out, "iphonehd/result", s.text, s.caption,
            [](const std::string&) {
                return std::pair{88, 30};
            },
            [](Canvas& c, const std::string& t) { textOnly(c, t, labelStyle(22), Align::Center); });
    }
    picture(out, result + "Button.png", 360, 80,
            [](Canvas& c) { drawButton(c, 0, 0, 360, 80, Tone::Orange); });
    picture(out, result + "game_services.png", 56, 56,
            [](Canvas& c) { roundButton(c, Tone::Green, Icon::Gamepad); });
    writeLocalized(
        out, "iphonehd/result", "PlayAgain_TEXT", {"PLAY AGAIN", "CHƠI LẠI"},
        [](const std::string&) {
            return std::pair{300, 56};
        },
        [](Canvas& c, const std::string& t) { textOnly(c, t, labelStyle(38), Align::Center); });
    writeLocalized(
        out, "iphonehd/result", "congratulation_TEXT", {"CONGRATULATIONS!", "CHÚC MỪNG!"},
        [](const std::string&) {
            return std::pair{560, 100};
        },
        [](Canvas& c, const std::string& t) { banner(c, t, bannerStyle(70), true); });
    writeLocalized(
        out, "iphonehd/result", "yourhighestscore", {"YOUR HIGHEST SCORE:", "ĐIỂM CAO NHẤT:"},
        [](const std::string& t) {
            // Sized to its text like the option labels, here with 14 pixels added and a limit of
            // 380. The font and the 30 must stay equal to those of the label style below.
            TextMetrics m = measureText(t, Font::SansBold, 30);
            return std::pair{std::min(380, static_cast<int>(std::ceil(m.width)) + 14), 44};
        },
        [](Canvas& c, const std::string& t) { textOnly(c, t, labelStyle(30), Align::Left); });

    // Coin shop.
    const std::string shop = "iphonehd/shop/";
    backdrop(out, shop + "SHOPPING_SCREEN_BGR.png", hex(0x3a1a10), hex(0xb8701a), 61, true, 0.1);
    writeLocalized(
        out, "iphonehd/shop", "Shopping_TEXT", {"SHOPPING", "CỬA HÀNG"},
        [](const std::string&) {
            return std::pair{480, 100};
        },
        [](Canvas& c, const std::string& t) { banner(c, t, bannerStyle(76), false); });
    picture(out, shop + "Shopping.png", 600, 800,
            [](Canvas& c) { drawPanel(c, 0, 0, 600, 800, 36); });
    writeLocalized(
        out, "iphonehd/shop", "YOUHAVE", {"YOU HAVE", "BẠN CÓ"},
        [](const std::string&) {
            return std::pair{420, 64};
        },
        [](Canvas& c, const std::string& t) {
            coinPlate(c, hex(0x5a1630));
            TextStyle s = labelStyle(26);
            // The coin sits at 0.45 of the width: the text stays left of 0.4.
            s.size = fitSize(t, s.font, 26, 420 * 0.4 - 26, 30);
            // The text starts at 22 and is fitted to 420 * 0.4 - 26 = 142 pixels, so it ends by
            // 164, just short of the limit at 168.
            drawText(c, t, 22, 31, s, Align::Left);
        });
    picture(out, shop + "BestSeller.png", 80, 80, [](Canvas& c) {
        // A ribbon across the top-right corner.
        cairo_t* cr = c.cr();
        // Adds the slanted band to a context's path, for the shadow and for the ribbon itself. The
        // restore undoes the rotation but not the path, which cairo keeps already transformed, so
        // the gradient below runs straight down the picture. At a length of 120 both ends lie
        // outside the canvas, and its edges trim the ribbon.
        auto band = [](cairo_t* k) {
            cairo_save(k);
            cairo_translate(k, 50, 30);
            cairo_rotate(k, M_PI / 4);
            cairo_rectangle(k, -60, -13, 120, 26);
            cairo_restore(k);
        };
        softShadow(c, band, 0, 2, 3, hex(0x1a0500), 0.5);
        band(cr);
        setVerticalGradient(cr, 0, 80, hex(0xff6a4a), hex(0xb81a1a));
        cairo_fill(cr);
        // textOnly centres text on a whole canvas and can't turn it, so the words are drawn level
        // on a small strip first. At 24 pixels the strip is a little narrower than the band's 26.
        Canvas strip(78, 24);
        textOnly(strip, "BEST SELLER", labelStyle(14), Align::Center);
        cairo_save(cr);
        cairo_translate(cr, 50, 30);
        cairo_rotate(cr, M_PI / 4);
        // The strip is placed by half its size, so its middle falls on the band's middle at (50,
        // 30). This must come after the translation and rotation, because the source takes the
        // transformation in force when it is set. Outside the strip the source is transparent, so
        // painting leaves the rest of the picture alone.
        cairo_set_source_surface(cr, strip.surface(), -39, -12);
        cairo_paint(cr);
        cairo_restore(cr);
    });
    picture(out, shop + "Price_btn.png", 160, 64,
            [](Canvas& c) { drawButton(c, 0, 0, 160, 64, Tone::Green); });
    for (int pack = 1; pack <= 6; ++pack) {
        // A wide light button: the coins on its left, room for the package title on its right.
        // The shop centres the title at 0.7 of the width: the pile stays in the face's left
        // end, within 0.37 of the width, and grows with the pack up to that room.
        picture(out, shop + "coin_pack_" + std::to_string(pack) + ".png", 260, 96,
                [pack](Canvas& c) {
                    drawButton(c, 0, 0, 260, 96, Tone::Gold);
                    constexpr double R = 16, LEFT = 22, RIGHT = 96, TOP = 14, BOTTOM = 80;
                    const double grown = pack / 6.0;
                    // The largest distance of a coin's centre from the pile's middle. The radius
                    // is taken off at both ends, so whole coins stay between LEFT and RIGHT: pack
                    // 6 gets (74 - 32) / 2 = 21 and pack 3 gets 10.5.
                    const double half = (RIGHT - LEFT - 2 * R) / 2 * grown;
                    // The height the pile may reach works the same way: 66 - 32 = 34 for pack 6,
                    // whose centres lie between y 64 and 30, and 17 for pack 3.
                    const double rise = (BOTTOM - TOP - 2 * R) * grown;
                    Random rnd(70 + pack);
                    // From 3 coins in the first pack to 13 in the sixth. The seed differs per pack
                    // as well, so a larger pile isn't just the smaller one with coins added.
                    const int coins = 1 + pack * 2;
                    for (int i = 0; i < coins; ++i) {
                        double x = (LEFT + RIGHT) / 2 + rnd.range(-half, half);
                        double y = BOTTOM - R - rnd.range(0, rise);
                        drawCoin(c, x, y, R);
                    }
                });
    }
}

}  // namespace assetgen
