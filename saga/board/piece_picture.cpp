/*
 * Builds frame names from the colour picture in the kind's table row, adding the suffix first and
 * the extension last.
 */
#include "saga/board/piece_picture.h"

#include "saga/board/piece_info.h"

namespace Buzzaria {

namespace {

constexpr std::string_view SICK = "_sick";
constexpr std::string_view BORDER = "_border";
constexpr std::string_view EXTENSION = ".png";

PieceName colorPicture(int kind) {
    // The colour is the array index, so DIAMOND_COLOR_PICTURES needs an entry for each colour the
    // table uses.
    return PieceName(DIAMOND_COLOR_PICTURES[static_cast<std::size_t>(pieceInfo(kind).color)]);
}

}  // namespace

PieceName pieceCellColorName(int kind, bool sick) {
    PieceName name = colorPicture(kind);
    if (sick) name.append(SICK);
    return name.append(EXTENSION);
}

PieceName pieceBorderName(int kind) {
    return colorPicture(kind).append(BORDER).append(EXTENSION);
}

}  // namespace Buzzaria
