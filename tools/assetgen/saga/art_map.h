#pragma once
// The level map's pictures: planets (each chapter its own ground), clouds, the house, level
// nodes, path dots and star gates. Each fills its canvas. Decorations: art_effects.h.
#include <string>

#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

// Chapter 1 to 5; `piece` 0 for the main planet, else one of its islets.
void drawPlanet(Canvas& canvas, int chapter, int piece);
void drawCloud(Canvas& canvas, std::uint64_t seed, bool withSun);
void drawHouse(Canvas& canvas);
// A level node with 0 to 3 stars; -1: not yet reached.
void drawLevelNode(Canvas& canvas, int stars);
void drawPathDot(Canvas& canvas, const Rgb& colour);
void drawBarrier(Canvas& canvas, bool open);
// The sky of the level map's column, from `bottom` at its lower edge to `top` at its upper one.
void drawSky(Canvas& canvas, const Rgb& bottom, const Rgb& top, std::uint64_t seed);

}  // namespace assetgen::saga
