/*
 * Follows a swap through its whole cycle: refusal or scoring, the making of special gems, removal,
 * fall, refill, cascades and the rewards that hang on the combo. Most tests paint a board, swap
 * two gems, step the driver by a known number of frames and read the recording delegate, the
 * sounds and the board's counters. A step is a sixtieth of a second, and 12 steps after a swap the
 * gems have changed places and their lines are scored. Checks on that first scoring therefore come
 * before settle, which lets the rest of the cycle run.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "engine/actions/action.h"

using namespace Corundex;
using boardtest::BoardStage;
using boardtest::paintBoard;

namespace {

::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected) {
    // Used halfway through a motion, where rounding may leave a gem slightly off its mark.
    // Positions at rest are compared exactly.
    if (std::abs(actual.x - expected.x) < 0.05f && std::abs(actual.y - expected.y) < 0.05f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of ("
                                         << expected.x << ", " << expected.y << ")";
}

// A call that never came gives an empty list, so the comparison fails with a message and nothing
// is read past the end.
std::vector<int> scoresOf(const boardtest::RecordingDelegate& delegate, std::size_t call) {
    return call < delegate.scoreCalls.size() ? delegate.scoreCalls[call].scores
                                             : std::vector<int>{};
}

}  // namespace

TEST(MoveCycle, ARefusedSwapGoesOutAndBackInPointFourSecondsAndDecidesOnce) {
    // Both modes must behave alike except for the question about the boost, which is asked in
    // speed mode only.
    for (PLAY_MODE mode : {CLASSIC_MODE, SPEED_MODE}) {
        SCOPED_TRACE(mode);
        BoardStage stage(1, mode);
        stage.start(boardtest::stillBoard());
        DiamondSprite* a = stage.at(3, 3);
        DiamondSprite* b = stage.at(3, 4);
        engine::Vec2 homeA = a->getPosition(), homeB = b->getPosition();
        stage.board->swapDiamonds(a, b);
        EXPECT_EQ(a->getDiamondState(), DIAMOND_STATE_SWAPPING);
        EXPECT_EQ(stage.at(3, 3), a) << "the cells are not exchanged";
        // Half of the 24 frames: each gem now stands on the other's home cell.
        stage.driver.steps(12);
        EXPECT_TRUE(near(a->getPosition(), homeB));
        EXPECT_TRUE(near(b->getPosition(), homeA));
        // Frame 23, one before the end: the board must not count as settled or report anything
        // yet.
        stage.driver.steps(11);
        EXPECT_FALSE(stage.board->isBoardSettled());
        EXPECT_EQ(stage.delegate.count("noMoreMove"), 0u);
        stage.driver.step();  // 0.4 s
        EXPECT_EQ(a->getPosition(), homeA);
        EXPECT_EQ(b->getPosition(), homeB);
        EXPECT_TRUE(stage.board->isBoardSettled());
        EXPECT_EQ(stage.grid(), boardtest::stillBoard());
        // The extra second gives a repeated decision time to show up in the counts.
        stage.driver.advance(1);
        // The still board has no move: the one decision reports it once.
        EXPECT_EQ(stage.delegate.count("noMoreMove"), 1u);
        EXPECT_EQ(stage.delegate.count("isBoostBreakNoMoreMove"), mode == SPEED_MODE ? 1u : 0u);
        EXPECT_EQ(stage.delegate.count("displayScore"), 0u);
        EXPECT_EQ(stage.board->getComboCounter(), 0);
        EXPECT_TRUE(stage.sounds().empty());
    }
}

TEST(MoveCycle, SwapsNeedTwoRestingNeighbours) {
    BoardStage stage;
    stage.start(boardtest::stillBoard());
    stage.swap(3, 3, 4, 4);  // diagonal
    stage.swap(3, 3, 3, 5);  // two apart
    stage.at(2, 2)->setDiamondState(DIAMOND_STATE_WAITING);
    stage.swap(2, 2, 2, 3);
    // A swap that is not accepted starts no motion at all, unlike the refused swap above, which
    // goes out and comes back. So neither the board nor a single gem may have an action running.
    EXPECT_EQ(stage.board->getNumberOfRunningActions(), 0u);
    for (int index = 0; index < 64; ++index)
        EXPECT_EQ(stage.board->getDiamondAtPosition(index)->getNumberOfRunningActions(), 0u)
            << index;
}

TEST(MoveCycle, ALineOfThreeScoresFallsAndRefills) {
    BoardStage stage;
    // Row 3 gets 7 7 7 when (4, 3) comes down.
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}}));
    DiamondSprite* moved = stage.at(4, 3);
    stage.swap(4, 3, 3, 3);
    // A single line leaves the combo at 0; only further lines raise it.
    EXPECT_EQ(stage.board->getComboCounter(), 0);
    stage.driver.steps(12);
    ASSERT_GE(stage.delegate.scoreCalls.size(), 1u);
    const auto& score = stage.delegate.scoreCalls[0];
    // Three gems at 400 points each.
    EXPECT_EQ(score.scores, std::vector<int>{1200});
    EXPECT_EQ(score.colour, 7);
    EXPECT_EQ(score.coins, 0);
    EXPECT_FLOAT_EQ(score.duration, 0.5f);
    EXPECT_EQ(stage.sounds(), std::vector<std::string>{"combo12.mp3"});
    EXPECT_EQ(moved->getDiamondState(), DIAMOND_STATE_DESTROYED);
    EXPECT_EQ(CommonConstant::totalDiamond, 3);
    // Scale up then down over 0.3 s, then the cells are emptied and the columns fall.
    stage.driver.steps(18);
    // Compares gem pointers: the scored gem must have left the cell, whatever is there now.
    EXPECT_NE(stage.at(3, 3), moved);
    ASSERT_GE(stage.settle(), 0);
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    EXPECT_EQ(stage.board->getComboCounter(), 0);
    // Refilled gems may form more lines by chance, so the total is compared with what the delegate
    // was handed and not with a fixed 1200.
    EXPECT_EQ(CommonConstant::totalScore, stage.delegate.scoreHanded);
}

TEST(MoveCycle, BothSwappedGemsMakingLinesRaiseTheComboAtOnce) {
    BoardStage stage;
    // After the swap the 7 lies on top of the 7s in column 4 and the 5 on top of the 5s in column
    // 3, so both gems complete a column of three.
    stage.start(
        paintBoard({{3, 3, "7"}, {2, 4, "7"}, {1, 4, "7"}, {3, 4, "5"}, {2, 3, "5"}, {1, 3, "5"}}));
    stage.swap(3, 3, 3, 4);
    // Read before the first step: the combo and its sound come with the swap itself, while the
    // scores wait for the gems to arrive.
    EXPECT_EQ(stage.board->getComboCounter(), 1);
    EXPECT_EQ(stage.sounds(), std::vector<std::string>{"combo12.mp3"});
    stage.driver.steps(12);
    ASSERT_EQ(stage.delegate.scoreCalls.size(), 2u);
    // The line of the gem named first in the swap is scored first.
    EXPECT_EQ(stage.delegate.scoreCalls[0].colour, 7);
    EXPECT_EQ(stage.delegate.scoreCalls[1].colour, 5);
    ASSERT_GE(stage.settle(), 0);
}

TEST(MoveCycle, ClassificationMakesTheSpecialOfTheShape) {
    struct Case {
        const char* name;
        std::vector<boardtest::Paint> paint;
        std::pair<int, int> from, to;  // the swap; `from` is the player's gem
        std::vector<std::vector<int>> scores;
        std::vector<std::string> decorations;     // in order
        std::vector<std::pair<int, int>> places;  // where each special is made
        bool bigCheer;
    };
    // In the lists with two scores, the second is 400 for each gem of the shape: 4 gems give 1600,
    // 5 give 2000, and the six of the last case, whose corner is shared, give 2400. The first
    // score goes with the special: 3200 for the flame, 6000 for the hyper cube and the star.
    const std::vector<Case> cases = {
        {"four in a row by the player's gem",
         {{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {3, 4, "7"}},
         {4, 3},
         {3, 3},
         {{3200, 1600}},
         {"setFlameGemEffect"},
         {{3, 3}},
         false},
        {"five in a row",
         {{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {3, 4, "7"}, {3, 5, "7"}},
         {4, 3},
         {3, 3},
         {{6000, 2000}},
         {"playHyperCupEffect"},
         {{3, 3}},
         false},
        {"three up and three right: a star at the corner",
         {{3, 2, "7"},
          {3, 3, "7"},
          {4, 1, "7"},
          {5, 1, "7"},
          {3, 0, "7"},
          {2, 0, "1"},
          {3, 1, "6"}},
         {3, 0},
         {3, 1},
         {{6000, 2000}},
         {"playStarGemEffect"},
         {{3, 1}},
         false},
        {"four across and three up: a star at the corner and a flame elsewhere",
         {{3, 0, "7"},
          {3, 2, "7"},
          {3, 3, "7"},
          {4, 1, "7"},
          {5, 1, "7"},
          {3, 1, "6"},
          {2, 1, "7"}},
         {2, 1},
         {3, 1},
         {{6000, 2400}, {3200}},
         {"playStarGemEffect", "setFlameGemEffect"},
         {{3, 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStage stage;
        stage.start(paintBoard(c.paint));
        // Taken before the swap, so the identity check below can tell this gem from a new one put
        // in its place.
        DiamondSprite* player = stage.at(c.from.first, c.from.second);
        stage.swap(c.from.first, c.from.second, c.to.first, c.to.second);
        stage.driver.steps(12);
        // Scored but not yet settled. Cascades would add further calls and specials, so all of
        // this is read first.
        ASSERT_GE(stage.delegate.scoreCalls.size(), c.scores.size());
        for (std::size_t i = 0; i < c.scores.size(); ++i)
            EXPECT_EQ(scoresOf(stage.delegate, i), c.scores[i]);
        ASSERT_EQ(stage.delegate.decorated.size(), c.decorations.size());
        for (std::size_t i = 0; i < c.decorations.size(); ++i)
            EXPECT_EQ(stage.delegate.decorated[i].operation, c.decorations[i]);
        // The last case lists one place for two specials: the star must be at the corner, while
        // the place of the flame is left open.
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(stage.delegate.decorated[i].row, c.places[i].first);
            EXPECT_EQ(stage.delegate.decorated[i].column, c.places[i].second);
            EXPECT_EQ(stage.delegate.decorated[i].colour, 7);
        }
        // Holds for the three cases with one special. There the swapped gem must stay on the board
        // and change its kind, not be removed and replaced.
        if (c.decorations.size() == 1 && c.places[0] == c.to) {
            EXPECT_EQ(stage.at(c.to.first, c.to.second), player)
                << "the player's gem becomes the special";
        }
        // Other cheers may come too, so the list is searched for the big one. Only the case that
        // makes two specials at once expects it.
        bool big = std::find(stage.delegate.cheers.begin(), stage.delegate.cheers.end(),
                             CHEER_BIG) != stage.delegate.cheers.end();
        EXPECT_EQ(big, c.bigCheer);
        EXPECT_GE(stage.settle(), 0);
        EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    }
}

TEST(MoveCycle, SixInARowMakesASuperNovaAtOneOfItsGems) {
    // Several seeds, because the test accepts more than one place for the special.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        BoardStage stage(seed);
        stage.start(paintBoard(
            {{3, 0, "7"}, {3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {3, 4, "7"}, {3, 5, "7"}}));
        stage.swap(4, 3, 3, 3);
        stage.driver.steps(12);
        ASSERT_EQ(stage.delegate.decorated.size(), 1u);
        EXPECT_EQ(stage.delegate.decorated[0].operation, "playSuperNovaEffect");
        EXPECT_EQ(stage.delegate.decorated[0].row, 3);
        // The line covers columns 0 to 5, so each of its gems is a valid place, not just column 3
        // where the swapped gem arrived.
        EXPECT_LE(stage.delegate.decorated[0].column, 5);
        // The second number is again 400 for each gem: 6 * 400 = 2400.
        EXPECT_EQ(scoresOf(stage.delegate, 0), (std::vector<int>{9600, 2400}));
        EXPECT_EQ(stage.countSound("hypergem_creation.mp3"), 1u);
        EXPECT_GE(stage.settle(), 0);
    }
}

TEST(MoveCycle, AHyperCubeOfTheColourBreaksTheLine) {
    BoardStage stage;
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7h"}, {4, 3, "7"}}));
    stage.swap(4, 3, 3, 3);
    // The full 24 frames of a refused swap. Without the cube the row would read 7 7 7 and score
    // after 12.
    stage.driver.steps(24);
    EXPECT_EQ(stage.delegate.count("displayScore"), 0u);
    EXPECT_EQ(stage.at(4, 3)->getDiamondId(), 7) << "refused: back in its cell";
}

TEST(MoveCycle, FourFallingIntoPlaceMakeAFlameAtAGemOfTheLine) {
    // Column 3 loses rows 0..2 to a line of 5s; the 6 above falls to row 0 beside 6 6 and
    // makes 6 6 6 6 with (0, 6)... the flame goes to a gem of that line, none is the player's.
    BoardStage stage;
    stage.start(paintBoard({{0, 3, "5"},
                            {1, 3, "5"},
                            {2, 3, "7"},
                            {2, 4, "5"},
                            {3, 3, "6"},
                            {0, 4, "6"},
                            {0, 5, "6"},
                            {0, 6, "6"},
                            {0, 2, "3"},
                            {1, 4, "3"}}));
    stage.swap(2, 4, 2, 3);
    ASSERT_GE(stage.settle(), 0);
    ASSERT_GE(stage.delegate.decorated.size(), 1u);
    // The line of three 5s makes no special, so the first decoration already belongs to the 6s.
    const auto& flame = stage.delegate.decorated[0];
    EXPECT_EQ(flame.operation, "setFlameGemEffect");
    EXPECT_EQ(flame.row, 0);
    // The 6s fill columns 3 to 6 of row 0, and the flame may go to any of them.
    EXPECT_GE(flame.column, 3);
    EXPECT_LE(flame.column, 6);
    EXPECT_EQ(flame.colour, 6);
    // Call 0 is the line of 5s that started the fall; call 1 is the four 6s.
    EXPECT_EQ(scoresOf(stage.delegate, 1), (std::vector<int>{3200, 1600}));
}

TEST(MoveCycle, CascadesRaiseTheComboWithItsSoundsCheersAndRewards) {
    // The swap makes 7 7 7 in row 0; each removal drops the next line into row 0 one column
    // further right: 1 1 1, then 2 2 2, 3 3 3, 4 4 4. Above row 2 every third column shares
    // a pair of colours no neighbour column has, so the falling columns make no other line.
    BoardStage stage(11);
    // The strings run from row 7 down to row 0, so the last one is the bottom row. The swap brings
    // the 7 at the start of the seventh string down beside the 7 7 in the last one.
    stage.start({"2 4 6 2 4 6 2 4",  //
                 "1 3 5 1 3 5 1 3",  //
                 "2 4 6 2 4 6 2 4",  //
                 "1 3 5 1 3 5 1 3",  //
                 "2 4 6 2 4 6 2 4",  //
                 "1 3 2 3 4 5 1 3",  //
                 "7 1 1 2 3 4 2 4",  //
                 "5 7 7 1 2 3 4 3"});
    stage.swap(1, 0, 0, 0);
    // -1 means the fourth cascade has not been heard yet. The count is taken in that very frame,
    // because a later refill may use up the waiting coin.
    int pendingCoinsAtFourthCascade = -1;
    // Gives up after 20 seconds of play, so a board that never settles fails the assertion below
    // and does not hang the test.
    for (int frame = 0; frame < 60 * 20 && !stage.board->isBoardSettled(); ++frame) {
        stage.driver.step();
        if (pendingCoinsAtFourthCascade < 0 && stage.countSound("combo32.mp3") > 0)
            pendingCoinsAtFourthCascade = stage.board->getPendingCoinDiamonds();
    }
    ASSERT_TRUE(stage.board->isBoardSettled());
    std::vector<std::string> combos;
    // Cascades may play other sounds as well, so only names that begin with "combo" are kept.
    for (const std::string& sound : stage.sounds())
        if (sound.rfind("combo", 0) == 0) combos.push_back(sound);
    // Refilled gems may add more lines after the five planned ones, so only the first five sounds
    // are fixed.
    ASSERT_GE(combos.size(), 5u);
    // By the table in ComboSoundTable the fourth line is at combo 2 and the fifth at combo 3. The
    // first three share the sound of combos 0 and 1.
    EXPECT_EQ(std::vector<std::string>(combos.begin(), combos.begin() + 5),
              (std::vector<std::string>{"combo12.mp3", "combo12.mp3", "combo12.mp3", "combo22.mp3",
                                        "combo32.mp3"}));
    ASSERT_GE(stage.delegate.cheers.size(), 2u);
    // Combo 2 brings the small cheer and combo 3 the big one. Lines at a lower combo bring none,
    // so these are the first two entries.
    EXPECT_EQ(stage.delegate.cheers[0], CHEER_SMALL);
    EXPECT_EQ(stage.delegate.cheers[1], CHEER_BIG);
    EXPECT_GE(pendingCoinsAtFourthCascade, 1);
    EXPECT_EQ(stage.board->getComboCounter(), 0) << "reset when the board settles without a line";
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(scoresOf(stage.delegate, i), std::vector<int>{1200}) << i;
}

TEST(MoveCycle, ComboSoundTable) {
    struct Case {
        int combo;
        const char* sound;
        std::vector<int> cheers;
        int coins;
        int xFactors;  // -1: one of coins or X-factor gems, by chance
    };
    const Case cases[] = {
        {0, "combo12.mp3", {}, 0, 0},
        {1, "combo12.mp3", {}, 0, 0},
        {2, "combo22.mp3", {CHEER_SMALL}, 0, 0},
        {3, "combo32.mp3", {CHEER_BIG}, 1, 0},
        {4, "combo42.mp3", {}, -1, -1},
        {5, "combo52.mp3", {}, -1, -1},
        {9, "combo52.mp3", {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // A new stage for each row, since waiting rewards add up over calls.
        BoardStage stage;
        stage.board->playGetNormalScoreSound(c.combo);
        EXPECT_EQ(stage.sounds(), std::vector<std::string>{c.sound});
        EXPECT_EQ(stage.delegate.cheers, c.cheers);
        if (c.coins >= 0) {
            EXPECT_EQ(stage.board->getPendingCoinDiamonds(), c.coins);
            EXPECT_EQ(stage.board->getPendingXFactorDiamonds(), c.xFactors);
        } else {
            // Which kind comes is left to chance, but it must be exactly one reward.
            EXPECT_EQ(
                stage.board->getPendingCoinDiamonds() + stage.board->getPendingXFactorDiamonds(),
                1);
        }
    }
    // The draw for combos of 4 or more gives both kinds over a few moves.
    BoardStage stage;
    // Nothing is refilled here, so the 40 rewards pile up. More than 5 of each kind shows that the
    // draw does not stick to one.
    for (int i = 0; i < 40; ++i) stage.board->playGetNormalScoreSound(4);
    EXPECT_GT(stage.board->getPendingCoinDiamonds(), 5);
    EXPECT_GT(stage.board->getPendingXFactorDiamonds(), 5);
}

TEST(MoveCycle, FallingGemsAccelerateFromPointTwoToPointOneFiveSecondsPerRow) {
    // A star gem clears column 3; the first gem refilled there falls from above row 7 to row 0.
    BoardStage stage;
    stage.start(paintBoard({{4, 3, "7s"}}));
    stage.board->destroyByDragBoost(stage.at(4, 3));
    // A little over one second: by then column 3 is cleared and its first new gem is on its way
    // into row 7.
    stage.driver.steps(61);
    DiamondSprite* falling = stage.at(7, 3);
    ASSERT_NE(falling, nullptr);
    ASSERT_EQ(falling->getDiamondState(), DIAMOND_STATE_MOVING_DOWN);
    std::vector<float> durations;
    // No real row is -1, so the first pass records a duration too.
    int row = -1;
    for (int frame = 0; frame < 600 && falling->getDiamondState() != DIAMOND_STATE_NORMAL;
         ++frame) {
        // The row changes once for each drop, so one duration is read for each of rows 7 to 0,
        // eight in all. It is read before the step, while that drop's action is still running.
        if (falling->getRow() != row) {
            row = falling->getRow();
            // getActionByTag gives the base type, and the duration is read through
            // FiniteTimeAction. The tag must therefore belong to the drop action, or the cast is
            // wrong.
            auto* drop = static_cast<engine::FiniteTimeAction*>(
                falling->getActionByTag(DiamondSprite::DROP_ACTION_TAG));
            ASSERT_NE(drop, nullptr);
            durations.push_back(drop->getDuration());
        }
        stage.driver.step();
    }
    EXPECT_EQ(falling->getRow(), 0);
    ASSERT_EQ(durations.size(), 8u);
    // Each row takes 0.01 s less than the one before, from 0.20 s down to 0.15 s at the sixth
    // drop. After that the time stays the same.
    const float expected[] = {0.20f, 0.19f, 0.18f, 0.17f, 0.16f, 0.15f, 0.15f, 0.15f};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(durations[i], expected[i], 1e-5) << "step " << i;
    EXPECT_EQ(falling->getDropCounter(), 0) << "reset at rest";
}

TEST(MoveCycle, ACoinOnlyComesOnANewGemOfColourFive) {
    int placed = 0, waited = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        BoardStage stage(seed);
        stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}}));
        // One coin is waiting before the swap, so the first refill can already place it.
        stage.board->setPendingCoinDiamonds(1);
        stage.swap(4, 3, 3, 3);
        bool sawColourFive = false;
        while (!stage.board->isBoardSettled()) {
            stage.driver.step();
            // New gems enter through row 7 while moving down, so watching that row in each frame
            // shows which colours were drawn.
            for (int column = 0; column < 8; ++column) {
                DiamondSprite* top = stage.at(7, column);
                if (top && top->getDiamondState() == DIAMOND_STATE_MOVING_DOWN &&
                    top->getDiamondId() == 5)
                    sawColourFive = true;
            }
        }
        int coins = 0;
        for (int index = 0; index < 64; ++index) {
            DiamondSprite* gem = stage.board->getDiamondAtPosition(index);
            if (gem->isHaveCoin()) {
                ++coins;
                EXPECT_EQ(gem->getDiamondId(), COIN_DIAMOND_COLOR);
                EXPECT_NE(gem->getChildByTag(DiamondSprite::COIN_ICON_TAG), nullptr);
            }
        }
        // The coin is neither lost nor doubled: it sits on a gem or still waits.
        EXPECT_EQ(coins + stage.board->getPendingCoinDiamonds(), 1) << "placed or still waiting";
        // Only this direction is checked. Once a 5 was seen, nothing is claimed beyond the sum
        // above.
        if (!sawColourFive) {
            EXPECT_EQ(stage.board->getPendingCoinDiamonds(), 1)
                << "no gem of colour 5 came: the coin waits";
        }
        (coins ? placed : waited) += 1;
    }
    // Both outcomes must occur among the 12 seeds, otherwise one half of the rule went untested.
    EXPECT_GT(placed, 0);
    EXPECT_GT(waited, 0);
}

TEST(MoveCycle, XFactorGemsRiseALevelOnlyWithNoneOnTheBoardAndStopAtSix) {
    struct Case {
        const char* name;
        int level;
        bool onBoard;
        int expectedFactor;
    };
    const Case cases[] = {
        {"first X-factor gem", 1, false, 2},
        {"one already on the board keeps the level", 3, true, 3},
        {"none on the board raises it", 3, false, 4},
        {"never above six", 6, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<boardtest::Paint> paint = {{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}};
        // The painted gem sits in a corner of row 0, away from the line in columns 1 to 3, so the
        // swap does not remove it. Its factor of 3 matches the level of its case.
        if (c.onBoard) paint.push_back({0, 7, c.level == 3 ? "2x3" : "2x2"});
        BoardStage stage(4);
        stage.start(paintBoard(paint));
        stage.board->setXFactorLevel(c.level);
        stage.board->setPendingXFactorDiamonds(1);
        // Leaves the X-factor gem as the only reward waiting for the refill.
        stage.board->setPendingCoinDiamonds(0);
        stage.swap(4, 3, 3, 3);
        DiamondSprite* spawned = nullptr;
        // Stops at the first hit, because the new gem must be examined before it can be cleared by
        // a later line.
        while (!spawned && !stage.board->isBoardSettled()) {
            stage.driver.step();
            for (int column = 0; column < 8 && !spawned; ++column) {
                DiamondSprite* top = stage.at(7, column);
                // Row 7 and the falling state tell the new gem from the one painted at the bottom,
                // which has a factor above 1 as well.
                if (top && top->getScoreFactor() > 1 &&
                    top->getDiamondState() == DIAMOND_STATE_MOVING_DOWN)
                    spawned = top;
            }
        }
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->getScoreFactor(), c.expectedFactor);
        // The level moves together with the gem: from level 3 with none on the board, both become
        // 4. At level 6 both stay at 6.
        EXPECT_EQ(stage.board->getXFactorLevel(), c.expectedFactor);
        EXPECT_EQ(stage.board->getPendingXFactorDiamonds(), 0);
        EXPECT_NE(spawned->getChildByTag(DiamondSprite::FACTOR_ICON_TAG), nullptr);
        ASSERT_GE(stage.settle(), 0);
    }
}

TEST(MoveCycle, AnXFactorGemMultipliesItsPointsAndACoinGemPaysCoins) {
    BoardStage stage;
    stage.start(paintBoard({{3, 1, "5c"}, {3, 2, "5x3"}, {4, 3, "5"}}));
    stage.swap(4, 3, 3, 3);
    stage.driver.steps(12);
    ASSERT_GE(stage.delegate.scoreCalls.size(), 1u);
    // The coin gem and the plain gem count once and the x3 gem three times: 5 * 400 = 2000.
    EXPECT_EQ(stage.delegate.scoreCalls[0].scores, std::vector<int>{(1 + 3 + 1) * 400});
    // The line holds a single coin gem, which pays 100.
    EXPECT_EQ(stage.delegate.scoreCalls[0].coins, 100);
}

TEST(MoveCycle, ALevelUpSettlesIntoTheLevelUpEffectWithASpecialsOnlySnapshot) {
    BoardStage stage;
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {6, 6, "2f"}}));
    // Set before the swap; the effect is expected only after the board has come to rest.
    stage.board->setLevelUp();
    stage.swap(4, 3, 3, 3);
    ASSERT_GE(stage.settle(), 0);
    // One more frame, so that the decision of the settled board is made before the counts are
    // read.
    stage.driver.step();
    EXPECT_EQ(stage.delegate.count("showLevelUpEffect"), 1u);
    // The level up takes the place of the usual search for a move.
    EXPECT_EQ(stage.delegate.count("noMoreMove"), 0u);
    // Counted afresh from the board, because cascades may have used up the painted flame or made
    // new specials. The snapshot must hold one entry for each special and none for ordinary gems.
    int specials = 0;
    for (int index = 0; index < 64; ++index)
        specials += stage.board->getDiamondAtPosition(index)->isSpecial() ? 1 : 0;
    EXPECT_EQ(DiamondBatch::_saveListDiamondValue.size(), static_cast<unsigned>(specials));
}

TEST(MoveCycle, TheAutomaticHintAsksAfterAWholeIntervalWithoutScoring) {
    BoardStage stage;
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}}));
    stage.board->setAutoShowHint(true);
    EXPECT_TRUE(stage.board->isAutoShowHintOn());
    int frames = 0;
    // Times are counted from the start of the test, not from the last call: frames is kept between
    // calls, so until(20.1) after until(19.9) adds only 12 frames. Each limit lies 0.1 s to one
    // side of a 10 s tick.
    auto until = [&](double seconds) {
        for (; frames < static_cast<int>(seconds * 60); ++frames) stage.driver.step();
    };
    until(10.1);  // the first tick arms the hint
    EXPECT_EQ(stage.delegate.count("showHint"), 0u);
    stage.swap(4, 3, 3, 3);  // a score disarms it
    // The move and its cascades must be over before the tick at 20 s, so that tick finds a resting
    // board.
    until(19.9);
    ASSERT_TRUE(stage.board->isBoardSettled());
    until(20.1);
    EXPECT_EQ(stage.delegate.count("showHint"), 0u) << "that interval held a score";
    // The tick at 20 s armed the hint again, and the one at 30 s ends the first whole interval
    // without a score.
    until(30.1);
    EXPECT_EQ(stage.delegate.count("showHint"), 1u);
    stage.board->setAutoShowHint(false);
    // Three more intervals pass without a score, and none may ask once the automatic hint is off.
    until(60.1);
    EXPECT_EQ(stage.delegate.count("showHint"), 1u);
}
