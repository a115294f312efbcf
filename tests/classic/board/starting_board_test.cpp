/*
 * Boards are dropped from an empty list, a full saved grid or a short list of specials, then read
 * back cell by cell. startDropDiamonds fills the cells at once and places the gems above the
 * board, so contents can be checked before a frame runs. Landing and the finishIniting call need
 * stepped frames of 1/60 s, on which the timing checks depend.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"

using namespace Corundex;
using boardtest::BoardStage;

namespace {

// Each gem is passed on without a null check, so this is meant for boards with all 64 cells
// filled.
bool hasLine(const DiamondBatch& board) {
    for (int index = 0; index < 64; ++index)
        if (!board.getListDestroy(board.getDiamondAtPosition(index)).empty()) return true;
    return false;
}

// Colour 0 stands for any colour, which cannot clash with a gem because valid colours run from 1
// to 7.
int countSpecial(const DiamondBatch& board, int special, int colour = 0) {
    int n = 0;
    for (int index = 0; index < 64; ++index) {
        DiamondSprite* gem = board.getDiamondAtPosition(index);
        if (gem && gem->getSpecialType() == special &&
            (colour == 0 || gem->getDiamondId() == colour))
            ++n;
    }
    return n;
}

}  // namespace

TEST(StartingBoard, ANewBoardHasNoLineAndLandsRowByRowBeforeFinishInitMap) {
    for (std::uint32_t seed : {1u, 2u, 3u, 17u, 2024u}) {
        SCOPED_TRACE(seed);
        BoardStage stage(seed);
        stage.board->startDropDiamonds(std::vector<DiamondData>{});
        EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
        for (int index = 0; index < 64; ++index)
            ASSERT_NE(stage.board->getDiamondAtPosition(index), nullptr);
        EXPECT_FALSE(hasLine(*stage.board));
        // Every gem starts eight rows above its cell.
        EXPECT_EQ(stage.at(0, 3)->getPosition(), stage.board->caculateDiamondPosition(8, 3));
        EXPECT_EQ(stage.at(7, 3)->getPosition(), stage.board->caculateDiamondPosition(15, 3));

        // Row r lands after 1.36 + 0.03 r seconds: row 0 at frame 82 (1.3667 s), row 7 at 1.57 s.
        stage.driver.steps(81);
        // 81 frames are 1.35 s, just short of row 0's 1.36 s, and the next frame passes it.
        EXPECT_NE(stage.at(0, 3)->getPosition(), stage.board->caculateDiamondPosition(0, 3));
        stage.driver.step();
        EXPECT_EQ(stage.at(0, 3)->getPosition(), stage.board->caculateDiamondPosition(0, 3));
        EXPECT_NE(stage.at(7, 3)->getPosition(), stage.board->caculateDiamondPosition(7, 3));
        stage.driver.steps(13);  // 1.5833 s
        EXPECT_EQ(stage.at(7, 3)->getPosition(), stage.board->caculateDiamondPosition(7, 3));
        EXPECT_EQ(stage.delegate.count("finishIniting"), 0u);

        // Frames 104 and 106 bracket the finishIniting call, so it comes a little after the last
        // row has landed, not together with it.
        stage.driver.steps(9);  // 1.7333 s
        EXPECT_EQ(stage.delegate.count("finishIniting"), 0u);
        stage.driver.steps(2);  // 1.7667 s
        EXPECT_EQ(stage.delegate.count("finishIniting"), 1u);
        EXPECT_EQ(DiamondBatch::_saveListDiamondValue.size(), 64u)
            << "the landed board is snapshotted";
        stage.driver.advance(3);
        EXPECT_EQ(stage.delegate.count("finishIniting"), 1u);
    }
}

TEST(StartingBoard, AFullSavedBoardIsRestoredCellByCellEvenWithLines) {
    BoardStage stage;
    const std::vector<std::string> grid = {
        "1 1 1 2 3h 4 5 6",   //
        "2 3 4 5 6 7 1 2",    //
        "3f 4 5 6 7 1 2 3",   //
        "4 5 6s 7 1 2 3 4",   //
        "5 6 7 1n 2 3 4 5",   //
        "6 7 1 2 3 4c 5 6",   //
        "7 1 2 3 4 5 6x4 7",  //
        "1 2 3 4 5 6 7 1x6",
    };
    // The first string is the top row, row 7, so the cube 3h is found at (7, 4). That row begins
    // with 1 1 1, a line that a new board must not have but a restored one keeps.
    stage.start(grid);
    EXPECT_EQ(stage.grid(), grid);
    EXPECT_EQ(stage.at(7, 4)->getActionByTag(DiamondSprite::HYPER_CUBE_ANIMATION_TAG) != nullptr,
              true);
    // Decorations were asked for once per special when the board had landed.
    BoardStage second;
    // The grid is dropped without start() here, so the decoration calls made on landing are still
    // in the record. finishIniting has to come after them.
    second.board->startDropDiamonds(boardtest::parseGrid(grid));
    second.driver.advance(DiamondBatch::LANDING_TIME + 0.05);
    EXPECT_EQ(second.delegate.count("setFlameGemEffect"), 1u);
    EXPECT_EQ(second.delegate.count("playHyperCupEffect"), 1u);
    EXPECT_EQ(second.delegate.count("playStarGemEffect"), 1u);
    EXPECT_EQ(second.delegate.count("playSuperNovaEffect"), 1u);
    ASSERT_FALSE(second.delegate.calls.empty());
    EXPECT_EQ(second.delegate.calls.back(), "finishIniting");
}

TEST(StartingBoard, SavedSpecialsAreScatteredWhereTheyMakeNoLine) {
    for (std::uint32_t seed : {5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        BoardStage stage(seed);
        // An entry is colour, then special type: {2, 2} is a flame gem of colour 2, {5, 3} a hyper
        // cube of colour 5. Colours 0 and 11 are outside the valid range.
        std::vector<DiamondData> specials = {{2, 2}, {2, 2}, {2, 2}, {5, 3}, {4, 4},
                                             {6, 5}, {3, 4}, {0, 2}, {11, 5}};
        stage.board->startDropDiamonds(specials);
        EXPECT_FALSE(hasLine(*stage.board));
        // At least 3 and not exactly 3, because the flame gem given with colour 0 may also become
        // colour 2. The total of flame gems is 4 either way.
        EXPECT_GE(countSpecial(*stage.board, FLAME_GEM, 2), 3);
        EXPECT_EQ(countSpecial(*stage.board, HYPER_CUBE, 5), 1);
        EXPECT_EQ(countSpecial(*stage.board, STAR_GEM), 2);
        EXPECT_EQ(countSpecial(*stage.board, SUPER_NOVA), 2);
        EXPECT_EQ(countSpecial(*stage.board, FLAME_GEM), 4)
            << "a colour outside 1..7 is replaced, not dropped";
        for (int index = 0; index < 64; ++index)
            EXPECT_TRUE(
                isValidDiamondColor(stage.board->getDiamondAtPosition(index)->getDiamondId()));
        EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    }
}

TEST(StartingBoard, SpecialsThatFitNowhereBecomeOrdinaryGemsInsteadOfLoopingForever) {
    BoardStage stage(3);
    // 63 flame gems of one colour cannot all stand without three in a line.
    std::vector<DiamondData> flames(63, DiamondData(1, 2));
    // The log is cleared so that the count below belongs to this drop alone. Each flame gem
    // without a cell logs one line: 40 placed would mean 23 lines.
    stage.driver.clearLog();
    stage.board->startDropDiamonds(flames);
    EXPECT_FALSE(hasLine(*stage.board));
    int placed = countSpecial(*stage.board, FLAME_GEM, 1);
    EXPECT_GT(placed, 20);
    EXPECT_LT(placed, 63);
    EXPECT_EQ(stage.driver.countLogLines("DiamondBatch::initMapping no cell"),
              static_cast<std::size_t>(63 - placed));
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    stage.driver.advance(DiamondBatch::LANDING_TIME + 0.05);
    EXPECT_EQ(stage.delegate.count("finishIniting"), 1u);
}
