/*
 * Draws garden creatures, crowned queens, brood stages, plants, a honeycomb and a frog as vector
 * shapes. Each public function opens a Unit, which maps the canvas to a [-1, 1] box, and paints
 * from back to front, so later shapes hide the roots of earlier ones. For creatures, creaturePal
 * supplies the colours and paintCreature picks the painter. A sick one gets a grey palette and
 * tired eyes, and blotches go over it once its Unit has closed. The helpers pass shapes on through
 * cairo's current path, so a path has to be painted before the next shape begins.
 */
#include "tools/assetgen/saga/art_creatures.h"

#include <cmath>

#include "tools/assetgen/common/art.h"

namespace assetgen::saga {

namespace {

// Colours of one creature; a sick one gets the same roles in greys.
struct Pal {
    // Filled by position in creaturePal and sickened, so reordering these fields would silently
    // swap colours.
    Rgb body, accent, dark, light;
};

// The weights add up to 1, so for channels in 0..1 the result stays between 0.35 + shift and 0.8 +
// shift: greys keep less than half of the original contrast. White with shift 0.1 gives 0.9.
Rgb grey(const Rgb& c, double shift) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    const double v = 0.35 + 0.45 * l + shift;
    return {v, v, v};
}

// The dark role is one fixed grey for every creature, so legs, spots and stripes stay darker than
// the body however dark the healthy colours were.
Pal sickened(const Pal& p) {
    return {grey(p.body, 0), grey(p.accent, -0.08), hex(0x3c3c3c), grey(p.light, 0.1)};
}

// Draws in a box of [-1, 1] x [-1, 1] centred on the canvas (y down), ink outline width 0.06.
class Unit {
public:
    // Width and height are scaled separately, so a canvas that is not square stretches the
    // drawing. Line widths scale too: 0.06 on a canvas 200 pixels wide is 6 pixels.
    explicit Unit(Canvas& c) : _cr(c.cr()) {
        cairo_save(_cr);
        cairo_translate(_cr, c.width() / 2.0, c.height() / 2.0);
        cairo_scale(_cr, c.width() / 2.0, c.height() / 2.0);
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    }
    // Takes back the transform, line style and any clip set since the constructor. Code that needs
    // pixel coordinates again, such as blotches, has to wait until the Unit's scope ends.
    ~Unit() { cairo_restore(_cr); }
    cairo_t* cr() const { return _cr; }

private:
    cairo_t* _cr;
};

const Rgb INK = hex(0x2a160c);

// Only adds to the path; the caller paints it. The scale is undone before that, so an outline has
// the same width all round. The new sub-path prevents a joining line from the previous point. Both
// radii must be nonzero, as cairo rejects a scale by 0.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fills the current path with a top-lit gradient of `c` and outlines it.
void fillShaded(cairo_t* cr, const Rgb& c, double top = -1, double bottom = 1, double width = 0.06) {
    // The gradient runs in the caller's current coordinates, so top and bottom should be the
    // vertical extent of the shape; beyond them cairo holds the end colours.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(g, 0, lighten(c, 0.35));
    addStop(g, 1, darken(c, 0.2));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(g);
    setColor(cr, INK);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Strokes a limb with one bend: root, joint, tip. Legs are drawn before the body, which then
// covers their roots.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double width,
          const Rgb& c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The pair sits at cx - spread and cx + spread, and r sets the size of all the parts: outline, lid
// and pupil.
void eyes(cairo_t* cr, double cx, double cy, double spread, double r, bool sick) {
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * spread, cy, r, r);
        setColor(cr, palette::white);
        cairo_fill_preserve(cr);
        setColor(cr, INK);
        cairo_set_line_width(cr, r * 0.3);
        cairo_stroke(cr);
        if (sick) {
            // Half-shut, tired eyes.
            cairo_rectangle(cr, cx + side * spread - r, cy - r, 2 * r, r * 1.05);
            setColor(cr, hex(0x6a6a6a));
            cairo_fill(cr);
        }
        // Painted after the lid, so the pupil stays visible on a sick creature. The lid ends 0.05
        // r below the eye's centre, while the pupil reaches from 0.2 r above it to 0.7 r below.
        ellipse(cr, cx + side * spread, cy + r * 0.25, r * 0.45, r * 0.45);
        setColor(cr, INK);
        cairo_fill(cr);
    }
}

// The angle is in radians and turns clockwise on screen, because y points down. With alpha below
// 1, whatever was painted before shows through the wing.
void wing(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    ellipse(cr, 0, 0, rx, ry);
    cairo_restore(cr);
    setColor(cr, hex(0xe8f6ff), alpha);
    cairo_fill_preserve(cr);
    setColor(cr, INK, 0.8);
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
}

