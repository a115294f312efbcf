// Falling and refilling under the manual clock: straight falls, slides past blockers, the
// left side preferred and waited for, refill only through the ports, and the removals that
// report every piece once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/saga/board/saga_board_stage.h"

namespace {

using namespace Buzzaria;
using sagatest::SagaBoardStage;
using sagatest::bottomRows;

constexpr double FRAME = engine::testing::HeadlessDriver::FRAME;

// Every cell holds a piece at rest in its own place.
::testing::AssertionResult fullAndAtRest(const PlayBoardLayer& board) {
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            if (!board.isCellAt(row, column)) continue;
            const DiamondSprite* piece = board.getDiamondAt(row, column);
            if (!piece)
                return ::testing::AssertionFailure() << "(" << row << ", " << column << ") empty";
            if (!piece->isNormal() || piece->getPosition() != board.getDiamondPos(row, column))
                return ::testing::AssertionFailure()
                       << "(" << row << ", " << column << ") not at rest";
        }
    return ::testing::AssertionSuccess();
}

double untilStill(SagaBoardStage& stage) {
    return stage.runUntil([&] { return stage.board->getIsCanTouch(); }, 10);
}

TEST(SagaFall, ABlockedColumnFillsFromTheUpperLeft) {
    // The blocker stands at (1, 1) over the hole made at (0, 1).
    struct Case {
        const char* name;
        const char* blocker;
    };
    const Case cases[] = {
        {"honey comb", "12"}, {"lotus", "11"}, {"netted dragonfly", "106"}, {"fly trap", "24"}};
    for (const Case& c : cases) {
        SagaBoardStage stage;
        PlayBoardLayer* board = stage.buildGrid(
            bottomRows({"1 2 3", std::string("4 ") + c.blocker + " 5", "6 7 8"}), "worm 100");
        ASSERT_NE(board, nullptr) << c.name;
        board->setIsCanTouch(false);
        DiamondSprite* blocker = stage.at(1, 1);
        DiamondSprite* upperLeft = stage.at(1, 0);
        DiamondSprite* upperRight = stage.at(1, 2);
        DiamondSprite* above = stage.at(2, 1);
        board->finishDestroyEffect(stage.at(0, 1));
        EXPECT_EQ(stage.at(0, 1), upperLeft) << c.name;
        EXPECT_GE(untilStill(stage), 0) << c.name;
        EXPECT_EQ(stage.at(0, 1), upperLeft) << c.name;
        EXPECT_EQ(stage.at(1, 1), blocker) << c.name;
        EXPECT_EQ(blocker->getPosition(), board->getDiamondPos(1, 1)) << c.name;
        EXPECT_EQ(stage.at(1, 2), upperRight) << c.name;
        EXPECT_EQ(stage.at(2, 1), above) << c.name;
        EXPECT_TRUE(fullAndAtRest(*board)) << c.name;
    }
}

TEST(SagaFall, TheHoleWaitsForALeftSideThatCanStillReceive) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"1 2 3", "4 12 5", "6 7 8"}), "worm 100");
    ASSERT_NE(board, nullptr);
    board->setIsCanTouch(false);
    DiamondSprite* top = stage.at(2, 0);
    DiamondSprite* upperRight = stage.at(1, 2);
    // The upper left goes first; the hole under the comb then waits for what falls there.
    board->finishDestroyEffect(stage.at(1, 0));
    board->finishDestroyEffect(stage.at(0, 1));
    EXPECT_EQ(stage.at(0, 1), nullptr);
    EXPECT_GE(untilStill(stage), 0);
    EXPECT_EQ(stage.at(0, 1), top);
    EXPECT_EQ(stage.at(1, 2), upperRight);
    EXPECT_TRUE(fullAndAtRest(*board));
}

TEST(SagaFall, AColumnWithoutAPortIsFilledBySlides) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"1 . 3", "4 5 6", "7 8 2"}), "worm 100");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->getEntryPortRow(1), NO_ENTRY_PORT);
    board->setIsCanTouch(false);
    DiamondSprite* upperLeft = stage.at(2, 0);
    const std::size_t children = board->getChildrenCount();
    board->finishDestroyEffect(stage.at(1, 1));
    EXPECT_EQ(stage.at(1, 1), upperLeft);
    // One new piece, in column 0, above the board.
    ASSERT_EQ(board->getChildrenCount(), children);
    ASSERT_NE(stage.at(2, 0), nullptr);
    EXPECT_EQ(stage.at(2, 0)->getPosition(), board->getDiamondPos(8, 0));
    EXPECT_GE(untilStill(stage), 0);
    EXPECT_TRUE(fullAndAtRest(*board));
}

TEST(SagaFall, APortAtRowFiveDropsItsFirstPieceThreeRowsInOneMove) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"2", "1", "2", "1", "2", "1"}), "worm 100");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->getEntryPortRow(0), 5);
    board->setIsCanTouch(false);
    DiamondSprite* old = stage.at(5, 0);
    old->retain();
    board->finishDestroyEffect(old);
    DiamondSprite* entered = stage.at(5, 0);
    ASSERT_NE(entered, nullptr);
    EXPECT_NE(entered, old);
    old->release();
    EXPECT_EQ(entered->getDiamondType(), ITEM_WORM);
    EXPECT_EQ(entered->getPosition(), board->getDiamondPos(8, 0));
    EXPECT_TRUE(entered->isDropping());
    EXPECT_NE(entered->getActionByTag(DiamondSprite::MOVE_ACTION_TAG), nullptr);
    stage.advance(0.1);
    EXPECT_NEAR(entered->getPosition().y,
                (board->getDiamondPos(8, 0).y + board->getDiamondPos(5, 0).y) / 2,
                board->getDiamondPos(1, 0).y - board->getDiamondPos(0, 0).y);
    const double landed = stage.runUntil([&] { return entered->isNormal(); });
    EXPECT_NEAR(0.1 + landed, 0.2, 1.5 * FRAME);
    EXPECT_EQ(entered->getPosition(), board->getDiamondPos(5, 0));
}

