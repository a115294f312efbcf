#pragma once
// The game's look: one warm palette, faceted gems whose colours also differ in shape,
// special-gem pictures, coins, and the widgets (buttons, panels, plates, backgrounds, icons)
// every screen is built from.
#include <string>

#include "tools/assetgen/common/canvas.h"

namespace assetgen {

// Board cell in pixels: the selection frame's width, the touch cell, 1/8 of the board.
constexpr int CELL = 76;
constexpr int GEM = 72;
constexpr int BOARD = 8 * CELL;

namespace palette {
const Rgb ink = hex(0x3a1a0c);        // outlines and dark text
const Rgb cream = hex(0xfff4df);      // panel faces
const Rgb sand = hex(0xf3d29c);
const Rgb caramel = hex(0xc06a26);    // panel rims
const Rgb gold = hex(0xffc93c);
const Rgb amber = hex(0xff9a1f);
const Rgb wine = hex(0x5a1630);
const Rgb plum = hex(0x2c1029);
const Rgb white = hex(0xffffff);
}  // namespace palette

// Gem colours 1 to 7.
Rgb gemColor(int colour);
// Frames of the selection loop of a colour, the resting frame included.
int gemFrameCount(int colour);
// The gem outline as a closed path, `radius` the half-size of the shape.
void gemPath(cairo_t* cr, double cx, double cy, double radius, int colour);
// A faceted gem. `glint` in [0, 1) places a shine sweeping across it; negative: none.
void drawGem(Canvas& canvas, double cx, double cy, double radius, int colour,
             double glint = -1, bool shadow = true);
// The hyper cube: a rainbow cube turned by `turn` quarter turns (0 to 1 loops).
void drawHyperCube(Canvas& canvas, double cx, double cy, double size, double turn);
// Special gems by kind: 1 flame gem, 2 hyper cube, 3 super nova, 4 star gem, in a box of
// `size`; `colour` 0 takes the kind's own gem colour.
void drawSpecialGem(Canvas& canvas, int kind, double cx, double cy, double size, int colour = 0);
void drawCoin(Canvas& canvas, double cx, double cy, double radius);
// A four-pointed twinkle.
void drawSparkle(cairo_t* cr, double cx, double cy, double radius, double alpha);
// A soft radial glow with rays.
void drawStarGlow(Canvas& canvas, double cx, double cy, double radius, const Rgb& color,
                  int rays);
// Flames licking out of a ring around (cx, cy).
void drawFlames(Canvas& canvas, double cx, double cy, double radius, std::uint64_t seed,
                double alpha);

enum class Tone { Orange, Green, Red, Blue, Purple, Gold, Wine };
Rgb toneColor(Tone tone);

// A glossy rounded button face filling (x, y, w, h) with room for its shadow.
void drawButton(Canvas& canvas, double x, double y, double w, double h, Tone tone,
                double radius = -1);
// A cream panel with a caramel rim and a soft shadow.
void drawPanel(Canvas& canvas, double x, double y, double w, double h, double radius = 28);
// A dark inset plate with a gold rim (slots, counters).
void drawPlate(Canvas& canvas, double x, double y, double w, double h, double radius,
               const Rgb& face);
// A full-screen backdrop: vertical gradient, soft light spots, rays, vignette.
void drawBackdrop(Canvas& canvas, const Rgb& top, const Rgb& bottom, std::uint64_t seed,
                  bool rays);

// Text styles shared by the screens.
TextStyle bannerStyle(double size);   // gold fill, thick dark outline
TextStyle labelStyle(double size);    // white with a brown outline
TextStyle inkStyle(double size);      // dark text on cream

enum class Icon {
    Menu, Gear, Bulb, Trophy, Apps, Check, Question, Play, Close, Clock, Bomb, Shuffle,
    Gamepad, Video, Speaker, Sun, Hand, Plus, Cart
};
void drawIcon(Canvas& canvas, Icon icon, double cx, double cy, double size, const Rgb& color);

}  // namespace assetgen
