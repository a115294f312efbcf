/*
 * Special gems are set off on hand-painted boards, and the result is read from the recording
 * delegate, the counters in CommonConstant and the cells. A test paints its specials over a base
 * board, puts it up with start(), then fires by a boost, a swap or the final clear. Many checks
 * run before a frame is stepped, because struck gems keep their mark and their cell only until
 * removal. settle() then plays out the cascades before pool and totals are compared. The counters
 * are static, so exact values need a fresh BoardStage.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"

using namespace Corundex;
using boardtest::BoardStage;
using boardtest::paintBoard;

namespace {

int countOnBoard(const DiamondBatch& board, int special) {
    int n = 0;
    for (int index = 0; index < 64; ++index) {
        DiamondSprite* gem = board.getDiamondAtPosition(index);
        if (gem && gem->getSpecialType() == special) ++n;
    }
    return n;
}

}  // namespace

TEST(SpecialGems, BlastReaches) {
    struct Case {
        const char* name;
        boardtest::Paint special;
        int destroyScore;
        int victims;
        const char* effect;
        int flames, stars, cubes;  // fired-counters after the blast
    };
    // Victims do not include the special itself. A flame gem takes the neighbours it has: 3 in a
    // corner, 5 on an edge, 8 inside. A star gem takes 7 others in its row and 7 in its column
    // wherever it stands. A super nova at (3, 3) covers 24 + 24 cells, less 9 counted twice and
    // itself: 38. In the corner two rows and two columns remain: 16 + 16 - 4 - 1 = 27. A super
    // nova raises none of the three counters.
    const Case cases[] = {
        {"flame gem in a corner",
         {0, 0, "1f"},
         CommonConstant::DESTROY_FLAME_GEM_SCORE,
         3,
         "playFlameGemDestroyEffect",
         1,
         0,
         0},
        {"flame gem on an edge",
         {0, 3, "4f"},
         CommonConstant::DESTROY_FLAME_GEM_SCORE,
         5,
         "playFlameGemDestroyEffect",
         1,
         0,
         0},
        {"flame gem inside",
         {3, 3, "1f"},
         CommonConstant::DESTROY_FLAME_GEM_SCORE,
         8,
         "playFlameGemDestroyEffect",
         1,
         0,
         0},
        {"star gem: its row and its column",
         {3, 3, "1s"},
         CommonConstant::DESTROY_STAR_GEM_SCORE,
         14,
         "playStarGemDestroyEffect",
         0,
         1,
         0},
        {"star gem in a corner",
         {7, 7, "3s"},
         CommonConstant::DESTROY_STAR_GEM_SCORE,
         14,
         "playStarGemDestroyEffect",
         0,
         1,
         0},
        {"super nova: three rows and three columns",
         {3, 3, "1n"},
         CommonConstant::DESTROY_SUPER_NOVA_SCORE,
         38,
         "playSuperNovaDestroyEffect",
         0,
         0,
         0},
        {"super nova in a corner",
         {0, 0, "1n"},
         CommonConstant::DESTROY_SUPER_NOVA_SCORE,
         27,
         "playSuperNovaDestroyEffect",
         0,
         0,
         0},
        // Colour 1 of the base lies on the diagonals r + c = 0, 6, 12: 11 cells, one the cube's.
        {"hyper cube: every gem of its colour",
         {3, 3, "1h"},
         CommonConstant::DESTROY_HYPER_CUBE_SCORE,
         10,
         "playHyperCupDestroyEffect",
         0,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStage stage;
        stage.start(paintBoard({c.special}));
        stage.board->destroyByDragBoost(stage.at(c.special.row, c.special.column));
        // The next check reads scoreCalls[0], so an empty list has to end the test here. That call
        // carries the blast's own score and the victims' sum, 8 * 400 = 3200 for the inner flame
        // gem.
        ASSERT_GE(stage.delegate.scoreCalls.size(), 1u);
        EXPECT_EQ(stage.delegate.scoreCalls[0].scores,
                  (std::vector<int>{c.destroyScore, c.victims * 400}));
        EXPECT_EQ(stage.delegate.count(c.effect), 1u);
        EXPECT_EQ(CommonConstant::totalFlameGem, c.flames);
        EXPECT_EQ(CommonConstant::totalStarGem, c.stars);
        EXPECT_EQ(CommonConstant::totalHyperCube, c.cubes);
        // The marks are counted before settle(), because the refill replaces struck gems with
        // unmarked ones.
        int struck = 0;
        for (int index = 0; index < 64; ++index) {
            DiamondSprite* gem = stage.board->getDiamondAtPosition(index);
            struck += gem && gem->isSpecialDestroying() ? 1 : 0;
        }
        // The flame gem leaves its cell at once; the others stay in it until they are removed.
        EXPECT_EQ(struck, c.victims + (c.flames ? 0 : 1));
        EXPECT_GE(stage.settle(), 0);
        EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    }
}

TEST(SpecialGems, AChainFiresEverySpecialExactlyOnce) {
    // The flame reaches the star and the super nova; the nova's blast covers the star again.
    BoardStage stage;
    // Row 0 is the bottom, so the super nova stands above the flame and the star beside it. The
    // nova's rows 3 to 5 and columns 2 to 4 include (3, 4): the star is reached twice and must
    // still score once.
    stage.start(paintBoard({{3, 3, "1f"}, {3, 4, "2s"}, {4, 3, "2n"}}));
    stage.board->destroyByDragBoost(stage.at(3, 3));
    EXPECT_EQ(stage.delegate.countScore(CommonConstant::DESTROY_FLAME_GEM_SCORE), 1u);
    EXPECT_EQ(stage.delegate.countScore(CommonConstant::DESTROY_STAR_GEM_SCORE), 1u);
    EXPECT_EQ(stage.delegate.countScore(CommonConstant::DESTROY_SUPER_NOVA_SCORE), 1u);
    EXPECT_EQ(stage.delegate.count("playStarGemDestroyEffect"), 1u);
    EXPECT_EQ(stage.delegate.count("playSuperNovaDestroyEffect"), 1u);
    EXPECT_EQ(CommonConstant::totalFlameGem, 1);
    EXPECT_EQ(CommonConstant::totalStarGem, 1);
    // Three fired: one more coin gem and one more X-factor gem, and the big cheer.
    EXPECT_EQ(stage.board->getPendingCoinDiamonds(), 1);
    EXPECT_EQ(stage.board->getPendingXFactorDiamonds(), 1);
    EXPECT_EQ(stage.delegate.cheers, std::vector<int>{CHEER_BIG});
    ASSERT_GE(stage.settle(), 0);
    EXPECT_EQ(stage.delegate.count("playFinishSuperNovaDestroyEffect"), 0u)
        << "the view's marker, not the board";
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
    EXPECT_EQ(CommonConstant::totalScore, stage.delegate.scoreHanded);
}

TEST(SpecialGems, ASpecialOfTheMatchStruckWhileWaitingFiresOnce) {
    // 7s 7f [7 comes down]: the flame fires first and its blast covers the waiting star.
    BoardStage stage;
    stage.start(paintBoard({{3, 1, "7s"}, {3, 2, "7f"}, {4, 3, "7"}}));
    stage.swap(4, 3, 3, 3);
    // Twelve frames are 0.2 s, enough for the swap and both blasts. The star's effect is counted
    // here and again after settle(), so a late second firing would show too.
    stage.driver.steps(12);
    EXPECT_EQ(stage.delegate.count("playFlameGemDestroyEffect"), 1u);
    EXPECT_EQ(stage.delegate.count("playStarGemDestroyEffect"), 1u);
    EXPECT_EQ(stage.delegate.countScore(CommonConstant::DESTROY_STAR_GEM_SCORE), 1u);
    EXPECT_EQ(CommonConstant::totalStarGem, 1);
    // Two fired: either one more coin gem or one more X-factor gem, and the big cheer.
    EXPECT_EQ(stage.board->getPendingCoinDiamonds() + stage.board->getPendingXFactorDiamonds(), 1);
    EXPECT_EQ(stage.delegate.cheers, std::vector<int>{CHEER_BIG});
    ASSERT_GE(stage.settle(), 0);
    EXPECT_EQ(stage.delegate.count("playStarGemDestroyEffect"), 1u);
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
}

TEST(SpecialGems, AMatchThroughASpecialFiresItScoresTheRestAndMakesItsOwnSpecial) {
    // Four in a row through a star gem: the star fires, the survivors are scored and shown,
    // and the line's flame gem is made at one of its cells.
    BoardStage stage;
    stage.start(paintBoard({{3, 1, "7s"}, {3, 2, "7"}, {3, 4, "7"}, {4, 3, "7"}}));
    stage.swap(4, 3, 3, 3);
    stage.driver.steps(12);
    EXPECT_EQ(stage.delegate.countScore(CommonConstant::DESTROY_STAR_GEM_SCORE), 1u);
    EXPECT_EQ(stage.delegate.countScore(CommonConstant::CREATE_FLAME_GEM_SCORE), 1u);
    // Entry 0 is used below to find the new gem, so there must be one. The board chooses the
    // column within the line, and the test takes it from the delegate instead of fixing it.
    ASSERT_EQ(stage.delegate.decorated.size(), 1u);
    EXPECT_EQ(stage.delegate.decorated[0].operation, "setFlameGemEffect");
    EXPECT_EQ(stage.delegate.decorated[0].row, 3);
    EXPECT_EQ(stage.delegate.decorated[0].colour, 7);
    EXPECT_EQ(stage.delegate.cheers, std::vector<int>{CHEER_SMALL});
    DiamondSprite* flame = stage.at(3, stage.delegate.decorated[0].column);
    EXPECT_EQ(flame->getSpecialType(), FLAME_GEM);
    EXPECT_EQ(flame->getDiamondState(), DIAMOND_STATE_NORMAL);
    ASSERT_GE(stage.settle(), 0);
    EXPECT_EQ(CommonConstant::totalScore, stage.delegate.scoreHanded);
}

TEST(SpecialGems, AHyperCubeCaughtByAStarExplodesInTheStarsColour) {
    BoardStage stage;
    stage.start(paintBoard({{3, 3, "2s"}, {3, 6, "5h"}}));
    // The cube takes the gems of colour 2 that the star's row and column left.
    std::size_t left = 0;
    // Counted before the blast, while the painted colours are still there. Row 3 and column 3 are
    // left out because the star strikes those gems itself, and the cube must not take them again.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            left += row != 3 && column != 3 && stage.at(row, column)->getDiamondId() == 2 ? 1 : 0;
    stage.board->destroyByDragBoost(stage.at(3, 3));
    ASSERT_EQ(stage.delegate.hyperCubeColours.size(), 1u);
    EXPECT_EQ(stage.delegate.hyperCubeColours[0], 2);
    EXPECT_EQ(stage.delegate.hyperCubeVictimCounts[0], left);
    EXPECT_EQ(CommonConstant::totalHyperCube, 1);
    ASSERT_GE(stage.settle(), 0);
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
}

TEST(SpecialGems, SwappingWithAHyperCubeExplodesItInTheOtherColourWithoutMoving) {
    BoardStage stage;
    stage.start(paintBoard({{3, 3, "1h"}}));
    DiamondSprite* cube = stage.at(3, 3);
    DiamondSprite* other = stage.at(3, 4);
    // The colour is read before the swap, since the blast strikes this gem too.
    int colour = other->getDiamondId();
    stage.swap(3, 3, 3, 4);
    EXPECT_EQ(stage.at(3, 3), cube);
    EXPECT_EQ(stage.at(3, 4), other);
    ASSERT_EQ(stage.delegate.hyperCubeColours, std::vector<int>{colour});
    EXPECT_TRUE(other->isSpecialDestroying()) << "the other gem is among the victims";
    EXPECT_TRUE(stage.delegate.cheers.empty());
    ASSERT_GE(stage.settle(), 0);
}

TEST(SpecialGems, TwoHyperCubesSwappedClearEverythingButOtherCubes) {
    BoardStage stage;
    stage.start(paintBoard({{3, 3, "1h"}, {3, 4, "2h"}, {6, 6, "3h"}, {0, 0, "1f"}}));
    stage.swap(3, 3, 3, 4);
    EXPECT_EQ(CommonConstant::totalHyperCube, 2);
    EXPECT_EQ(stage.delegate.count("playHyperCupDestroyEffect"), 2u);
    // Only the sum over both cubes is checked: 64 cells less three cubes and the flame gem are 60
    // gems, worth 60 * 400 = 24000 points. The flame gem is not a victim because it is fired as a
    // special.
    std::size_t victims =
        stage.delegate.hyperCubeVictimCounts[0] + stage.delegate.hyperCubeVictimCounts[1];
    EXPECT_EQ(victims, 64u - 4u) << "all but the three cubes and the flame gem";
    EXPECT_EQ(
        stage.delegate.scoreCalls[0].scores,
        (std::vector<int>{CommonConstant::DESTROY_ALL_MAP_SCORE, static_cast<int>(victims) * 400}));
    EXPECT_EQ(CommonConstant::totalFlameGem, 1) << "the specials on the board are fired";
    EXPECT_FALSE(stage.at(6, 6)->isSpecialDestroying());
    ASSERT_GE(stage.settle(), 0);
    EXPECT_EQ(countOnBoard(*stage.board, HYPER_CUBE), 1) << "the third cube survives";
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
}

TEST(SpecialGems, OneCubeBoardClearTakesEveryOtherGem) {
    BoardStage stage;
    stage.start(paintBoard({{3, 3, "1h"}, {5, 5, "4h"}, {0, 7, "2s"}}));
    // The board clear is called directly here, without a swap. The counter reads 2 although one
    // cube is passed in and the other stays on the board. The victims are 64 less two cubes and
    // the star, which fires instead: 61 gems for 24400 points.
    stage.board->playHyperCubeDestroyAllMap(stage.at(3, 3));
    EXPECT_EQ(CommonConstant::totalHyperCube, 2);
    ASSERT_GE(stage.delegate.hyperCubeVictimCounts.size(), 1u);
    EXPECT_EQ(stage.delegate.hyperCubeVictimCounts[0], 61u);
    EXPECT_EQ(stage.delegate.scoreCalls[0].scores,
              (std::vector<int>{CommonConstant::DESTROY_ALL_MAP_SCORE, 61 * 400}));
    EXPECT_EQ(CommonConstant::totalStarGem, 1);
    ASSERT_GE(stage.settle(), 0);
    EXPECT_EQ(countOnBoard(*stage.board, HYPER_CUBE), 1);
}

TEST(SpecialGems, GemsAboveAFlameBlastJumpAndFallBackWhenTheRefillStarts) {
    BoardStage stage;
    stage.start(paintBoard({{2, 3, "1f"}}));
    stage.board->destroyByDragBoost(stage.at(2, 3));
    // The blast at (2, 3) covers rows 1 to 3 of columns 2 to 4, so the gems that jump are those
    // from row 4 up in these columns. Column 5 lies outside and stays still.
    for (int column = 2; column <= 4; ++column)
        for (int row = 4; row < 8; ++row)
            EXPECT_NE(stage.at(row, column)->getActionByTag(DiamondSprite::BOUNCE_ACTION_TAG),
                      nullptr)
                << row << column;
    EXPECT_EQ(stage.at(4, 5)->getActionByTag(DiamondSprite::BOUNCE_ACTION_TAG), nullptr);
    DiamondSprite* above = stage.at(4, 3);
    DiamondSprite* top = stage.at(7, 3);
    // Six frames are 0.1 s into the jump. At this moment the offset is smaller further up: 40 *
    // 0.13 = 5.2 in row 4, but 40 * 0.07 = 2.8 in row 7.
    stage.driver.steps(6);
    EXPECT_NEAR(above->getPositionY() - stage.board->caculateDiamondPosition(4, 3).y, 40 * 0.13f,
                1e-3);
    EXPECT_NEAR(top->getPositionY() - stage.board->caculateDiamondPosition(7, 3).y, 40 * 0.07f,
                1e-3);
    stage.driver.steps(25);  // 0.52 s: the blast is over and the columns fall
    EXPECT_EQ(above->getDiamondState(), DIAMOND_STATE_MOVING_DOWN);
    EXPECT_NE(above->getActionByTag(DiamondSprite::DROP_ACTION_TAG), nullptr);
    ASSERT_GE(stage.settle(), 0);
    // Positions are compared exactly, so neither the jump nor the fall may leave a gem slightly
    // off its cell. A settled board is full, which is why the gem is used without a null check.
    for (int index = 0; index < 64; ++index) {
        DiamondSprite* gem = stage.board->getDiamondAtPosition(index);
        EXPECT_EQ(gem->getPosition(), stage.board->caculateDiamondPosition(index)) << index;
    }
}

TEST(SpecialGems, SpeedModesFinalClearFiresRoundAfterRoundAndEndsOnce) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        BoardStage stage(seed, SPEED_MODE);
        stage.start(
            paintBoard({{1, 1, "1f"}, {5, 2, "6s"}, {3, 6, "3n"}, {6, 6, "1h"}, {0, 4, "5f"}}));
        // The game counts as over from this call on, but the delegate hears of it only after the
        // last round. Cascades between rounds can make new specials, so the check at the end
        // covers the whole board, not just the five painted cells.
        stage.board->finalDestroySpecialDiamondsOnMap();
        EXPECT_TRUE(stage.board->isGameOver());
        EXPECT_EQ(stage.delegate.count("speedModeGameOver"), 0u);
        int frames = 0;
        // The limit of 3600 frames, 60 s of game time, turns a clear that never ends into a failed
        // check instead of a hanging test.
        while (stage.delegate.count("speedModeGameOver") == 0 && frames < 60 * 60) {
            stage.driver.step();
            ++frames;
        }
        EXPECT_EQ(stage.delegate.count("speedModeGameOver"), 1u);
        EXPECT_TRUE(stage.board->isBoardSettled());
        for (int index = 0; index < 64; ++index)
            EXPECT_FALSE(stage.board->getDiamondAtPosition(index)->isSpecial()) << index;
        stage.driver.advance(5);
        EXPECT_EQ(stage.delegate.count("speedModeGameOver"), 1u);
        EXPECT_EQ(stage.delegate.count("noMoreMove"), 0u);
    }
}

TEST(SpecialGems, SpeedModeWithoutSpecialsEndsAtOnce) {
    BoardStage stage(1, SPEED_MODE);
    stage.start(paintBoard({}));
    // With nothing to fire there is no round to wait for: the delegate is told within this call,
    // before a frame is stepped.
    stage.board->finalDestroySpecialDiamondsOnMap();
    EXPECT_EQ(stage.delegate.count("speedModeGameOver"), 1u);
    EXPECT_TRUE(stage.board->isGameOver());
}

TEST(SpecialGems, TimeUpWhileTheBoardStillMovesEndsOnceItIsStill) {
    BoardStage stage(1, SPEED_MODE);
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}}));
    stage.swap(4, 3, 3, 3);
    // After 20 frames, 0.33 s, the match of three 7s is still being resolved. The assert below
    // guards this premise, because a still board without specials would end the game at once, as
    // in the test above.
    stage.driver.steps(20);
    ASSERT_FALSE(stage.board->isBoardSettled());
    stage.board->finalDestroySpecialDiamondsOnMap();
    EXPECT_EQ(stage.delegate.count("speedModeGameOver"), 0u);
    ASSERT_GE(stage.settle(), 0);
    stage.driver.advance(3);
    EXPECT_EQ(stage.delegate.count("speedModeGameOver"), 1u);
}

TEST(SpecialGems, EmptyListsAndMissingSecondPlacesAreHandled) {
    BoardStage stage;
    stage.start(paintBoard({{3, 3, "1s"}}));
    // An empty list starts nothing and answers false, and a null gem without victims reaches the
    // delegate with no call. The check on calls also relies on start() leaving no recorded calls
    // behind.
    EXPECT_FALSE(stage.board->checkForSpecialDiamondDestroy({}, FLAME_GEM, STAR_GEM));
    stage.board->displayDestroyScore(nullptr, {});
    EXPECT_TRUE(stage.delegate.calls.empty());

    // One gem, two new specials asked: the second has no other place.
    stage.driver.clearLog();
    // The single gem is the only place on offer and the flame gem gets it. The star request is
    // logged and dropped, and the call still answers true.
    EXPECT_TRUE(stage.board->checkForSpecialDiamondDestroy({stage.at(3, 3)}, FLAME_GEM, STAR_GEM));
    EXPECT_EQ(stage.driver.countLogLines("no second place"), 1u);
    EXPECT_EQ(stage.delegate.count("setFlameGemEffect"), 1u);
    EXPECT_EQ(stage.delegate.count("playStarGemEffect"), 0u);
    EXPECT_EQ(stage.at(3, 3)->getSpecialType(), FLAME_GEM);
    ASSERT_GE(stage.settle(), 0);

    // A second special from a list with no other destroyed gem is skipped.
    DiamondBatch::DiamondList single = {stage.at(0, 0)};
    // The state is set by hand so that the list holds a destroyed gem, but it is the same gem that
    // is passed as the place. That leaves no other one for the second special.
    stage.at(0, 0)->setDiamondState(DIAMOND_STATE_DESTROYED);
    stage.board->playDragOnAndDestroyEffect(single, stage.at(0, 0), FLAME_GEM, true);
    EXPECT_EQ(stage.driver.countLogLines("no gem left for a second special"), 1u);
}
