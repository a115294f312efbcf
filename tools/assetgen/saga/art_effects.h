#pragma once
// The saga's non-creature skeleton pictures: the spider net, cell liquids, the hero-mode
// banner, the booster tools, level-node marks, the star gate and the map's decorations. Each
// fills its canvas.
#include <string>

#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

void drawNet(Canvas& canvas, bool torn);
// Water or poison over a cell; `phase` in [0, 1) moves the ripples.
void drawCellLiquid(Canvas& canvas, bool poison, double phase);
void drawSwappyBanner(Canvas& canvas);

enum class Tool { Chameleon, Racket, Wand, IncreaseMove, Medicine, VaccineDrop };
void drawTool(Canvas& canvas, Tool tool, bool acting);

// A level node's paw print with 0 to 3 stars; -1: the open padlock; -2: the selection ring.
void drawNodeMark(Canvas& canvas, int stars);
void drawGate(Canvas& canvas, bool open);

// A map decoration by its picture name ("tree_5_2", "sun", ...).
void drawDecoration(Canvas& canvas, const std::string& picture);

}  // namespace assetgen::saga
