/*
 * Tests the board's model: the gem pool, cell geometry, swaps, gem states, the search for a
 * possible move and the saved snapshot. Gems are taken from the pool into a sprite batch and given
 * back by hiding and detaching them, and many checks follow that path. Boards are written as eight
 * strings with the top row first, so string 7 is row 0, while cell indices count from row 0
 * upwards as row * 8 + column.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "engine/graphics/sprite_batch_node.h"

using namespace Corundex;
using boardtest::BoardStage;

namespace {

const std::vector<std::string>& STILL_BOARD = boardtest::stillBoard();

}  // namespace

TEST(DiamondBatchModel, StartsWithAPoolOf200HiddenGemsAndPlaysThemThroughOneBatch) {
    BoardStage stage;
    ASSERT_EQ(stage.board->getPoolSize(), 200u);
    // Free gems wait off the batch; a gem in play is one of its children.
    EXPECT_EQ(stage.board->getSpriteBatch()->getChildrenCount(), 0u);
    for (std::size_t i = 0; i < stage.board->getPoolSize(); ++i) {
        EXPECT_FALSE(stage.board->getPoolDiamond(i)->isVisible());
        EXPECT_EQ(stage.board->getPoolDiamond(i)->getParent(), nullptr);
    }
    for (int index = 0; index < 64; ++index)
        EXPECT_EQ(stage.board->getDiamondAtPosition(index), nullptr);
    EXPECT_FALSE(DiamondBatch::_isLevelUp);
    EXPECT_TRUE(DiamondBatch::_saveListDiamondValue.isArray());
    EXPECT_EQ(stage.board->getTouchCellSize(), 40);
    EXPECT_EQ(CommonConstant::CELL_WIDTH, 40);
}

TEST(DiamondBatchModel, CellCentresAndTouchCells) {
    BoardStage stage;
    // Arguments are row, then column, while the result is x, then y: row 2, column 5 gives x = 5 *
    // 40 + 20 = 220 and y = 2 * 40 + 20 = 100. Index 21 is the same cell, 2 * 8 + 5.
    EXPECT_EQ(stage.board->caculateDiamondPosition(0, 0), engine::Vec2(20, 20));
    EXPECT_EQ(stage.board->caculateDiamondPosition(2, 5), engine::Vec2(220, 100));
    EXPECT_EQ(stage.board->caculateDiamondPosition(21), engine::Vec2(220, 100));
    // The start position of column 3 has y = 340, the centre of a row 8 that lies just above the
    // board.
    EXPECT_EQ(stage.board->caculateInitDiamondPosition(3), engine::Vec2(140, 340));

    struct Touch {
        engine::Vec2 point;
        int index;
    };
    // An inner border belongs to the lower cell on both axes, so (40, 40) is cell 0 and (40,
    // 40.01) is cell 8. The outer edges 0 and 320 still count as inside; anything beyond them
    // gives -1.
    const Touch touches[] = {
        // x = 120 is the border between columns 2 and 3: it belongs to column 2.
        {{0, 0}, 0},       {{80, 10}, 1},     {{80.01f, 10}, 2},  {{120, 0}, 2},
        {{120.01f, 0}, 3}, {{319, 319}, 63},  {{320, 320}, 63},   {{40, 40}, 0},
        {{40, 40.01f}, 8}, {{-0.01f, 5}, -1}, {{5, 320.01f}, -1}, {{320.01f, 5}, -1},
        {{100, -3}, -1},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(testing::Message() << t.point.x << ", " << t.point.y);
        EXPECT_EQ(stage.board->getDiamondPositionOnTouch(t.point), t.index);
    }
    stage.start(STILL_BOARD);
    EXPECT_EQ(stage.board->getSpriteBatch()->getChildrenCount(), 64u);
    EXPECT_EQ(stage.board->getDiamondAtPosition(-1), nullptr);
    EXPECT_EQ(stage.board->getDiamondAtPosition(64), nullptr);
    EXPECT_EQ(stage.board->getDiamondSpriteOnTouch({120, 10}), stage.at(0, 2));
    EXPECT_EQ(stage.board->getDiamondSpriteOnTouch({400, 10}), nullptr);
}

TEST(DiamondBatchModel, ThePoolIsReadAsARingAndGrowsInsteadOfLoopingForever) {
    BoardStage stage;
    DiamondBatch* board = stage.board;
    // Taking a gem puts it in play at once, so 200 calls return the whole pool in order and leave
    // none free.
    for (std::size_t i = 0; i < 200; ++i)
        EXPECT_EQ(board->getNextDiamond(), board->getPoolDiamond(i));
    // Two gems come back (hidden, off the batch): the cursor wraps from 199 to 0 and skips
    // the gems still in play.
    for (std::size_t i : {0u, 5u}) {
        // Both steps are needed to copy the state of a free gem: hidden, and without a parent in
        // the batch.
        board->getPoolDiamond(i)->setVisible(false);
        board->getPoolDiamond(i)->removeFromParent();
    }
    EXPECT_EQ(board->getNextDiamond(), board->getPoolDiamond(0));
    EXPECT_EQ(board->getNextDiamond(), board->getPoolDiamond(5));
    EXPECT_EQ(board->getPoolSize(), 200u);

    // A full ring without a free gem adds one instead of looping forever.
    stage.driver.clearLog();
    // The new gem is appended at index 200 and is already in play, as its parent shows. The log
    // was cleared just before, so the single line counted below belongs to this growth.
    DiamondSprite* extra = board->getNextDiamond();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(board->getPoolSize(), 201u);
    EXPECT_EQ(extra, board->getPoolDiamond(200));
    EXPECT_EQ(extra->getParent(), board->getSpriteBatch());
    EXPECT_EQ(stage.driver.countLogLines("DiamondBatch::getNextDiamond"), 1u);
}

TEST(DiamondBatchModel, EveryGemCanGoBackToThePoolAtOnce) {
    BoardStage stage;
    auto effects = stage.attachEffects();
    stage.delegate.effects = &effects;
    // The flame gem "3f" brings a fire node that hangs on the board itself, not in the batch, so
    // emptying the batch alone would leave it behind.
    stage.start(boardtest::paintBoard({{2, 2, "3f"}, {5, 5, "1h"}}));
    stage.board->setSelectedDiamond(stage.at(1, 1));
    engine::Node* fire = stage.at(2, 2)->getFlameGemFireEffect()[0];
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getParent(), stage.board);
    // Holds the node so that its parent can still be read after the board lets go of it; the
    // release below balances this.
    fire->retain();
    stage.board->returnAllDiamondsToPool();
    EXPECT_EQ(fire->getParent(), nullptr) << "decorations go with their gem";
    fire->release();
    for (int index = 0; index < 64; ++index)
        EXPECT_EQ(stage.board->getDiamondAtPosition(index), nullptr);
    EXPECT_EQ(stage.board->getSpriteBatch()->getChildrenCount(), 0u);
    EXPECT_EQ(stage.board->getSelectedDiamond(), nullptr);
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    // Refilling after a full return shows that the gems given back can be used again: 64 are in
    // play and the pool still agrees with the board.
    stage.startNew();
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    EXPECT_EQ(stage.board->getSpriteBatch()->getChildrenCount(), 64u);
}

TEST(DiamondBatchModel, SwapsCellsWithoutAnimationAndReportsStates) {
    BoardStage stage;
    stage.start(STILL_BOARD);
    DiamondSprite* a = stage.at(3, 3);
    DiamondSprite* b = stage.at(3, 4);
    // Exchanges the two gems' cells and stored columns at once; the absence of running actions
    // shows that nothing was animated.
    stage.board->logicSwapTwoDiamond(a, b);
    EXPECT_EQ(stage.at(3, 4), a);
    EXPECT_EQ(stage.at(3, 3), b);
    EXPECT_EQ(a->getColumn(), 4);
    EXPECT_EQ(b->getColumn(), 3);
    EXPECT_EQ(stage.board->getNumberOfRunningActions(), 0u);

    EXPECT_TRUE(stage.board->allItemIsNormalState());
    // The two questions differ here: a swapping gem still passes allItemIsNormalState but keeps
    // the board from being settled. A waiting gem fails the first one too.
    a->setDiamondState(DIAMOND_STATE_SWAPPING);
    EXPECT_TRUE(stage.board->allItemIsNormalState());
    EXPECT_FALSE(stage.board->isBoardSettled());
    a->setDiamondState(DIAMOND_STATE_WAITING);
    EXPECT_FALSE(stage.board->allItemIsNormalState());
    a->setDiamondState(DIAMOND_STATE_NORMAL);

    EXPECT_FALSE(stage.board->isExistXFactorDiamond());
    b->setScoreFactor(3);
    EXPECT_TRUE(stage.board->isExistXFactorDiamond());
    b->setDiamondState(DIAMOND_STATE_DESTROYED);
    EXPECT_FALSE(stage.board->isExistXFactorDiamond()) << "a gem on its way out does not count";

    a->setIsSelected(true);
    stage.at(0, 0)->setIsSelected(true);
    stage.board->clearSelectingDiamond();
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(stage.at(0, 0)->isSelected());
}

// Each obstacle is undone before the next is tried, since one moving gem or hyper cube is enough
// to make the answer false and would hide the case after it.
TEST(DiamondBatchModel, NoMoveTestSeesRestingBoardsOnly) {
    BoardStage stage;
    stage.start(STILL_BOARD);
    EXPECT_TRUE(stage.board->checkNoMoreMove());
    stage.at(4, 4)->setDiamondState(DIAMOND_STATE_MOVING_DOWN);
    EXPECT_FALSE(stage.board->checkNoMoreMove()) << "a dropping gem means the board is not at rest";
    stage.at(4, 4)->setDiamondState(DIAMOND_STATE_NORMAL);
    stage.at(6, 1)->setSpecialType(HYPER_CUBE);
    EXPECT_FALSE(stage.board->checkNoMoreMove()) << "a hyper cube can always be swapped";
    stage.at(6, 1)->setSpecialType(DIAMOND_SPECIAL_NONE);
    // Two gems recoloured open one move: (1, 1) down into (0, 1) makes 1 1 1 in row 0.
    stage.at(0, 2)->setDiamondId(1);
    stage.at(1, 1)->setDiamondId(1);
    EXPECT_FALSE(stage.board->checkNoMoreMove());
    // The search tries swaps on the real board, so each trial has to be reversed. Row 0 must still
    // read 1 2 1, not the 1 1 1 that the found move would make.
    EXPECT_EQ(stage.grid()[7], "1 2 1 4 5 6 7 1") << "the test swaps back";
}

TEST(DiamondBatchModel, SnapshotListsAllCellsOrOnlySpecialsWhileALevelUpIsPending) {
    BoardStage stage;
    std::vector<std::string> grid = STILL_BOARD;
    // This string is row 0, so its eight entries become snapshot elements 0 to 7, and element 8 is
    // the first cell of row 1.
    grid[7] = "1f 2 3h 4 5 6 7c 1x3";
    stage.start(grid);
    // A reference to the static value, not a copy, so the sizes checked below follow the rebuild
    // made by createSaveCurrentData.
    const Json::Value& snapshot = DiamondBatch::_saveListDiamondValue;
    ASSERT_EQ(snapshot.size(), 64u);
    EXPECT_EQ(snapshot[0]["id"].asInt(), 1);
    EXPECT_EQ(snapshot[0]["type"].asInt(), 2);
    EXPECT_EQ(snapshot[2]["type"].asInt(), 3);
    EXPECT_EQ(snapshot[6]["type"].asInt(), 9);
    EXPECT_EQ(snapshot[7]["type"].asInt(), 7);
    EXPECT_EQ(snapshot[8]["id"].asInt(), 2);
    stage.board->setLevelUp();
    stage.board->createSaveCurrentData();
    // Four cells are marked as special, yet two are saved while the level-up is pending. "3h" is
    // the second of them; "7c" and "1x3", with types 9 and 7, are left out.
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[1]["id"].asInt(), 3);
    EXPECT_EQ(snapshot[1]["type"].asInt(), 3);
}