void ant(cairo_t* cr, const Pal& p, bool sick) {
    // The (y + 0.1) terms fan the legs out around the middle pair. The front pair (y = -0.25) has
    // its feet at -0.35, the middle one at 0.1, the rear one (y = 0.05) at 0.55.
    for (int side : {-1, 1})
        for (double y : {-0.25, -0.1, 0.05})
            line(cr, 0, y, side * 0.55, y - 0.15 + (y + 0.1) * 1.2, side * 0.78, y + 0.2 + (y + 0.1) * 2.0, 0.07, p.dark);
    for (int side : {-1, 1}) line(cr, side * 0.08, -0.62, side * 0.3, -0.9, side * 0.5, -0.85, 0.05, p.dark);
    ellipse(cr, 0, 0.45, 0.3, 0.4);
    fillShaded(cr, p.body, 0.05, 0.85);
    ellipse(cr, 0, -0.12, 0.15, 0.2);
    fillShaded(cr, p.body, -0.3, 0.1);
    ellipse(cr, 0, -0.52, 0.22, 0.2);
    fillShaded(cr, p.accent, -0.72, -0.3);
    eyes(cr, 0, -0.55, 0.1, 0.07, sick);
}

void ladybug(cairo_t* cr, const Pal& p, bool sick) {
    for (int side : {-1, 1})
        for (double y : {-0.2, 0.1, 0.4}) line(cr, 0, y, side * 0.7, y + 0.05, side * 0.88, y + 0.2, 0.07, p.dark);
    ellipse(cr, 0, 0.12, 0.72, 0.72);
    fillShaded(cr, p.body, -0.6, 0.85);
    cairo_move_to(cr, 0, -0.55);
    cairo_line_to(cr, 0, 0.84);
    setColor(cr, INK);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    // The spots need no clip: the farthest centres lie about 0.51 from the middle of the shell,
    // and with the radius 0.13 that makes 0.64, inside the shell's 0.72.
    const double spots[][2] = {{-0.35, -0.1}, {0.35, -0.1}, {-0.42, 0.35}, {0.42, 0.35}, {-0.18, 0.6}, {0.18, 0.6}};
    for (const auto& s : spots) {
        ellipse(cr, s[0], s[1], 0.13, 0.13);
        setColor(cr, p.dark);
        cairo_fill(cr);
    }
    // The head comes after the seam and covers its upper end, which starts at -0.55, while the
    // head reaches down to -0.36.
    ellipse(cr, 0, -0.6, 0.34, 0.24);
    fillShaded(cr, p.dark, -0.84, -0.36);
    eyes(cr, 0, -0.62, 0.15, 0.09, sick);
}

