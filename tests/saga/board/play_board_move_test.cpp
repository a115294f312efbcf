// A move on the saga board under the manual clock: swaps and swap-backs, groups destroyed and
// reported once, nets breaking instead, and the one decision that ends every move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/touch.h"
#include "tests/saga/board/saga_board_stage.h"

namespace {

using namespace Buzzaria;
using sagatest::SagaBoardStage;
using sagatest::bottomRows;

// One step of the headless driver, in seconds of game time. The timing checks below widen their
// limits by multiples of it.
constexpr double FRAME = engine::testing::HeadlessDriver::FRAME;

// Looks the piece up by pointer in what the delegate has recorded so far, so tests take their
// pointers before the move, while the grid still holds the pieces.
bool wasReported(const SagaBoardStage& stage, const DiamondSprite* piece) {
    return stage.delegate.reported.contains(piece);
}

// Runs until the board hands the touch back; the game time taken, or -1.
double untilTouchable(SagaBoardStage& stage, double limit = 30) {
    // Callers compare the result with 0 using at least, since 0 is a valid answer and just the
    // timeout value fails the check.
    return stage.runUntil([&] { return stage.board->getIsCanTouch(); }, limit);
}

TEST(SagaSwap, ANoLineSwapGoesOutAndBackAndSpendsNothing) {
    SagaBoardStage stage;
    // The last string is row 0, so a is the 1 and b the 2 of row 1. Swapped, row 1 would read 2 1
    // 3 above 4 5 6, which lines up nothing.
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"1 2 3", "4 5 6"}));
    ASSERT_NE(board, nullptr);
    DiamondSprite* a = stage.at(1, 0);
    DiamondSprite* b = stage.at(1, 1);
    const auto before = stage.grid();
    board->swapDiamonds(a, b);
    EXPECT_FALSE(board->getIsCanTouch());
    EXPECT_TRUE(a->isSwapping() && b->isSwapping());
    EXPECT_EQ(stage.at(1, 0), a) << "the grid is swapped back at once";
    EXPECT_TRUE(board->checkHaveDiamondSwapping());
    stage.advance(0.2);
    // Halfway through, sprites and grid disagree on purpose: a is drawn in column 1 while the grid
    // already has it back in column 0.
    EXPECT_NEAR(a->getPosition().x, board->getDiamondPos(1, 1).x, 0.5f);
    EXPECT_NEAR(b->getPosition().x, board->getDiamondPos(1, 0).x, 0.5f);
    const double back = stage.runUntil([&] { return a->isNormal() && b->isNormal(); });
    // The way out takes 0.2 s and the way back the same, so 0.2 plus the measured remainder must
    // come to 0.4 s, give or take two frames.
    EXPECT_NEAR(0.2 + back, 0.4, 2 * FRAME);
    EXPECT_EQ(a->getPosition(), board->getDiamondPos(1, 0));
    EXPECT_GE(untilTouchable(stage, 1), 0);
    // Another second of game time lets a late second decision or a stray score show up in the
    // counts below.
    stage.advance(1);
    EXPECT_EQ(stage.grid(), before);
    EXPECT_EQ(stage.delegate.count("usingAnMove"), 0u);
    // Both finishSwap calls reach the end of the move; only the newer one decides.
    EXPECT_EQ(stage.delegate.count("isInTutorialProgress"), 1u);
    EXPECT_EQ(stage.delegate.count("showGetScoreWhenDestroyDiamond"), 0u);
}

