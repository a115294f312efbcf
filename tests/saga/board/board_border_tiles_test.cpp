/*
 * Checks the two steps that turn a board's cells into border art: cornerMask packs the four cells
 * around a grid corner into a four-bit number, and borderTilesForMask turns that number into at
 * most two tiles with their mirror flags. The first test walks a table of all sixteen masks, the
 * second sets cells by hand and reads corners from them.
 */
#include "saga/board/board_border_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Buzzaria::BorderTile;

// A tile is a number, a left-right flag and a top-bottom flag: mask 2 is mask 1 with the first
// flag set, mask 4 with the second.
struct MaskCase {
    int mask;
    std::vector<BorderTile> tiles;
};

// Bits: 1 upper-left, 2 upper-right, 4 lower-left, 8 lower-right.
const MaskCase MASK_CASES[] = {
    {0, {}},
    {1, {{1, false, false}}},
    {2, {{1, true, false}}},
    {3, {{3, false, false}}},
    {4, {{1, false, true}}},
    {5, {{5, false, false}}},
    {6, {{7, true, true}, {7, false, false}}},
    {7, {{7, false, false}}},
    {8, {{1, true, true}}},
    {9, {{7, false, true}, {7, true, false}}},
    {10, {{5, true, false}}},
    {11, {{7, true, false}}},
    {12, {{3, false, true}}},
    {13, {{7, false, true}}},
    {14, {{7, true, true}}},
    {15, {}},
};

TEST(BorderTiles, EveryCornerMaskHasItsTilesAndMirroring) {
    for (const MaskCase& c : MASK_CASES) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        const Buzzaria::BorderTiles tiles = Buzzaria::borderTilesForMask(c.mask);
        // Compares order as well as content, which matters for the diagonal masks 6 and 9 with
        // their two tiles.
        EXPECT_EQ(std::vector<BorderTile>(tiles.begin(), tiles.end()), c.tiles);
    }
    for (int mask : {-1, 16, 255}) EXPECT_EQ(Buzzaria::borderTilesForMask(mask).count, 0u) << mask;
}

TEST(BorderTiles, CornerMaskReadsTheFourCellsAroundACorner) {
    Buzzaria::CellGrid cells = Buzzaria::emptyCellGrid();
    cells[0][0] = Buzzaria::CELL_NORMAL;  // row 0, column 0
    cells[1][1] = Buzzaria::CELL_WATER;   // row 1, column 1
    // Corner (1, 1) lies between the two cells: lower-left and upper-right.
    EXPECT_EQ(Buzzaria::cornerMask(cells, 1, 1), 4 | 2);
    // The board's outer corners see one cell, or none beyond the edge.
    EXPECT_EQ(Buzzaria::cornerMask(cells, 0, 0), 2);
    // Cell (0, 0) is the upper-left neighbour of corner (0, 1), hence bit 1.
    EXPECT_EQ(Buzzaria::cornerMask(cells, 0, 1), 1);
    EXPECT_EQ(Buzzaria::cornerMask(cells, 2, 2), 4);
    EXPECT_EQ(Buzzaria::cornerMask(cells, 8, 8), 0);
    EXPECT_EQ(Buzzaria::cornerMask(cells, 5, 5), 0);
}

}  // namespace