// Seen from the side, facing left: the sting is at the right end and the head, drawn last,
// overlaps the body's left end.
void bee(cairo_t* cr, const Pal& p, bool sick) {
    wing(cr, -0.25, -0.55, 0.22, 0.36, -0.5, 0.75);
    wing(cr, 0.2, -0.6, 0.22, 0.38, 0.4, 0.75);
    cairo_move_to(cr, 0.72, 0.1);
    cairo_line_to(cr, 0.95, 0.18);
    cairo_line_to(cr, 0.72, 0.3);
    setColor(cr, p.dark);
    cairo_fill(cr);
    ellipse(cr, 0.1, 0.15, 0.65, 0.45);
    fillShaded(cr, p.body, -0.3, 0.6);
    // The stripes are plain rectangles taller than the body, so they are clipped to its ellipse.
    // The ellipse is built again because fillShaded used up the first one, and the restore lifts
    // the clip before the head is drawn.
    cairo_save(cr);
    ellipse(cr, 0.1, 0.15, 0.65, 0.45);
    cairo_clip(cr);
    for (double x : {0.05, 0.38}) {
        cairo_rectangle(cr, x, -0.4, 0.14, 1.2);
        setColor(cr, p.dark);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    ellipse(cr, -0.58, 0.05, 0.28, 0.28);
    fillShaded(cr, p.accent, -0.23, 0.33);
    line(cr, -0.65, -0.2, -0.72, -0.5, -0.85, -0.58, 0.05, p.dark);
    eyes(cr, -0.62, 0.02, 0.1, 0.08, sick);
}

void honeyDrop(cairo_t* cr, const Pal& p, bool sick) {
    cairo_move_to(cr, 0, -0.92);
    cairo_curve_to(cr, 0.25, -0.45, 0.72, -0.05, 0.72, 0.32);
    cairo_curve_to(cr, 0.72, 0.72, 0.38, 0.92, 0, 0.92);
    cairo_curve_to(cr, -0.38, 0.92, -0.72, 0.72, -0.72, 0.32);
    cairo_curve_to(cr, -0.72, -0.05, -0.25, -0.45, 0, -0.92);
    cairo_close_path(cr);
    fillShaded(cr, p.body, -0.9, 0.9);
    ellipse(cr, -0.32, 0.05, 0.1, 0.22);
    setColor(cr, p.light, 0.8);
    cairo_fill(cr);
    eyes(cr, 0, 0.35, 0.2, 0.11, sick);
}

void firefly(cairo_t* cr, const Pal& p, bool sick) {
    if (!sick) {
        // cairo_paint covers the whole canvas, so the glow has to come first, beneath the
        // creature. It fades to alpha 0 at radius 0.5 and leaves nothing beyond. A sick firefly
        // has no glow, and its lantern below turns grey with p.light.
        setRadialGradient(cr, 0, 0.55, 0, 0, 0.55, 0.5,
                          {{0, p.light, 0.9}, {1, p.light, 0}});
        cairo_paint(cr);
    }
    wing(cr, -0.35, -0.05, 0.18, 0.42, 0.5, 0.7);
    wing(cr, 0.35, -0.05, 0.18, 0.42, -0.5, 0.7);
    ellipse(cr, 0, 0.55, 0.26, 0.3);
    fillShaded(cr, p.light, 0.25, 0.85);
    ellipse(cr, 0, 0.0, 0.2, 0.34);
    fillShaded(cr, p.body, -0.34, 0.34);
    for (int side : {-1, 1}) line(cr, side * 0.06, -0.55, side * 0.25, -0.85, side * 0.4, -0.92, 0.05, p.dark);
    ellipse(cr, 0, -0.45, 0.2, 0.17);
    fillShaded(cr, p.accent, -0.62, -0.28);
    eyes(cr, 0, -0.47, 0.1, 0.07, sick);
}

void dragonfly(cairo_t* cr, const Pal& p, bool sick) {
    // Four long wings in an X and a thin tail: a star-like outline.
    wing(cr, -0.48, -0.38, 0.5, 0.13, 0.35, 0.65);
    wing(cr, 0.48, -0.38, 0.5, 0.13, -0.35, 0.65);
    wing(cr, -0.45, -0.08, 0.45, 0.12, -0.3, 0.65);
    wing(cr, 0.45, -0.08, 0.45, 0.12, 0.3, 0.65);
    // The tail is just 0.14 wide, hence the thinner outline. Its front end at -0.3 disappears
    // under the next body part, which reaches down to -0.25.
    roundedRect(cr, -0.07, -0.3, 0.14, 1.2, 0.07);
    fillShaded(cr, p.body, -0.3, 0.9, 0.05);
    for (double y : {0.1, 0.3, 0.5, 0.7}) {
        cairo_move_to(cr, -0.07, y);
        cairo_line_to(cr, 0.07, y);
        setColor(cr, p.dark);
        cairo_set_line_width(cr, 0.04);
        cairo_stroke(cr);
    }
    ellipse(cr, 0, -0.45, 0.15, 0.2);
    fillShaded(cr, p.accent, -0.65, -0.25);
    ellipse(cr, 0, -0.68, 0.26, 0.15);
    fillShaded(cr, p.accent, -0.83, -0.53);
    eyes(cr, 0, -0.7, 0.14, 0.08, sick);
}

void snail(cairo_t* cr, const Pal& p, bool sick) {
    cairo_move_to(cr, -0.9, 0.72);
    cairo_curve_to(cr, -0.9, 0.4, -0.6, 0.3, -0.5, 0.1);
    cairo_line_to(cr, -0.35, 0.1);
    cairo_line_to(cr, 0.9, 0.6);
    cairo_curve_to(cr, 0.95, 0.78, 0.9, 0.82, 0.7, 0.82);
    cairo_line_to(cr, -0.8, 0.82);
    cairo_close_path(cr);
    fillShaded(cr, p.light, 0.1, 0.82);
    for (int side : {-1, 1}) line(cr, -0.62 + side * 0.08, 0.15, -0.62 + side * 0.18, -0.25, -0.62 + side * 0.22, -0.35, 0.05, p.dark);
    ellipse(cr, 0.12, 0.05, 0.58, 0.58);
    fillShaded(cr, p.body, -0.53, 0.63);
    cairo_move_to(cr, 0.12, 0.05);
    // Angle and radius both grow linearly with i, so the coils are evenly spaced. The line makes
    // 1.3 turns and ends at radius 0.5, inside the shell's 0.58; halfway, at i = 20, the radius is
    // 0.25.
    for (int i = 1; i <= 40; ++i) {
        const double t = i / 40.0 * 2.6 * M_PI, r = 0.5 * i / 40.0;
        cairo_line_to(cr, 0.12 + r * std::cos(t), 0.05 + r * std::sin(t));
    }
    setColor(cr, p.dark);
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    // A spread of 0.2 puts the eyes at the tips of the two stalks, which end 0.22 either side of x
    // = -0.62.
    eyes(cr, -0.62, -0.38, 0.2, 0.08, sick);
}

void worm(cairo_t* cr, const Pal& p, bool sick) {
    // A long S-shaped tube of segments.
    const int n = 9;
    // Runs from tail to head so that the head, i = 0, lies on top. Centres are 0.175 apart, less
    // than the radius 0.2, which closes the tube. Even segments take the accent colour, so with
    // nine of them both ends match.
    for (int i = n - 1; i >= 0; --i) {
        const double t = i / double(n - 1);
        const double x = -0.7 + 1.4 * t, y = 0.35 * std::sin(t * 2 * M_PI) + 0.1;
        ellipse(cr, x, y, 0.2, 0.22);
        fillShaded(cr, i % 2 ? p.body : p.accent, y - 0.22, y + 0.22, 0.05);
    }
    eyes(cr, -0.7, 0.05, 0.09, 0.07, sick);
}

void scorpion(cairo_t* cr, const Pal& p, bool sick) {
    // A tail curled over the back, two claws in front.
    cairo_move_to(cr, 0, 0.55);
    cairo_curve_to(cr, 0.5, 0.9, 0.95, 0.3, 0.7, -0.3);
    cairo_curve_to(cr, 0.55, -0.65, 0.2, -0.7, 0.15, -0.45);
    // One path stroked twice makes an outlined tube: ink at 0.2, then colour at 0.12, which leaves
    // a rim of 0.04 on each side. The first stroke has to preserve the path for the second.
    setColor(cr, INK);
    cairo_set_line_width(cr, 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, p.body);
    cairo_set_line_width(cr, 0.12);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.12, -0.5);
    cairo_line_to(cr, 0.0, -0.35);
    cairo_line_to(cr, 0.22, -0.38);
    cairo_close_path(cr);
    fillShaded(cr, p.dark, -0.5, -0.35, 0.03);
    for (int side : {-1, 1}) {
        // The arm ends at y = -0.5, inside the claw's circle, whose lowest point is -0.46, so the
        // claw painted next hides the joint.
        line(cr, side * 0.15, 0.0, side * 0.5, -0.15, side * 0.6, -0.5, 0.08, p.dark);
        cairo_move_to(cr, side * 0.6, -0.5);
        cairo_arc(cr, side * 0.6, -0.62, 0.16, side > 0 ? 0.5 * M_PI : -1.4 * M_PI, side > 0 ? 2.6 * M_PI : 0.5 * M_PI);
        cairo_close_path(cr);
        fillShaded(cr, p.accent, -0.8, -0.46, 0.05);
        for (double y : {0.25, 0.45}) line(cr, side * 0.1, y, side * 0.5, y + 0.05, side * 0.62, y + 0.25, 0.05, p.dark);
    }
    // Drawn after the tail, arms and legs because all of them start inside this ellipse.
    ellipse(cr, 0, 0.3, 0.26, 0.42);
    fillShaded(cr, p.body, -0.12, 0.72);
    eyes(cr, 0, 0.0, 0.1, 0.07, sick);
}