TEST(SagaSwap, ASwapThatMakesTwoLinesIsOneMoveAndTheSecondGroupWaits) {
    SagaBoardStage stage;
    // Swapping columns 2 and 3 turns 2 2 1 2 1 1 into 2 2 2 1 1 1, so both swapped pieces complete
    // a line of three at the same moment.
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"2 2 1 2 1 1"}), "ladybug 50 worm 50");
    ASSERT_NE(board, nullptr);
    std::vector<DiamondSprite*> row;
    // Indexed by starting column: after the swap row[2] is still the 1 that began in column 2,
    // although it now stands in column 3.
    for (int column = 0; column < 6; ++column) row.push_back(stage.at(0, column));
    DiamondSprite* a = row[2];
    DiamondSprite* b = row[3];
    board->swapDiamonds(a, b);
    // The move is spent as soon as the swap is accepted, before any animation has run: 20 moves
    // become 19.
    EXPECT_EQ(stage.delegate.count("usingAnMove"), 1u);
    EXPECT_EQ(stage.info->getTotalMove(), 19);
    EXPECT_EQ(stage.at(0, 3), a);
    // During the swap a's group is destroying and b's group waits in state special destroying.
    stage.advance(0.1);
    EXPECT_EQ(row[4]->getDiamondState(), DIAMOND_STATE_DESTROYING);
    EXPECT_EQ(row[5]->getDiamondState(), DIAMOND_STATE_DESTROYING);
    EXPECT_EQ(row[0]->getDiamondState(), DIAMOND_STATE_SPECIAL_DESTROYING);
    EXPECT_EQ(row[1]->getDiamondState(), DIAMOND_STATE_SPECIAL_DESTROYING);
    EXPECT_TRUE(b->isHoldingDestroy());
    // Both groups are already marked, but scoring waits for the swap animation to finish.
    EXPECT_EQ(stage.delegate.count("showGetScoreWhenDestroyDiamond"), 0u);
    // This brings the total to 0.25 s, just past the 0.2 s swap, when both groups have been
    // scored.
    stage.advance(0.15);
    ASSERT_EQ(stage.delegate.scoreGroups.size(), 2u);
    // The order is part of the check. Each group runs outward from the swapped piece, which itself
    // comes last: a stands in column 3, so columns 4 and 5 come first; b stands in column 2, so
    // columns 1 and 0 do.
    EXPECT_EQ(stage.delegate.scoreGroups[0], (std::vector<DiamondSprite*>{row[4], row[5], a}));
    EXPECT_EQ(stage.delegate.scoreGroups[1], (std::vector<DiamondSprite*>{row[1], row[0], b}));
    EXPECT_FALSE(b->isHoldingDestroy());
    EXPECT_GE(untilTouchable(stage), 0);
    for (DiamondSprite* piece : row) EXPECT_TRUE(wasReported(stage, piece));
    EXPECT_TRUE(stage.delegate.reportedTwice.empty());
    // Counted again once the board is still, because the second group must not spend a move of its
    // own.
    EXPECT_EQ(stage.delegate.count("usingAnMove"), 1u);
}

TEST(SagaSwap, ANettedMemberLosesItsNetAndStays) {
    SagaBoardStage stage;
    // The 101 lines up with plain 1s. Swapping columns 2 and 3 gives 1 101 1 2 3, a line of three
    // with the netted piece in the middle.
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"1 101 2 1 3"}), "ladybug 50 worm 50");
    ASSERT_NE(board, nullptr);
    DiamondSprite* left = stage.at(0, 0);
    DiamondSprite* netted = stage.at(0, 1);
    DiamondSprite* mover = stage.at(0, 3);
    // A net stops the piece from being swapped, yet not from counting towards a line made by
    // others.
    EXPECT_FALSE(netted->isCanSwap());
    board->swapDiamonds(stage.at(0, 2), mover);
    EXPECT_GE(untilTouchable(stage), 0);
    EXPECT_TRUE(wasReported(stage, left));
    EXPECT_TRUE(wasReported(stage, mover));
    EXPECT_FALSE(wasReported(stage, netted));
    // The net takes the hit in place of the piece, which keeps its cell and ends the move as an
    // ordinary resting piece.
    EXPECT_EQ(stage.at(0, 1), netted);
    EXPECT_FALSE(netted->isHaveNet());
    EXPECT_TRUE(netted->isNormal());
    ASSERT_FALSE(stage.delegate.scoreGroups.empty());
    // Just two pieces are scored although the line was three long, since the netted one was not
    // destroyed.
    EXPECT_EQ(stage.delegate.scoreGroups[0], (std::vector<DiamondSprite*>{left, mover}));
}