TEST(SagaFall, PortsStackTheirPiecesFromRowEight) {
    SagaBoardStage stage;
    PlayBoardLayer* board =
        stage.buildGrid(bottomRows({"1 2", "3 4", "5 6"}), "scorpion 50 dragonfly 50");
    ASSERT_NE(board, nullptr);
    board->setIsCanTouch(false);
    // A vertical group of three taken at once leaves the port column empty.
    DiamondList column = {stage.at(0, 0), stage.at(1, 0), stage.at(2, 0)};
    for (DiamondSprite* piece : column) piece->setDiamondState(DIAMOND_STATE_DESTROYING);
    engine::RefVector<DiamondSprite> group;
    for (DiamondSprite* piece : column) group.pushBack(piece);
    board->finishNormalScoreEffect(board, group);
    EXPECT_TRUE(group.empty());
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(stage.at(row, 0), nullptr) << row;
        // The port is row 2: its first piece starts at row 8, each further one a row higher.
        EXPECT_EQ(stage.at(row, 0)->getPosition(), board->getDiamondPos(2 - row + 8, 0))
            << "row " << row;
    }
    const double landed = stage.runUntil([&] { return stage.at(0, 0)->isNormal(); });
    EXPECT_NEAR(landed, 0.2, 1.5 * FRAME);
    EXPECT_EQ(stage.delegate.count("countDiamondDestroyed"), 3u);
}

TEST(SagaFall, EveryRemovedPieceIsReportedOnceAndNoOtherCellIsCleared) {
    SagaBoardStage stage;
    // Nets in the lines; the scene's destroy effects and the board's direct removal both take
    // pieces.
    PlayBoardLayer* board =
        stage.buildGrid(bottomRows({"3 4 5 6 7 8", "1 101 2 1 4 3", "2 2 1 2 5 6", "5 6 7 8 1 2"}),
                        "ant 20 bee 20 firefly 20 snail 20 scorpion 20");
    ASSERT_NE(board, nullptr);
    std::vector<DiamondSprite*> removed;
    // The board's direct path takes the first group while its effect still runs.
    bool directDone = false;
    board->swapDiamonds(stage.at(1, 2), stage.at(2, 2));
    const double elapsed = stage.runUntil(
        [&] {
            if (!directDone && !stage.delegate.scoreGroups.empty()) {
                directDone = true;
                engine::RefVector<DiamondSprite> group;
                for (DiamondSprite* piece : stage.delegate.scoreGroups[0]) group.pushBack(piece);
                board->finishNormalScoreEffect(board, group);
            }
            // No grid position ever holds a piece that has left the board.
            for (int i = 0; i < 64; ++i) {
                const DiamondSprite* piece = board->getDiamondAtPosition(i);
                if (piece && piece->getParent() != board) return true;
            }
            return board->getIsCanTouch();
        },
        30);
    ASSERT_GE(elapsed, 0);
    EXPECT_TRUE(board->getIsCanTouch()) << "a grid position held a removed piece";
    EXPECT_TRUE(directDone);
    EXPECT_TRUE(stage.delegate.reportedTwice.empty());
    for (const auto& group : stage.delegate.scoreGroups)
        for (DiamondSprite* piece : group) EXPECT_TRUE(stage.delegate.reported.contains(piece));
    EXPECT_EQ(stage.delegate.reported.size(), stage.delegate.count("countDiamondDestroyed"));
    EXPECT_TRUE(fullAndAtRest(*board));
    // A late effect end for a removed piece whose cell another piece now holds changes
    // nothing.
    DiamondSprite* gone = stage.delegate.reported[0];
    DiamondSprite* holder = stage.at(gone->getRowId(), gone->getColumnId());
    ASSERT_NE(holder, nullptr);
    board->finishDestroyEffect(gone);
    engine::RefVector<DiamondSprite> again;
    again.pushBack(gone);
    board->finishNormalScoreEffect(board, again);
    EXPECT_EQ(stage.at(gone->getRowId(), gone->getColumnId()), holder);
    EXPECT_TRUE(stage.delegate.reportedTwice.empty());
}

TEST(SagaFall, TheUpwardSearchFindsSuppliesPastHolesAndBlockers) {
    // checkDiamondCanReceiveFromUpper on (0, 1) of boards whose supply is some rows up.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool receives;
    };
    const Case cases[] = {
        {"a piece three rows up past destroying pieces",
         {"11 8 11", "11 0 11", "12 0 12", "12 0 12"},
         true},
        {"a blocker above, a supply up the left",
         {"8 11 11", "0 12 11", "12 0 12", "12 0 12"},
         true},
        {"walled in by static items", {"11 11 11", "11 0 11", "12 0 12", "12 0 12"}, false},
    };
    for (const Case& c : cases) {
        SagaBoardStage stage;
        PlayBoardLayer* board = stage.buildGrid(bottomRows(c.rows), "worm 100");
        ASSERT_NE(board, nullptr) << c.name;
        board->setIsCanTouch(false);
        // The middle column's pieces are being destroyed.
        for (int row = 0; row < 3; ++row)
            if (stage.at(row, 1)->isCanInteract())
                stage.at(row, 1)->setDiamondState(DIAMOND_STATE_DESTROYING);
        EXPECT_EQ(board->checkDiamondCanReceiveFromUpper(0, 1), c.receives) << c.name;
    }
}

}  // namespace