void spider(cairo_t* cr, const Pal& p, bool sick) {
    // Eight long bent legs around a round body.
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            // The legs leave at -50, -17, 16 and 49 degrees. The foot is lower than the knee by
            // 0.35 + 0.18 * sin(a), which stays positive, so each leg bends downwards: for the
            // first, the knee is at about -0.57 and the foot at -0.36.
            const double a = (-50 + i * 33) * M_PI / 180;
            const double kx = side * 0.62 * std::cos(a), ky = 0.1 + 0.62 * std::sin(a) - 0.2;
            line(cr, 0, 0.1, kx, ky, side * 0.95 * std::cos(a * 0.8), 0.25 + 0.8 * std::sin(a), 0.07, p.dark);
        }
    ellipse(cr, 0, 0.28, 0.4, 0.38);
    fillShaded(cr, p.body, -0.1, 0.66);
    ellipse(cr, 0, 0.3, 0.12, 0.16);
    setColor(cr, p.accent);
    cairo_fill(cr);
    ellipse(cr, 0, -0.2, 0.26, 0.22);
    fillShaded(cr, p.body, -0.42, 0.02);
    eyes(cr, 0, -0.22, 0.11, 0.08, sick);
}

// Values are in the order body, accent, dark, light. The light role is more than a highlight: it
// colours the snail's foot and the firefly's lantern.
Pal creaturePal(Creature c) {
    switch (c) {
        case Creature::Ant: return {hex(0xb8321e), hex(0xd04a2a), hex(0x3a120a), hex(0xff9a7a)};
        case Creature::Ladybug: return {hex(0xe8261e), hex(0xe8261e), hex(0x1e1414), hex(0xffb0a0)};
        case Creature::Bee: return {hex(0xffc21e), hex(0xffd86a), hex(0x2a1a0c), hex(0xfff0b0)};
        case Creature::HoneyDrop: return {hex(0xf09a12), hex(0xffc040), hex(0x6a3a08), hex(0xfff2c0)};
        case Creature::Firefly: return {hex(0x3a5aa8), hex(0x4a6ac8), hex(0x18203a), hex(0xe8ff6a)};
        case Creature::Dragonfly: return {hex(0x1e9ad8), hex(0x36c0f0), hex(0x0c2a40), hex(0xc0f0ff)};
        case Creature::Snail: return {hex(0x8a5a2a), hex(0xb07a3a), hex(0x3a2410), hex(0xa8d86a)};
        case Creature::Worm: return {hex(0x6ac04a), hex(0x8ad86a), hex(0x1e3a12), hex(0xd0f0b0)};
        case Creature::Scorpion: return {hex(0x8a3ac0), hex(0xa85ad8), hex(0x2a1040), hex(0xe0c0ff)};
        case Creature::Spider: return {hex(0x5a2a8a), hex(0xe0c040), hex(0x1e0c2a), hex(0xd0b0f0)};
    }
    return {};
}

