/*
 * Checks the built-in level tables and the LevelInfo record made from them. LevelData is static
 * and answers by level number, 1 to 127, with empty lists or 0 outside that range.
 * LevelInfo::create copies one level's tables into an object whose move count then changes during
 * play, while the tables stay as they are. Some tests compare whole tables of single levels,
 * others sweep over all levels for a rule that has to hold in each.
 */
#include "saga/board/level_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/headless_driver.h"
#include "saga/board/cell_info.h"
#include "saga/board/diamond_type.h"
#include "saga/board/level_info.h"

namespace {

using namespace Buzzaria;

// Entry (row, column) of a level's cell list.
int cellAt(const std::vector<int>& cells, int row, int column) {
    // Rows count from the bottom, so row 7 is the first line of the list. The index is not
    // checked: row and column must be 0 to 7 and the list must have its 64 entries.
    return cells[static_cast<std::size_t>(cellListEntry(row, column))];
}

// Builds a full target list from the kinds that matter. Kinds start at 1 and slots at 0, so
// {ITEM_SNAIL, 8} puts 8 into slot 3, and a kind named twice keeps its last count.
std::vector<int> targetsOf(std::initializer_list<std::pair<int, int>> kinds) {
    std::vector<int> list(26, 0);
    for (const auto& [kind, count] : kinds) list[static_cast<std::size_t>(kind - 1)] = count;
    return list;
}

TEST(LevelData, OutsideTheLevelsEveryListIsEmpty) {
    EXPECT_EQ(LevelData::totalMap(), 127);
    EXPECT_EQ(LevelData::getTotalMap(), 127);
    // The values just outside both ends, and a negative one that would be a bad index if it were
    // used directly.
    for (int level : {-1, 0, 128}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(LevelData::getMapConfig(level).empty());
        EXPECT_TRUE(LevelData::getSpawnPercent(level).empty());
        EXPECT_TRUE(LevelData::getListTarget(level).empty());
        EXPECT_TRUE(LevelData::getListInitItemWithRandomPos(level).empty());
        EXPECT_TRUE(LevelData::getListSupportItem(level).empty());
        EXPECT_TRUE(LevelData::getListSupportItemEnergy(level).empty());
        EXPECT_TRUE(LevelData::getListStarPercent(level).empty());
        EXPECT_EQ(LevelData::getTotalMove(level), 0);
        EXPECT_EQ(LevelData::getPlayType(level), 0);
    }
    // The first and last valid levels, to show that the range includes both ends.
    for (int level : {1, 127}) {
        EXPECT_EQ(LevelData::getMapConfig(level).size(), 64u);
        EXPECT_EQ(LevelData::getSpawnPercent(level).size(), 36u);
        EXPECT_EQ(LevelData::getListTarget(level).size(), 26u);
        EXPECT_EQ(LevelData::getListInitItemWithRandomPos(level).size(), 36u);
        EXPECT_EQ(LevelData::getListSupportItem(level).size(), 7u);
        EXPECT_EQ(LevelData::getListSupportItemEnergy(level).size(), 7u);
        EXPECT_EQ(LevelData::getListStarPercent(level).size(), 3u);
    }
}

TEST(LevelData, LevelOneIsExactlyTheFirstLesson) {
    // Stands for -1, a square without a cell, so that the playable 6x6 area shows in the table
    // below.
    const int O = -1;
    const std::vector<int> cells = {
        O, O, O, O, O, O, O, O,  //
        O, 3, 1, 3, 2, 1, 2, O,  //
        O, 4, 3, 3, 4, 4, 3, O,  //
        O, 4, 3, 4, 3, 2, 1, O,  //
        O, 2, 2, 4, 1, 1, 2, O,  //
        O, 4, 3, 3, 4, 2, 1, O,  //
        O, 4, 4, 2, 2, 4, 4, O,  //
        O, O, O, O, O, O, O, O,
    };
    std::vector<int> spawn(36, 0);
    // The values rise to 100 rather than adding up to it: 25, 50, 75, 100 are four equal steps of
    // 25. Unused slots stay 0.
    spawn[0] = 25, spawn[1] = 50, spawn[2] = 75, spawn[3] = 100;
    EXPECT_EQ(LevelData::getMapConfig(1), cells);
    EXPECT_EQ(LevelData::getSpawnPercent(1), spawn);
    EXPECT_EQ(LevelData::getListTarget(1), targetsOf({{ITEM_SNAIL, 8}}));
    EXPECT_EQ(LevelData::getListStarPercent(1), (std::vector<int>{40, 80, 100}));
    EXPECT_EQ(LevelData::getPlayType(1), 2);
    EXPECT_EQ(LevelData::getTotalMove(1), 3);
}

TEST(LevelData, LevelThreeTeachesSpidersOnAnIrregularBoard) {
    std::vector<int> spawn(36, 0);
    // The steps are uneven here: 15, 16, 26, 16 and finally 27 for slot 25. The slots between 3
    // and 25 stay 0 even though the values around them rise.
    spawn[0] = 15, spawn[1] = 31, spawn[2] = 57, spawn[3] = 73, spawn[25] = 100;
    EXPECT_EQ(LevelData::getSpawnPercent(3), spawn);
    EXPECT_EQ(LevelData::getListTarget(3), targetsOf({{ITEM_FIREFLY, 15}, {ITEM_SPIDER, 10}}));
    EXPECT_EQ(LevelData::getListStarPercent(3), (std::vector<int>{40, 80, 110}));
    EXPECT_EQ(LevelData::getPlayType(3), 2);
    EXPECT_EQ(LevelData::getTotalMove(3), 5);
    const std::vector<int> cells = LevelData::getMapConfig(3);
    int spiders = 0, holes = 0;
    for (int v : cells) {
        // The comparison yields 0 or 1, so each sum counts matching cells.
        spiders += v == ITEM_SPIDER;
        holes += v == -1;
    }
    // Lower bounds only, so the layout can change as long as the board keeps some spiders and some
    // holes.
    EXPECT_GE(spiders, 5);
    EXPECT_GT(holes, 0);
}

TEST(LevelData, PlayTypeTwoOnlyForTheFirstFourLevels) {
    for (int level = 1; level <= 127; ++level) {
        EXPECT_EQ(LevelData::getPlayType(level), level <= 4 ? 2 : 0) << level;
    }
}

TEST(LevelData, MoveLimitsOfTheFirstTwentyLevels) {
    // Indexed by level - 1, so the first entry belongs to level 1.
    const int limits[20] = {3, 4, 5, 8, 8, 9, 13, 18, 10, 12, 8, 12, 8, 10, 9, 6, 18, 20, 25, 25};
    for (int level = 1; level <= 20; ++level) {
        EXPECT_EQ(LevelData::getTotalMove(level), limits[level - 1]) << level;
    }
}

TEST(LevelData, BoostersEnergiesAndDefaultStars) {
    const std::vector<int> energies = {1200, 700, 1200, 300, 1000, 1500, 300};
    for (int level = 1; level <= 127; ++level) {
        SCOPED_TRACE(level);
        // Starts at zero for each level, so the test also proves that no other level has a booster
        // and that slots 3 and 6 are unused throughout.
        std::vector<int> boosters(7, 0);
        if (level == 6) boosters[1] = 1;
        if (level == 11) boosters[4] = 1;
        if (level == 23) boosters[0] = 1;
        if (level == 36) boosters[2] = 1;
        if (level == 65) boosters[5] = 1;
        EXPECT_EQ(LevelData::getListSupportItem(level), boosters);
        EXPECT_EQ(LevelData::getListSupportItemEnergy(level), energies);
        EXPECT_EQ(LevelData::getListInitItemWithRandomPos(level), std::vector<int>(36, 0));
        const bool defaults = level == 32 || level == 39 || level == 97;
        const std::vector<int> stars = LevelData::getListStarPercent(level);
        // Compares two booleans, so it fails both when one of these three levels has star values
        // and when another level has none.
        EXPECT_EQ(stars == std::vector<int>(3, 0), defaults);
    }
}

// Column 0 is sick grass and column 6 plain grass over the full height. Column 3 has lotuses on
// both grounds: 1011 is item 11 on sick grass, 211 the same item on grass.
TEST(LevelData, LevelEightyTwoSplitsSickAndHealingGrass) {
    EXPECT_EQ(LevelData::getTotalMove(82), 18);
    EXPECT_EQ(
        LevelData::getListTarget(82),
        targetsOf(
            {{ITEM_DRAGONFLY, 40}, {ITEM_LADYBUG, 80}, {ITEM_HONEY_DROP, 40}, {ITEM_LOTUS, 4}}));
    const std::vector<int> cells = LevelData::getMapConfig(82);
    int sickLotus = 0, grassLotus = 0;
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(cellAt(cells, row, 0), -7);
        EXPECT_EQ(cellAt(cells, row, 6), -2);
        sickLotus += cellAt(cells, row, 3) == 1011;
        grassLotus += cellAt(cells, row, 3) == 211;
    }
    EXPECT_GT(sickLotus, 0);
    EXPECT_GT(grassLotus, 0);
}