TEST(SagaSwap, PiecesThatCannotSwapAreIgnored) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"1 101 12 2", "3 4 5 6"}));
    ASSERT_NE(board, nullptr);
    const auto before = stage.grid();
    const struct {
        const char* name;
        int row, column;
    } cases[] = {{"a netted piece", 0, 1}, {"a honey comb", 0, 2}};
    for (const auto& c : cases) {
        // The piece that refuses is the upper one, passed second: row 0 reads 3 4 5 6, so the 4 is
        // paired with the 101 above it and the 5 with the 12.
        board->swapDiamonds(stage.at(c.row, c.column), stage.at(c.row + 1, c.column));
        // A refused piece leaves the touch on, unlike a swap without a line, which turns it off
        // while the pieces go out and back.
        EXPECT_TRUE(board->getIsCanTouch()) << c.name;
        EXPECT_FALSE(board->checkHaveDiamondSwapping()) << c.name;
    }
    // A piece still moving cannot swap either.
    DiamondSprite* moving = stage.at(0, 3);
    // The state alone has to be enough for the refusal; no drop is running here.
    moving->setDiamondState(DIAMOND_STATE_DROPPING);
    board->swapDiamonds(moving, stage.at(1, 3));
    EXPECT_FALSE(board->checkHaveDiamondSwapping());
    EXPECT_EQ(stage.grid(), before);
}

// ---- The end of a move ----

TEST(SagaEndOfMove, ACascadeKeepsTheTouchOffUntilTheBoardIsStill) {
    SagaBoardStage stage;
    // Clearing row 1 brings the three scorpions of column 0 together.
    PlayBoardLayer* board =
        stage.buildGrid(bottomRows({"5 6 7 6", "5 7 6 7", "1 1 2 1", "5 8 1 8"}), "ant 50 bee 50");
    ASSERT_NE(board, nullptr);
    // Taken by starting cell, because the upper two change rows during the cascade.
    std::vector<DiamondSprite*> scorpions = {stage.at(0, 0), stage.at(2, 0), stage.at(3, 0)};
    // The 2 in row 1 trades places with the 1 below it, so row 1 becomes 1 1 1 1. When those four
    // go, column 0 closes up from 5 1 5 5 to three 5s in a row, which is the second group.
    board->swapDiamonds(stage.at(1, 2), stage.at(0, 2));
    // The first group is reported, the pieces above land, and a second destruction starts
    // without the touch coming back in between.
    bool touchedBetween = false;
    const double cascade = stage.runUntil([&] {
        // Sampled inside the wait condition, so a touch that came back and was taken away again
        // before the second group is still noticed.
        if (board->getIsCanTouch()) touchedBetween = true;
        return stage.delegate.scoreGroups.size() >= 2;
    });
    ASSERT_GE(cascade, 0);
    EXPECT_FALSE(touchedBetween);
    // The end of the move must not have been decided between the two groups; the single decision
    // is counted further down, once the board is still.
    EXPECT_EQ(stage.delegate.count("isInTutorialProgress"), 0u);
    EXPECT_GE(untilTouchable(stage), 0);
    for (DiamondSprite* piece : scorpions) EXPECT_TRUE(wasReported(stage, piece));
    EXPECT_EQ(stage.delegate.count("usingAnMove"), 1u);
    EXPECT_EQ(stage.delegate.count("isInTutorialProgress"), 1u);
    EXPECT_TRUE(stage.delegate.reportedTwice.empty());
}

