/*
 * Pins down which gems getListDestroy returns for one asked gem, and in what order. Each case
 * paints a few gems, asks about one cell and compares row and column pairs; no swap is made and no
 * time passes. The second test keeps the colours fixed and changes only the state of one
 * neighbour.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"

using namespace Corundex;
using boardtest::BoardStage;
using boardtest::List;

namespace {

// Keeps the order of the list, so the comparison below also fails on a changed order.
std::vector<std::pair<int, int>> cellsOf(const List& list) {
    std::vector<std::pair<int, int>> cells;
    for (DiamondSprite* gem : list) cells.emplace_back(gem->getRow(), gem->getColumn());
    return cells;
}

using Cells = std::vector<std::pair<int, int>>;

}  // namespace

TEST(MatchRule, ListsTheRunsThroughTheGemInWalkOrder) {
    struct Case {
        const char* name;
        std::vector<boardtest::Paint> paint;
        std::pair<int, int> asked;
        Cells expected;  // in the order the rule gives them
    };
    // The expected lists put the column before the row and the right side before the left. The
    // asked gem comes last and only once, even where two lines cross as in the L. An axis with a
    // single neighbour adds nothing: in the edge case (1, 0) is left out.
    const std::vector<Case> cases = {
        {"row of three, gem at the left end",
         {{3, 2, "7"}, {3, 3, "7"}, {3, 4, "7"}},
         {3, 2},
         {{3, 3}, {3, 4}, {3, 2}}},
        {"gem in the middle of three",
         {{3, 2, "7"}, {3, 3, "7"}, {3, 4, "7"}},
         {3, 3},
         {{3, 4}, {3, 2}, {3, 3}}},
        {"column of three, gem at the top",
         {{5, 6, "7"}, {4, 6, "7"}, {3, 6, "7"}},
         {5, 6},
         {{4, 6}, {3, 6}, {5, 6}}},
        {"L of five: three up, three right",
         {{2, 2, "7"}, {3, 2, "7"}, {4, 2, "7"}, {2, 3, "7"}, {2, 4, "7"}},
         {2, 2},
         {{3, 2}, {4, 2}, {2, 3}, {2, 4}, {2, 2}}},
        {"a pair only", {{3, 2, "7"}, {3, 3, "7"}}, {3, 2}, {}},
        {"two singles on each axis", {{3, 3, "7"}, {3, 4, "7"}, {4, 3, "7"}}, {3, 3}, {}},
        {"hyper cube of the colour breaks the run",
         {{3, 1, "7"}, {3, 2, "7"}, {3, 3, "7h"}, {3, 4, "7"}, {3, 5, "7"}},
         {3, 2},
         {}},
        {"the run stops at the cube, the far side still counts",
         {{3, 1, "7"}, {3, 2, "7"}, {3, 3, "7"}, {3, 4, "7h"}, {3, 5, "7"}},
         {3, 1},
         {{3, 2}, {3, 3}, {3, 1}}},
        {"a cube asks for lines of its own colour",
         {{3, 2, "7h"}, {3, 3, "7"}, {3, 4, "7"}},
         {3, 2},
         {{3, 3}, {3, 4}, {3, 2}}},
        {"edge of the board",
         {{0, 0, "7"}, {0, 1, "7"}, {0, 2, "7"}, {1, 0, "7"}},
         {0, 0},
         {{0, 1}, {0, 2}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStage stage;
        stage.start(boardtest::paintBoard(c.paint));
        EXPECT_EQ(cellsOf(stage.board->getListDestroy(stage.at(c.asked.first, c.asked.second))),
                  c.expected);
    }
}

TEST(MatchRule, OnlyRestingOrSwappingNeighboursTakePart) {
    struct Case {
        int state;
        bool extends;
    };
    const Case cases[] = {
        {DIAMOND_STATE_NORMAL, true},       {DIAMOND_STATE_SWAPPING, true},
        {DIAMOND_STATE_MOVING_DOWN, false}, {DIAMOND_STATE_WAITING, false},
        {DIAMOND_STATE_DESTROYED, false},   {DIAMOND_STATE_SPECIAL_DESTROYED, false},
    };
    BoardStage stage;
    stage.start(boardtest::paintBoard({{3, 2, "7"}, {3, 3, "7"}, {3, 4, "7"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The changed gem is the far end of the row. Without it only a pair is left, so the list
        // is empty and not two long. Each pass overwrites the state, so one board serves all
        // cases.
        stage.at(3, 4)->setDiamondState(c.state);
        EXPECT_EQ(stage.board->getListDestroy(stage.at(3, 2)).size(), c.extends ? 3u : 0u);
    }
    // Asking about no gem is allowed and gives an empty list.
    EXPECT_TRUE(stage.board->getListDestroy(nullptr).empty());
}