// Expects a context already in Unit coordinates. A new creature needs a case both here and in
// creaturePal; a value without one draws nothing.
void paintCreature(cairo_t* cr, Creature c, const Pal& p, bool sick) {
    switch (c) {
        case Creature::Ant: ant(cr, p, sick); break;
        case Creature::Ladybug: ladybug(cr, p, sick); break;
        case Creature::Bee: bee(cr, p, sick); break;
        case Creature::HoneyDrop: honeyDrop(cr, p, sick); break;
        case Creature::Firefly: firefly(cr, p, sick); break;
        case Creature::Dragonfly: dragonfly(cr, p, sick); break;
        case Creature::Snail: snail(cr, p, sick); break;
        case Creature::Worm: worm(cr, p, sick); break;
        case Creature::Scorpion: scorpion(cr, p, sick); break;
        case Creature::Spider: spider(cr, p, sick); break;
    }
}

// Dark blotches over what was drawn, kept to the drawn ink.
void blotches(Canvas& canvas, std::uint64_t seed) {
    // The spots are collected on a canvas of their own, because they may only land where something
    // is already painted. The caller's Unit must be closed by now, since the copy below works in
    // pixels.
    cairo_t* cr = canvas.cr();
    Canvas spots(canvas.width(), canvas.height());
    {
        Unit u(spots);
        Random random(seed);
        for (int i = 0; i < 7; ++i) {
            ellipse(u.cr(), random.range(-0.6, 0.6), random.range(-0.5, 0.7), random.range(0.08, 0.16),
                    random.range(0.07, 0.13));
            setColor(u.cr(), hex(0x3a4a36), 0.85);
            cairo_fill(u.cr());
        }
    }
    // ATOP keeps the target's alpha, so spots outside the creature vanish. The restore matters as
    // well: with this operator still set, the queen's crown, drawn later, would be cut to the
    // existing ink.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_surface(cr, spots.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Placed in plain Unit coordinates, from -0.99 down to -0.62, the space that drawQueen frees by
// shrinking and lowering the adult.
void drawCrown(cairo_t* cr) {
    cairo_move_to(cr, -0.36, -0.62);
    cairo_line_to(cr, -0.42, -0.95);
    cairo_line_to(cr, -0.2, -0.78);
    cairo_line_to(cr, 0, -0.99);
    cairo_line_to(cr, 0.2, -0.78);
    cairo_line_to(cr, 0.42, -0.95);
    cairo_line_to(cr, 0.36, -0.62);
    cairo_close_path(cr);
    fillShaded(cr, palette::gold, -0.99, -0.62, 0.05);
    ellipse(cr, 0, -0.72, 0.06, 0.06);
    setColor(cr, hex(0xe02040));
    cairo_fill(cr);
}

}  // namespace