TEST(SagaEndOfMove, TheLastMoveShowsTheConfettiThenTheResultOneSecondLater) {
    struct Case {
        const char* name;
        std::string targets;
    };
    // Both cases must end the same way: running out of moves leads to confetti and result whether
    // or not the targets were reached.
    for (const Case& c : {Case{"targets met", "ant 3"}, Case{"targets not met", "snail 50"}}) {
        SagaBoardStage stage;
        PlayBoardLayer* board =
            stage.buildGrid(bottomRows({"1 1 2 1 3 4"}), "ladybug 50 worm 50", 1, c.targets);
        ASSERT_NE(board, nullptr) << c.name;
        // The one move allowed turns 1 1 2 1 into 1 1 1 2, and its three destroyed pieces meet the
        // target of the first case.
        board->swapDiamonds(stage.at(0, 2), stage.at(0, 3));
        const double confetti =
            stage.runUntil([&] { return stage.delegate.count("showConfettiEffect") > 0; });
        ASSERT_GE(confetti, 0) << c.name;
        // At the moment of the confetti the result must still be pending; the wait that follows
        // measures the gap from here.
        EXPECT_EQ(stage.delegate.count("showResultOfGame"), 0u) << c.name;
        const double result =
            stage.runUntil([&] { return stage.delegate.count("showResultOfGame") > 0; });
        EXPECT_NEAR(result, 1.0, 1.5 * FRAME) << c.name;
        // Three more seconds would expose a second confetti or result call, or a touch handed back
        // after the end of the level.
        stage.advance(3);
        EXPECT_EQ(stage.delegate.count("showConfettiEffect"), 1u) << c.name;
        EXPECT_EQ(stage.delegate.count("showResultOfGame"), 1u) << c.name;
        EXPECT_EQ(stage.delegate.count("isPassedLevel"), 0u) << c.name;
        EXPECT_FALSE(board->getIsCanTouch()) << c.name;
        EXPECT_EQ(stage.info->getTotalMove(), 0) << c.name;
    }
}

TEST(SagaEndOfMove, WithMovesLeftTheTouchComesBackAndATutorialShowsAgain) {
    for (bool tutorial : {false, true}) {
        SagaBoardStage stage;
        // Set before the move, because the delegate is asked for this answer when the move ends.
        stage.delegate.inTutorialProgress = tutorial;
        PlayBoardLayer* board =
            stage.buildGrid(bottomRows({"1 1 2 1 3 4"}), "ladybug 50 worm 50", 5, "ant 3");
        ASSERT_NE(board, nullptr);
        board->swapDiamonds(stage.at(0, 2), stage.at(0, 3));
        ASSERT_GE(untilTouchable(stage), 0) << tutorial;
        // The mark that a move was spent has to be cleared by the end of the move, ready for the
        // next swap.
        EXPECT_FALSE(board->isMoveCounted());
        // The targets are met, yet hero mode does not start: the move ends with the touch.
        EXPECT_EQ(stage.delegate.count("isPassedLevel"), 1u);
        EXPECT_EQ(stage.delegate.count("setIsShowingTutorialLayer(true)"), tutorial ? 1u : 0u);
        EXPECT_EQ(stage.delegate.count("showConfettiEffect"), 0u);
        EXPECT_EQ(stage.info->getTotalMove(), 4);
    }
}

TEST(SagaEndOfMove, ANewEndOfMoveCallStopsThePendingOne) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(bottomRows({"1 2 3", "4 5 6"}));
    ASSERT_NE(board, nullptr);
    // No swap has run, so the touch is turned off by hand; otherwise its return at the end would
    // prove nothing.
    board->setIsCanTouch(false);
    board->updateMapForMoving();
    board->updateMapForMoving();
    board->updateMapForMoving();
    // The pending end of move is an action found by this tag, which is how a newer call can stop
    // the older one.
    EXPECT_NE(board->getActionByTag(PlayBoardLayer::FINISH_MOVE_ACTION_TAG), nullptr);
    // Long enough for the pending action to run. Three surviving calls would give three decisions
    // instead of one.
    stage.advance(0.5);
    EXPECT_EQ(stage.delegate.count("isInTutorialProgress"), 1u);
    EXPECT_TRUE(board->getIsCanTouch());
}

// ---- Touches ----

