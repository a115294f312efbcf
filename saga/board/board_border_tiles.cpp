/*
 * Turns the cells around a grid corner into border pictures: cornerMask packs the four neighbours
 * into bits, and borderTilesForMask looks the mask up. A lone cell at (0, 0) gives corner (0, 0)
 * mask 2, hence tile 1 mirrored in x.
 */
#include "saga/board/board_border_tiles.h"

namespace Buzzaria {

namespace {

constexpr BorderTiles none() {
    return {{}, 0};
}
// The second slot is filler; loops over begin() and end() stop at the count and do not see it.
constexpr BorderTiles one(int tile, bool flipX, bool flipY) {
    return {{BorderTile{tile, flipX, flipY}, BorderTile{}}, 1};
}
constexpr BorderTiles two(BorderTile first, BorderTile second) {
    return {{first, second}, 2};
}

}  // namespace

BorderTiles borderTilesForMask(int mask) {
    // A diagonal pair gets the inner corners of the two three-cell masks lacking one of its
    // empty positions: 6 as 14 and 7, 9 as 13 and 11.
    switch (mask) {
        case 1:
            return one(1, false, false);
        case 2:
            return one(1, true, false);
        case 4:
            return one(1, false, true);
        case 8:
            return one(1, true, true);
        case 3:
            return one(3, false, false);
        case 12:
            return one(3, false, true);
        case 5:
            return one(5, false, false);
        case 10:
            return one(5, true, false);
        case 7:
            return one(7, false, false);
        case 11:
            return one(7, true, false);
        case 13:
            return one(7, false, true);
        case 14:
            return one(7, true, true);
        case 6:
            return two({7, true, true}, {7, false, false});
        case 9:
            return two({7, false, true}, {7, true, false});
        // Masks 0 and 15 land here as well: with no cell or four cells around it, a corner has no
        // border.
        default:
            return none();
    }
}

// Neighbours off the board count as empty, so corners on the rim, i or j = 0 or 8, need no special
// case.
int cornerMask(const CellGrid& cells, int i, int j) {
    int mask = 0;
    if (isCellAt(cells, i, j - 1)) mask |= CORNER_UPPER_LEFT;
    if (isCellAt(cells, i, j)) mask |= CORNER_UPPER_RIGHT;
    if (isCellAt(cells, i - 1, j - 1)) mask |= CORNER_LOWER_LEFT;
    if (isCellAt(cells, i - 1, j)) mask |= CORNER_LOWER_RIGHT;
    return mask;
}

}  // namespace Buzzaria
