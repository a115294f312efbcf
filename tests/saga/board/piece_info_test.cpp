/*
 * Checks the table of piece properties and its tie to the skeleton table. Selected kinds are
 * compared with written-out rows, values outside the kinds must fall back to the empty row, and
 * rows with a skeleton must agree with the skeleton table on stem and scale. A change of stem or
 * scale therefore has to be made in both tables.
 */
#include "saga/board/piece_info.h"

#include <gtest/gtest.h>

#include "saga/board/skeleton_table.h"

namespace {

using namespace Buzzaria;

TEST(PieceInfo, RowsCarryTheirKindsProperties) {
    struct Case {
        int kind;
        std::string_view stem;
        std::string_view prefix;
        int idleVariants;
        DIAMOND_COLOR color;
        float scale;
    };
    // Stems are lookup keys, so they are spelled here just as the tables spell them, as in
    // item_scoprion. The idle count is the row's plain number and can differ from what
    // animationVariantCount answers: the lotus row says 3, but a grown lotus draws from 2.
    const Case cases[] = {
        {ITEM_NONE, "", "", 0, DIAMOND_COLOR_BLUE, 0.18f},
        {ITEM_ANT, "item_ant", "", 3, DIAMOND_COLOR_RED, 0.2f},
        {ITEM_SCORPION, "item_scoprion", "", 3, DIAMOND_COLOR_VIOLET, 0.18f},
        {ITEM_WORM, "item_worm", "", 3, DIAMOND_COLOR_GREEN, 0.19f},
        {ITEM_MAGIC, "item_magic", "", 3, DIAMOND_COLOR_RAINBOW, 0.18f},
        {ITEM_LOTUS, "item_lotus", "", 3, DIAMOND_COLOR_GRAY, 0.28f},
        {ITEM_ANT_QUEEN, "item_ant_evolution", "", 0, DIAMOND_COLOR_RED, 0.18f},
        {ITEM_BEE_LARVAE, "item_bee_evolution", "bee_lavae_", 0, DIAMOND_COLOR_YELLOW, 0.18f},
        {ITEM_DRAGONFLY_NYMPH, "item_dragronfly_evolution", "dragonfly_nympth_", 0,
         DIAMOND_COLOR_BLUE, 0.18f},
        {ITEM_VENUS_FLYTRAP, "item_venus_flytrap", "", 0, DIAMOND_COLOR_GRAY, 0.21f},
        {ITEM_FROG, "item_frog", "", 2, DIAMOND_COLOR_GRAY, 0.26f},
        {ITEM_SPIDER, "item_spider", "", 3, DIAMOND_COLOR_VIOLET, 0.22f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const PieceInfo& row = pieceInfo(c.kind);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.skeletonStem, c.stem);
        EXPECT_EQ(row.hasSkeleton, c.kind != ITEM_NONE);
        EXPECT_EQ(row.animationPrefix, c.prefix);
        EXPECT_EQ(row.idleVariants, c.idleVariants);
        EXPECT_EQ(row.color, c.color);
        EXPECT_FLOAT_EQ(row.skeletonScale, c.scale);
    }
}

TEST(PieceInfo, ValuesOutsideTheKindsReadTheEmptyRow) {
    // 27 is the first value past the last kind. 54 is the code of a sick snail, so a code has to
    // be decoded before it is used as a kind.
    for (int value : {-50, -1, 27, 54, 1500}) {
        SCOPED_TRACE(value);
        // Comparing addresses proves that the very same row is returned, not a copy with equal
        // values.
        EXPECT_EQ(&pieceInfo(value), &pieceInfo(ITEM_NONE));
        EXPECT_FALSE(pieceInfo(value).hasSkeleton);
    }
}

TEST(PieceInfo, EveryPieceSkeletonIsAPieceStemOfTheSkeletonTableAtTheSameScale) {
    for (const PieceInfo& row : pieceInfoTable()) {
        SCOPED_TRACE(row.kind);
        if (!row.hasSkeleton) {
            EXPECT_TRUE(row.skeletonStem.empty());
            continue;
        }
        const SkeletonStem* stem = findSkeletonStem(row.skeletonStem);
        ASSERT_NE(stem, nullptr) << row.skeletonStem;
        EXPECT_EQ(stem->cover, SkeletonCover::Creature);
        EXPECT_TRUE(stem->timesImageScale);
        EXPECT_FLOAT_EQ(stem->loadScale, row.skeletonScale);
    }
}

}  // namespace
