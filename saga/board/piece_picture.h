#pragma once
// The sprite frames of a piece: its still picture and its destroy border, by kind colour.
#include "saga/board/piece_name.h"

namespace Buzzaria {

// "cell_red.png", or "cell_red_sick.png" for a sick piece; a value outside 0..26 shows the
// ITEM_NONE colour.
PieceName pieceCellColorName(int kind, bool sick);
// "cell_red_border.png".
PieceName pieceBorderName(int kind);

}  // namespace Buzzaria