void drawCreature(Canvas& canvas, Creature creature, bool sick) {
    {
        Unit u(canvas);
        cairo_t* cr = u.cr();
        if (sick) {
            // Droop: sagging and tilted.
            cairo_translate(cr, 0, 0.08);
            // Cairo applies the last call first, so a sick creature is made smaller, squashed,
            // tilted by about 7 degrees and then lowered. The bottom point (0, 1) ends up near
            // (-0.10, 0.88).
            cairo_rotate(cr, 0.12);
            cairo_scale(cr, 1.0, 0.88);
        }
        cairo_scale(cr, 0.92, 0.92);
        const Pal p = creaturePal(creature);
        paintCreature(cr, creature, sick ? sickened(p) : p, sick);
    }
    // Runs after the Unit's scope so that the transform is back to pixels. The seed depends on the
    // creature, and the base differs from the one in drawQueen.
    if (sick) blotches(canvas, 17 + static_cast<int>(creature));
}

void drawQueen(Canvas& canvas, Creature adult, bool sick) {
    {
        Unit u(canvas);
        cairo_t* cr = u.cr();
        // The adult's box now spans -0.68 to 0.92 vertically, which leaves the top of the canvas
        // for the crown.
        cairo_translate(cr, 0, 0.12);
        cairo_scale(cr, 0.8, 0.8);
        const Pal p = creaturePal(adult);
        paintCreature(cr, adult, sick ? sickened(p) : p, sick);
    }
    if (sick) blotches(canvas, 31 + static_cast<int>(adult));
    // A fresh Unit gives the crown the full-size box, untouched by the adult's scale. Coming after
    // the blotches, it stays bright on a sick queen.
    Unit u(canvas);
    drawCrown(u.cr());
}

void drawBrood(Canvas& canvas, Brood stage, Creature adult) {
    Unit u(canvas);
    cairo_t* cr = u.cr();
    const Pal p = creaturePal(adult);
    switch (stage) {
        case Brood::Egg: {
            // A tall speckled egg.
            ellipse(cr, 0, 0.08, 0.5, 0.74);
            fillShaded(cr, mix(hex(0xfff4df), p.body, 0.25), -0.66, 0.82);
            Random random(5 + static_cast<int>(adult));
            for (int i = 0; i < 8; ++i) {
                // Even a speckle centred at the corner (0.3, 0.6) of this range lies inside the
                // egg: 0.36 + 0.49 = 0.85, below 1.
                ellipse(cr, random.range(-0.3, 0.3), random.range(-0.4, 0.6), 0.05, 0.04);
                setColor(cr, p.dark, 0.6);
                cairo_fill(cr);
            }
            break;
        }
        case Brood::Larva: {
            // A fat curled grub (a C shape).
            for (int i = 6; i >= 0; --i) {
                // The angles go from -40 degrees at the tail to 200 at the head, passing through
                // the bottom, so the C opens upwards. The radius grows from 0.17 to 0.26, and the
                // head, drawn last, lies on top.
                const double a = (200 - i * 40) * M_PI / 180;
                ellipse(cr, 0.45 * std::cos(a), 0.1 + 0.45 * std::sin(a), 0.26 - i * 0.015, 0.26 - i * 0.015);
                fillShaded(cr, mix(hex(0xfff0d0), p.body, 0.2), -0.6, 0.6, 0.05);
            }
            // Repeats the position of segment 0; if the curve above changes, this has to follow.
            eyes(cr, 0.45 * std::cos(200 * M_PI / 180) - 0.02, 0.1 + 0.45 * std::sin(200 * M_PI / 180), 0.08, 0.06, false);
            break;
        }
        case Brood::Pupa: {
            // A banded cocoon hanging from a thread.
            cairo_move_to(cr, 0, -0.98);
            cairo_line_to(cr, 0, -0.7);
            setColor(cr, INK);
            cairo_set_line_width(cr, 0.04);
            cairo_stroke(cr);
            // The cocoon's top at -0.73 covers the end of the thread at -0.7, so no gap shows.
            ellipse(cr, 0, 0.05, 0.36, 0.78);
            fillShaded(cr, mix(hex(0xc8a070), p.body, 0.3), -0.73, 0.83);
            for (double y : {-0.4, -0.15, 0.1, 0.35, 0.58}) {
                cairo_move_to(cr, -0.34, y);
                cairo_curve_to(cr, -0.1, y + 0.1, 0.1, y + 0.1, 0.34, y);
                setColor(cr, p.dark, 0.7);
                cairo_set_line_width(cr, 0.05);
                cairo_stroke(cr);
            }
            break;
        }
        case Brood::Nymph: {
            // A wingless, wide-bodied water nymph with six splayed legs.
            for (int side : {-1, 1})
                for (double y : {-0.2, 0.0, 0.2}) line(cr, 0, y, side * 0.6, y - 0.2, side * 0.85, y + 0.1, 0.07, p.dark);
            ellipse(cr, 0, 0.35, 0.3, 0.55);
            fillShaded(cr, mix(hex(0x7a8a5a), p.body, 0.4), -0.2, 0.9);
            ellipse(cr, 0, -0.4, 0.32, 0.24);
            fillShaded(cr, mix(hex(0x7a8a5a), p.accent, 0.4), -0.64, -0.16);
            eyes(cr, 0, -0.44, 0.18, 0.09, false);
            break;
        }
    }
}

