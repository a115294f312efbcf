#pragma once
// The board's border rule, for tests that lay the generated tiles as the board does: at each
// cell corner the four positions around it make a mask (upper left 1, upper right 2, lower
// left 4, lower right 8); each mask gets tiles "Tile_<n>" with their mirroring, centred on the
// corner point.
#include <vector>

namespace assetgen_test {

struct BorderPiece {
    int tile;
    bool flipX, flipY;
};

inline std::vector<BorderPiece> borderPiecesForMask(int mask) {
    switch (mask) {
        case 1:
            return {{1, false, false}};
        case 2:
            return {{1, true, false}};
        case 4:
            return {{1, false, true}};
        case 8:
            return {{1, true, true}};
        case 3:
            return {{3, false, false}};
        case 12:
            return {{3, false, true}};
        case 5:
            return {{5, false, false}};
        case 10:
            return {{5, true, false}};
        case 7:
            return {{7, false, false}};
        case 11:
            return {{7, true, false}};
        case 13:
            return {{7, false, true}};
        case 14:
            return {{7, true, true}};
        // Two diagonal cells: the inner corners of both empty quadrants.
        case 6:
            return {{7, true, true}, {7, false, false}};
        case 9:
            return {{7, false, true}, {7, true, false}};
        default:
            return {};
    }
}

// The mask of corner (i, j), the corner below-left of position (row i, column j), over an
// 8 x 8 board whose `isCell(row, column)` answers for positions on the board.
template <typename IsCell>
int cornerMask(int i, int j, const IsCell& isCell) {
    auto at = [&](int row, int column) {
        return row >= 0 && row < 8 && column >= 0 && column < 8 && isCell(row, column) ? 1 : 0;
    };
    return at(i, j - 1) * 1 + at(i, j) * 2 + at(i - 1, j - 1) * 4 + at(i - 1, j) * 8;
}

}  // namespace assetgen_test