class TouchFixture {
public:
    // Row 0 reads 2 3 1 3 and the dot is a position without a cell, at row 1, column 1. None of
    // the swaps tried on this grid makes a line, so the pieces go back to where they were. A
    // constructor cannot use ASSERT macros, so each test checks board itself.
    TouchFixture() { board = stage.buildGrid(bottomRows({"1 2 3 4", "4 . 2 1", "2 3 1 3"})); }
    // Works from the row and column rather than from a piece, so it can also aim at the position
    // without a cell.
    engine::Vec2 at(int row, int column) const {
        return board->convertToWorldSpace(board->getDiamondPos(row, column));
    }
    void tap(int row, int column) { stage.driver.tap(at(row, column)); }
    // The finger jumps straight from start to target in one move event, with no points in between.
    void drag(int fromRow, int fromColumn, int toRow, int toColumn) {
        stage.driver.press(at(fromRow, fromColumn));
        stage.driver.move(at(toRow, toColumn));
        stage.driver.release(at(toRow, toColumn));
    }
    SagaBoardStage stage;
    PlayBoardLayer* board = nullptr;
};

TEST(SagaTouch, TapsAndDragsSelectSwapAndReselect) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing and
        // get the fixture as an argument.
        void (*act)(TouchFixture&);
        // The selected position afterwards (-1: none), and whether a swap started.
        int selectedRow, selectedColumn;
        bool swapped;
    };
    const Case cases[] = {
        {"tap selects", [](TouchFixture& f) { f.tap(0, 0); }, 0, 0, false},
        {"tap then a neighbour swaps",
         [](TouchFixture& f) {
             f.tap(0, 0);
             f.tap(0, 1);
         },
         -1, -1, true},
        {"tap then a neighbour above swaps",
         [](TouchFixture& f) {
             f.tap(0, 0);
             f.tap(1, 0);
         },
         -1, -1, true},
        {"tap then a far piece reselects",
         [](TouchFixture& f) {
             f.tap(0, 0);
             f.tap(2, 3);
         },
         2, 3, false},
        {"tap then a diagonal neighbour reselects",
         [](TouchFixture& f) {
             // One row and one column away: touching at a corner does not count as a neighbour.
             f.tap(0, 1);
             f.tap(1, 2);
         },
         1, 2, false},
        {"tap twice on the same piece keeps it",
         [](TouchFixture& f) {
             f.tap(2, 1);
             f.tap(2, 1);
         },
         2, 1, false},
        {"tap on a position without a cell forgets the selection",
         [](TouchFixture& f) {
             f.tap(0, 0);
             f.tap(1, 1);
         },
         -1, -1, false},
        {"drag onto a neighbour swaps", [](TouchFixture& f) { f.drag(0, 2, 1, 2); }, -1, -1, true},
        {"drag onto a far piece does nothing", [](TouchFixture& f) { f.drag(0, 2, 2, 2); }, 0, 2,
         false},
        {"while the touch is off nothing changes",
         [](TouchFixture& f) {
             f.board->setIsCanTouch(false);
             f.tap(0, 0);
             f.tap(0, 1);
             f.drag(0, 2, 1, 2);
         },
         -1, -1, false},
        {"a tutorial ignores drags outside its cells",
         [](TouchFixture& f) {
             f.stage.delegate.showingTutorial = true;
             engine::Sprite* shown = engine::Sprite::createWithSpriteFrameName("cell_blue.png");
             // The shown cell lies under the start of the drag, not under its target at column 3.
             // The press still selects the piece, but the swap is held back.
             shown->setPosition(f.board->getDiamondPos(0, 2));
             f.board->addChild(shown);
             f.stage.delegate.interactCells = {shown};
             f.drag(0, 2, 0, 3);
         },
         0, 2, false},
        {"a tutorial allows drags onto its cells",
         [](TouchFixture& f) {
             f.stage.delegate.showingTutorial = true;
             engine::Sprite* shown = engine::Sprite::createWithSpriteFrameName("cell_blue.png");
             // Here the shown cell lies under the target, and that is enough: the start at column
             // 2 is not covered, yet the swap goes ahead.
             shown->setPosition(f.board->getDiamondPos(0, 3));
             f.board->addChild(shown);
             f.stage.delegate.interactCells = {shown};
             f.drag(0, 2, 0, 3);
         },
         -1, -1, true},
    };
    for (const Case& c : cases) {
        // A fresh stage for each case, so no selection or running swap carries over.
        TouchFixture f;
        ASSERT_NE(f.board, nullptr);
        c.act(f);
        DiamondSprite* selected = f.board->getSelectedDiamond();
        if (c.selectedRow < 0) {
            EXPECT_EQ(selected, nullptr) << c.name;
        } else {
            EXPECT_EQ(selected, f.stage.at(c.selectedRow, c.selectedColumn)) << c.name;
            EXPECT_TRUE(selected && selected->getIsSelected()) << c.name;
        }
        // Counts the marks on the pieces themselves, which would reveal an old selection that the
        // board has dropped but whose piece still looks selected.
        int selectedCount = 0;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                if (f.stage.at(row, column) && f.stage.at(row, column)->getIsSelected())
                    ++selectedCount;
        EXPECT_EQ(selectedCount, selected ? 1 : 0) << c.name;
        EXPECT_EQ(f.board->checkHaveDiamondSwapping(), c.swapped) << c.name;
    }
}