void drawLotus(Canvas& canvas, int stage) {
    Unit u(canvas);
    cairo_t* cr = u.cr();
    // A lily pad under every stage.
    cairo_move_to(cr, 0, 0.55);
    cairo_arc(cr, 0, 0.55, 0.85, -0.45 * M_PI + 0.3, 1.55 * M_PI - 0.3);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.5);
    cairo_restore(cr);
    ellipse(cr, 0, 0.62, 0.9, 0.32);
    fillShaded(cr, hex(0x3aa04a), 0.3, 0.94);
    const Rgb petal = hex(0xff8ab8);
    // Stages run from 1 to 4 and give 1, 6, 8 and 10 petals, while open goes from 0 to 1 and the
    // petals get a little shorter, 0.75 down to 0.65.
    const int petals = stage == 1 ? 1 : 2 + 2 * stage;
    const double open = (stage - 1) / 3.0;
    const double height = 0.75 - 0.1 * open;
    for (int layer = 0; layer < (stage >= 3 ? 2 : 1); ++layer) {
        // From stage 3 on, a second, paler and shorter layer with two petals fewer lies in front
        // of the first.
        const int n = layer ? petals - 2 : petals;
        for (int i = 0; i < n; ++i) {
            // The angle runs evenly from one side to the other: at stage 4 the fan is 2.6 radians,
            // so the outer petals lean 1.3 either way. The check for a single petal avoids
            // dividing 0 by 0.
            const double spread = n == 1 ? 0 : (i / double(n - 1) - 0.5) * (0.6 + 2.0 * open) * (layer ? 0.7 : 1);
            cairo_save(cr);
            cairo_translate(cr, 0, 0.5);
            cairo_rotate(cr, spread);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 0.28, -0.2, 0.2, -height * 0.8, 0, -height * (layer ? 0.8 : 1));
            cairo_curve_to(cr, -0.2, -height * 0.8, -0.28, -0.2, 0, 0);
            // Restored before filling, so the gradient stays vertical on the canvas and all petals
            // are lit from above whatever their lean.
            cairo_restore(cr);
            fillShaded(cr, layer ? lighten(petal, 0.3) : petal, -0.3, 0.5, 0.05);
        }
    }
    if (stage == 4) {
        ellipse(cr, 0, 0.28, 0.16, 0.1);
        fillShaded(cr, palette::gold, 0.18, 0.38, 0.04);
    }
}

void drawHoneyComb(Canvas& canvas, int stage) {
    Unit u(canvas);
    cairo_t* cr = u.cr();
    const double r = 0.3;
    // The middle cell comes first, then its six neighbours, each 2 units away, which is 0.522 once
    // scaled. The order also decides which cells fill first.
    const double cells[][2] = {{0, 0}, {0, -2}, {0, 2}, {-1.732, -1}, {1.732, -1}, {-1.732, 1}, {1.732, 1}};
    // Stages 1 to 3 fill 0, 2 and 5 cells; any other stage fills all seven. At stage 2 these are
    // the middle cell and the one above it.
    const int filled = stage == 1 ? 0 : stage == 2 ? 2 : stage == 3 ? 5 : 7;
    for (int i = 0; i < 7; ++i) {
        const double cx = cells[i][0] * r * 0.87 * 1.0, cy = cells[i][1] * r * 0.87;
        regularPolygon(cr, cx, cy, r * 0.95, 6, 0);
        fillShaded(cr, i < filled ? hex(0xffb020) : hex(0xa08a64), cy - r, cy + r, 0.06);
        if (i >= filled) {
            regularPolygon(cr, cx, cy, r * 0.55, 6, 0);
            setColor(cr, hex(0x5a4a30));
            cairo_fill(cr);
        }
    }
    if (stage == 4)
        for (double x : {-0.3, 0.35}) {
            cairo_move_to(cr, x - 0.06, 0.7);
            cairo_curve_to(cr, x - 0.06, 0.85, x + 0.06, 0.85, x + 0.06, 0.7);
            cairo_close_path(cr);
            // Starts a sub-path of its own, so the neck and the bead of the drip are painted by
            // one call with one gradient.
            ellipse(cr, x, 0.88, 0.08, 0.09);
            fillShaded(cr, hex(0xffb020), 0.7, 0.97, 0.03);
        }
}

