/*
 * Checks how the integers of a level's cell list are read: which ground, flag and item a value
 * stands for, which board square a list position means, and which values count as built in. The
 * three are independent, so a value can decode well and still not be built in.
 */
#include "saga/board/cell_info.h"

#include <gtest/gtest.h>

#include "saga/board/diamond_type.h"

namespace {

using namespace Buzzaria;

struct DecodeCase {
    int value;
    CellInfo expected;
};

// In these rows positive values go in bands of a hundred, each starting at 1: (value - 1) / 100
// picks ground and flag, the remainder plus 1 is the item. So 325 is band 3, flagged grass, with
// item 25, while 200 still belongs to band 1 with item 100. Negatives are ground without an item,
// and those below -7 read as no cell.
const DecodeCase DECODE_CASES[] = {
    {-1, {CELL_NONE, false, ITEM_NONE}},
    {0, {CELL_NORMAL, false, ITEM_NONE}},
    {-2, {CELL_GRASS, false, ITEM_NONE}},
    {-3, {CELL_WATER, false, ITEM_NONE}},
    {-4, {CELL_GRASS, true, ITEM_NONE}},
    {-5, {CELL_WATER, true, ITEM_NONE}},
    {-6, {CELL_NORMAL, true, ITEM_NONE}},
    {-7, {CELL_SICK_GRASS, false, ITEM_NONE}},
    {-8, {CELL_NONE, false, ITEM_NONE}},
    {-1000, {CELL_NONE, false, ITEM_NONE}},
    {1, {CELL_NORMAL, false, ITEM_ANT}},
    {26, {CELL_NORMAL, false, ITEM_SPIDER}},
    {100, {CELL_NORMAL, false, 100}},
    {101, {CELL_NORMAL, true, ITEM_ANT}},
    {118, {CELL_NORMAL, true, ITEM_BEE_LARVAE}},
    {200, {CELL_NORMAL, true, 100}},
    {201, {CELL_GRASS, false, ITEM_ANT}},
    {211, {CELL_GRASS, false, ITEM_LOTUS}},
    {300, {CELL_GRASS, false, 100}},
    {325, {CELL_GRASS, true, ITEM_FROG}},
    {411, {CELL_WATER, false, ITEM_LOTUS}},
    {511, {CELL_WATER, true, ITEM_LOTUS}},
    {601, {CELL_NORMAL, false, ITEM_ANT}},
    {724, {CELL_NORMAL, true, ITEM_VENUS_FLYTRAP}},
    {825, {CELL_WATER, false, ITEM_FROG}},
    {901, {CELL_WATER, false, ITEM_ANT}},
    {1000, {CELL_WATER, false, 100}},
    {1001, {CELL_SICK_GRASS, false, ITEM_ANT}},
    {1011, {CELL_SICK_GRASS, false, ITEM_LOTUS}},
};

TEST(CellDecoding, EveryRowOfTheTable) {
    for (const DecodeCase& c : DECODE_CASES) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(decodeCellValue(c.value), c.expected);
    }
}

// Row 7 is the top, so entry = (7 - row) * 8 + column: entry 7 is the top right corner and entry
// 56 the bottom left.
TEST(CellDecoding, EntriesReadLikeAPageFromTheTopRow) {
    EXPECT_EQ(cellListRow(0), 7);
    EXPECT_EQ(cellListColumn(0), 0);
    EXPECT_EQ(cellListRow(7), 7);
    EXPECT_EQ(cellListColumn(7), 7);
    EXPECT_EQ(cellListRow(56), 0);
    EXPECT_EQ(cellListColumn(63), 7);
    for (int e = 0; e < 64; ++e) EXPECT_EQ(cellListEntry(cellListRow(e), cellListColumn(e)), e);
}

TEST(CellDecoding, BuiltInValuesAreTheListedOnes) {
    for (int v : {-7, -1,  0,   6,   11,  12,  15,  18,  19,  24,  25,
                  26, 101, 124, 211, 225, 325, 411, 425, 511, 1011}) {
        EXPECT_TRUE(isBuiltInCellValue(v)) << v;
    }
    // Several of these, such as 100, 201, 601 and 1001, decode to a proper cell above, so decoding
    // is no substitute for this test.
    for (int v : {-8, 7, 10, 13, 16, 20, 23, 27, 100, 125, 201, 212, 601, 1001, 1012}) {
        EXPECT_FALSE(isBuiltInCellValue(v)) << v;
    }
}

}  // namespace