TEST(SagaTouch, TouchesDuringAMoveAreClaimedAndIgnored) {
    TouchFixture f;
    ASSERT_NE(f.board, nullptr);
    f.board->swapDiamonds(f.stage.at(0, 0), f.stage.at(0, 1));
    const auto during = f.stage.grid();
    engine::Touch touch(0, f.at(0, 2), {});
    // Called directly to see the return value: the touch is claimed even though the board will do
    // nothing with it.
    EXPECT_TRUE(f.board->onTouchBegan(&touch, nullptr));
    f.tap(0, 3);
    f.drag(2, 0, 2, 1);
    EXPECT_EQ(f.board->getSelectedDiamond(), nullptr);
    EXPECT_EQ(f.stage.grid(), during);
    EXPECT_GE(untilTouchable(f.stage), 0);
    // The ignored taps and drag must not add decisions of their own to the one that ends the swap.
    EXPECT_EQ(f.stage.delegate.count("isInTutorialProgress"), 1u);
    // Far off the screen and off the play rect: not the board's.
    for (engine::Vec2 far : {engine::Vec2{-1e30f, 5}, engine::Vec2{3e38f, 3e38f},
                             engine::Vec2{f.board->getPlayRect().getMaxX() + 1, 300}}) {
        // Converting a float such as 3e38 to an int is undefined behaviour in C++, so the position
        // has to be ruled out before a row or column is computed from it.
        engine::Touch outside(1, far, {});
        EXPECT_FALSE(f.board->onTouchBegan(&outside, nullptr));
    }
}

TEST(SagaTouch, ASelectedPieceTakenOffTheBoardIsForgotten) {
    TouchFixture f;
    ASSERT_NE(f.board, nullptr);
    f.tap(0, 0);
    DiamondSprite* selected = f.stage.at(0, 0);
    ASSERT_EQ(f.board->getSelectedDiamond(), selected);
    // Another rule takes it; the scene lets go of it, so only the board could still hold it.
    f.board->finishDestroyEffect(selected);
    // After this the piece may be freed, so the test no longer uses the selected pointer.
    f.stage.delegate.reported.clear();
    EXPECT_EQ(f.board->getSelectedDiamond(), nullptr);
    f.stage.advance(1);
    // A tap next to where it stood selects, rather than swapping with a lost piece.
    f.tap(0, 1);
    EXPECT_EQ(f.board->getSelectedDiamond(), f.stage.at(0, 1));
    EXPECT_FALSE(f.board->checkHaveDiamondSwapping());
}

}  // namespace