void drawFlytrap(Canvas& canvas, bool open) {
    Unit u(canvas);
    cairo_t* cr = u.cr();
    for (int side : {-1, 1}) {
        ellipse(cr, side * 0.45, 0.75, 0.4, 0.14);
        fillShaded(cr, hex(0x3a9a3a), 0.6, 0.9);
    }
    cairo_move_to(cr, 0, 0.8);
    cairo_curve_to(cr, 0.05, 0.5, -0.05, 0.3, 0, 0.1);
    setColor(cr, hex(0x2a7a2a));
    cairo_set_line_width(cr, 0.12);
    cairo_stroke(cr);
    // How far each jaw turns from the middle, in radians: about 32 degrees open and 7 closed. The
    // sign of jaw mirrors both the turn and the outline.
    const double gape = open ? 0.55 : 0.12;
    for (int jaw : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 0, 0.05);
        cairo_rotate(cr, jaw * gape);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, jaw * 0.1, -0.35, jaw * 0.55, -0.7, jaw * 0.75, -0.55);
        cairo_curve_to(cr, jaw * 0.7, -0.2, jaw * 0.35, 0.05, 0, 0);
        cairo_restore(cr);
        fillShaded(cr, jaw < 0 ? hex(0x5ac04a) : hex(0x4aa83a), -0.7, 0.1);
        // The jaw's transform was dropped so that its shading stays vertical; it is set again here
        // because the teeth are given in the jaw's own coordinates.
        cairo_save(cr);
        cairo_translate(cr, 0, 0.05);
        cairo_rotate(cr, jaw * gape);
        for (int t = 0; t < 5; ++t) {
            // Each tooth moves 0.12 outwards and 0.09 up from the last, following the jaw's edge
            // from (0.2, -0.2) to (0.68, -0.56).
            const double x = jaw * (0.2 + t * 0.12), y = -0.2 - t * 0.09;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + jaw * 0.1, y - 0.14);
            cairo_line_to(cr, x + jaw * 0.08, y + 0.02);
            cairo_close_path(cr);
            setColor(cr, palette::white);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    if (open) {
        ellipse(cr, 0, -0.25, 0.18, 0.22);
        setColor(cr, hex(0xc02040));
        cairo_fill(cr);
    }
}

void drawFrog(Canvas& canvas, bool tongue) {
    Unit u(canvas);
    cairo_t* cr = u.cr();
    for (int side : {-1, 1}) {
        ellipse(cr, side * 0.55, 0.62, 0.3, 0.2);
        fillShaded(cr, hex(0x3a9a3a), 0.42, 0.82);
    }
    ellipse(cr, 0, 0.25, 0.72, 0.55);
    fillShaded(cr, hex(0x5ac84a), -0.3, 0.8);
    ellipse(cr, 0, 0.42, 0.42, 0.3);
    setColor(cr, hex(0xd8f0a0));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        ellipse(cr, side * 0.35, -0.35, 0.22, 0.22);
        fillShaded(cr, hex(0x5ac84a), -0.57, -0.13);
    }
    // The spread of 0.35 matches the two bumps drawn just before, so each eye sits on its own
    // bump.
    eyes(cr, 0, -0.37, 0.35, 0.13, false);
    cairo_move_to(cr, -0.35, 0.08);
    cairo_curve_to(cr, -0.1, 0.22, 0.1, 0.22, 0.35, 0.08);
    setColor(cr, INK);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    if (tongue) {
        cairo_move_to(cr, 0, 0.15);
        cairo_line_to(cr, 0.85, -0.1);
        setColor(cr, hex(0xe04060));
        cairo_set_line_width(cr, 0.1);
        cairo_stroke(cr);
        // The stroke cleared the path but left its red as the source, so the tip is filled in the
        // same colour.
        ellipse(cr, 0.85, -0.1, 0.1, 0.1);
        cairo_fill(cr);
    }
}

}  // namespace assetgen::saga