// Row 4 lies above row 3 because rows count from the bottom: the frogs are in list entries 24 and
// 31, the fly traps in 32 and 39.
TEST(LevelData, LevelOneTwentyFourPutsFrogsAboveFlyTraps) {
    EXPECT_EQ(LevelData::getTotalMove(124), 22);
    const std::vector<int> cells = LevelData::getMapConfig(124);
    EXPECT_EQ(cellAt(cells, 4, 0), ITEM_FROG);
    EXPECT_EQ(cellAt(cells, 4, 7), ITEM_FROG);
    EXPECT_EQ(cellAt(cells, 3, 0), ITEM_VENUS_FLYTRAP);
    EXPECT_EQ(cellAt(cells, 3, 7), ITEM_VENUS_FLYTRAP);
    for (int column = 1; column < 7; ++column) {
        EXPECT_EQ(cellAt(cells, 4, column), -7);
        EXPECT_EQ(cellAt(cells, 3, column), -7);
    }
    // The bottom left and top right corners, entries 56 and 7.
    EXPECT_EQ(cellAt(cells, 0, 0), -2);
    EXPECT_EQ(cellAt(cells, 7, 7), -2);
}

TEST(LevelData, TheLastLevelHidesBeeLarvaeAndPupaeUnderNets) {
    EXPECT_EQ(LevelData::getTotalMove(127), 19);
    EXPECT_EQ(
        LevelData::getListTarget(127),
        targetsOf({{ITEM_FIREFLY, 90}, {ITEM_SNAIL, 90}, {ITEM_LADYBUG, 90}, {ITEM_BEE_QUEEN, 2}}));
    const std::vector<int> cells = LevelData::getMapConfig(127);
    for (int row = 0; row < 8; ++row) {
        for (int column : {0, 7}) {
            const int v = cellAt(cells, row, column);
            // Both outer columns hold nothing but these two values, items 18 and 19 in the flagged
            // band that starts at 101.
            EXPECT_TRUE(v == 118 || v == 119) << row << ", " << column;
        }
    }
}

