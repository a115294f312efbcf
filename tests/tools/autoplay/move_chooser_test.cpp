/*
 * Checks that the move chooser picks the swap with the highest value, reports that value and
 * leaves the board as it was. Each test paints a board on a BoardStage, asks for the best move and
 * compares the cells.
 */
#include <gtest/gtest.h>

#include "tests/classic/board/board_test_support.h"
#include "tools/autoplay/move_chooser.h"

using boardtest::BoardStage;
using boardtest::paintBoard;

TEST(MoveChooser, TakesTheSwapThatLinesUpMostAndLeavesTheBoard) {
    BoardStage stage;
    // (1, 2) down into row 0 makes three 7s; (6, 5) down into row 5 makes four.
    stage.start(paintBoard({{0, 0, "7"},
                            {0, 1, "7"},
                            {1, 2, "7"},
                            {5, 3, "7"},
                            {5, 4, "7"},
                            {5, 6, "7"},
                            {6, 5, "7"}}));
    std::vector<std::string> before = stage.grid();
    std::optional<autoplay::Move> move = autoplay::chooseBestMove(*stage.board);
    ASSERT_TRUE(move);
    // Cell (5, 5) is the gap between columns 3, 4 and 6, so filling it from below lines up four
    // and beats the three in row 0.
    EXPECT_EQ(move->from, stage.at(5, 5));
    EXPECT_EQ(move->to, stage.at(6, 5));
    EXPECT_EQ(move->value, 4);
    EXPECT_EQ(stage.grid(), before);
}

TEST(MoveChooser, ACubeSwapIsWorthItsColourAndAStillBoardHasNoMove) {
    BoardStage stage;
    stage.start(boardtest::stillBoard());
    EXPECT_FALSE(autoplay::chooseBestMove(*stage.board));
    // The still board offers no move, so the cube is the sole reason one appears.
    stage.at(0, 0)->setSpecialType(Corundex::HYPER_CUBE);
    std::optional<autoplay::Move> move = autoplay::chooseBestMove(*stage.board);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->from, stage.at(0, 0));
    EXPECT_GE(move->value, 8) << "every gem of the neighbour's colour";
}
