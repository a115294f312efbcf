#pragma once
// The saga board's creatures and static items, each drawn to fill a square canvas. Creatures
// that share a tile colour differ in outline; a sick creature is drawn in plain greys with
// blotches and a droop.
#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

enum class Creature { Ant, Bee, Firefly, Snail, Scorpion, Dragonfly, Ladybug, Worm, HoneyDrop, Spider };
enum class Brood { Egg, Larva, Pupa, Nymph };

void drawCreature(Canvas& canvas, Creature creature, bool sick);
// An egg, larva, pupa or nymph of the family of `adult`.
void drawBrood(Canvas& canvas, Brood stage, Creature adult);
// The adult with a crown.
void drawQueen(Canvas& canvas, Creature adult, bool sick);
// Stages 1 (bud) to 4 (full bloom).
void drawLotus(Canvas& canvas, int stage);
// Stages 1 (empty cells) to 4 (full and dripping).
void drawHoneyComb(Canvas& canvas, int stage);
void drawFlytrap(Canvas& canvas, bool open);
void drawFrog(Canvas& canvas, bool tongue);

}  // namespace assetgen::saga