class LevelInfoTest : public ::testing::Test {
protected:
    // Collects the log lines that the refusal test counts.
    engine::testing::HeadlessDriver driver;
};

TEST_F(LevelInfoTest, OutOfRangeLevelsGiveNoRecord) {
    for (int level : {-3, 0, 128}) {
        EXPECT_EQ(LevelInfo::create(level), nullptr) << level;
    }
    // One line for each refused level, so a failed create is logged once and not silently dropped.
    EXPECT_EQ(driver.countLogLines("LevelInfo::create"), 3u);
    EXPECT_TRUE(driver.hasLogLine("LevelInfo::create 128: no such level"));
}

TEST_F(LevelInfoTest, CopiesTheTablesOfItsLevel) {
    // Both ends of the range and one level between them.
    for (int level : {1, 64, 127}) {
        LevelInfo* info = LevelInfo::create(level);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getLevel(), level);
        EXPECT_EQ(info->getPlayType(), LevelData::getPlayType(level));
        EXPECT_EQ(info->getTotalMove(), LevelData::getTotalMove(level));
        EXPECT_EQ(info->getListTarget(), LevelData::getListTarget(level));
        EXPECT_EQ(info->getListPercentSpawn(), LevelData::getSpawnPercent(level));
        EXPECT_EQ(info->getListCellInfo(), LevelData::getMapConfig(level));
        EXPECT_EQ(info->getListInitItemWithRandomPos(),
                  LevelData::getListInitItemWithRandomPos(level));
        EXPECT_EQ(info->getListSupportItem(), LevelData::getListSupportItem(level));
        EXPECT_EQ(info->getListSupportItemEnergy(), LevelData::getListSupportItemEnergy(level));
        EXPECT_EQ(info->getListStarPercent(), LevelData::getListStarPercent(level));
    }
}

// Changes the returned lists and reads them again. If a getter handed out shared data, slot 3, the
// snail target of 8, would read 99 and the cell list would be empty.
TEST_F(LevelInfoTest, GettersHandOutCopies) {
    LevelInfo* info = LevelInfo::create(1);
    ASSERT_NE(info, nullptr);
    std::vector<int> targets = info->getListTarget();
    targets[3] = 99;
    std::vector<int> cells = info->getListCellInfo();
    cells.clear();
    EXPECT_EQ(info->getListTarget()[3], 8);
    EXPECT_EQ(info->getListCellInfo().size(), 64u);
}

// Level 1 starts with 3 moves: three steps down give 0, a bonus of 5 gives 5, and six more steps
// give -1. The count may go below zero, so callers can't rely on it stopping at 0.
TEST_F(LevelInfoTest, MovesGoDownUnclampedAndBonusMovesAddUp) {
    LevelInfo* info = LevelInfo::create(1);
    ASSERT_NE(info, nullptr);
    for (int i = 0; i < 3; ++i) info->descreaseTotalMove();
    EXPECT_EQ(info->getTotalMove(), 0);
    info->increaseBonusMove(5);
    EXPECT_EQ(info->getTotalMove(), 5);
    for (int i = 0; i < 6; ++i) info->descreaseTotalMove();
    EXPECT_EQ(info->getTotalMove(), -1);
    // The record counts on its own copy, so a later create for this level starts from 3 again.
    EXPECT_EQ(LevelData::getTotalMove(1), 3);
}

}  // namespace
