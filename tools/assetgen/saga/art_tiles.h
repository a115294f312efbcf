#pragma once
// The saga board's still pictures: piece tiles by colour (each colour with its own rim motif,
// so colours differ without hue), their sick and destroy-border forms, the board's cell
// squares and the play screen's frames whose sizes set the layout.
#include <memory>
#include <string>

#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

// A piece tile and its glow: 72 px, the piece's size at content scale 2.
constexpr int PIECE = 72;
// The board's grey square: a 75 px cell plus the clip margin.
constexpr int SQUARE = 80;

// The colour names of the piece table, in colour order (0 blue ... 6 gray).
const char* const* pieceColourNames();
constexpr int PIECE_COLOURS = 7;

std::unique_ptr<Canvas> pieceTile(int colour, bool sick);
std::unique_ptr<Canvas> pieceBorder(int colour);
std::unique_ptr<Canvas> graySquare();
// Grass, sick grass and water cells (still pictures, drawn at cell size).
std::unique_ptr<Canvas> groundCell(const std::string& kind);
std::unique_ptr<Canvas> hyperCubeCell();

// Play screen frames: the move meter, a booster slot, a target slot, the option button.
std::unique_ptr<Canvas> moveMeter();
std::unique_ptr<Canvas> boosterBackground();
std::unique_ptr<Canvas> targetSlot();
std::unique_ptr<Canvas> optionButton();

}  // namespace assetgen::saga
