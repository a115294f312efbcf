/*
 * Checks the boosts a player drags onto a gem, and the catalogue that describes them. A painted
 * board gets a boost type and a position through checkForDragBoost, which returns the gem it hit,
 * or null if no resting gem lies there or the boost is not one for gems. The gem takes the power
 * at once, and the tests then advance the clock until the blast has played out. The catalogue test
 * needs no board.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "classic/board/boost_info.h"

using namespace Corundex;
using boardtest::BoardStage;
using boardtest::paintBoard;

TEST(DragBoost, TheGemUnderTheFingerTakesThePowerAndFires) {
    struct Case {
        const char* name;
        const char* cell;  // what (4, 4) holds
        BOOST_TYPE boost;
        int special;     // the power it takes
        int bonusCoins;  // totalCoinInGame gained at once
    } cases[] = {
        {"flame", "2", BOOST_FLAME_GEM, FLAME_GEM, 0},
        {"star on a coin gem: no bonus", "5c", BOOST_STAR_GEM, STAR_GEM, 0},
        {"cube on a coin gem pays the bonus", "5c", BOOST_HYPER_CUBE, HYPER_CUBE, 10},
    };
    for (const Case& c : cases) {
        BoardStage stage;
        stage.start(paintBoard({{4, 4, c.cell}}));
        DiamondSprite* gem = stage.at(4, 4);
        DiamondSprite* hit = stage.board->checkForDragBoost(gem->getPosition(), c.boost);
        ASSERT_EQ(hit, gem) << c.name;
        EXPECT_EQ(gem->getSpecialType(), c.special) << c.name;
        // The total is shared state and is compared as an absolute value, so it must be zero when
        // each case starts.
        EXPECT_EQ(CommonConstant::totalCoinInGame, c.bonusCoins) << c.name;
        // 0.25 s is just short of the 0.3 s delay, and the 0.1 s below takes the clock to 0.35 s,
        // past it.
        stage.driver.advance(0.25);
        EXPECT_TRUE(stage.delegate.scoreCalls.empty()) << c.name << ": fires after 0.3 s";
        stage.driver.advance(0.1);
        ASSERT_GE(stage.settle(), 0) << c.name;
        EXPECT_FALSE(stage.delegate.scoreCalls.empty()) << c.name;
        EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board)) << c.name;
    }
}

TEST(DragBoost, OnlyARestingGemTakesABoost) {
    BoardStage stage;
    stage.start(boardtest::stillBoard());
    // 100 units are two and a half gems, well clear of the corner cell.
    engine::Vec2 outside = stage.at(0, 0)->getPosition() - engine::Vec2(100, 100);
    EXPECT_EQ(stage.board->checkForDragBoost(outside, BOOST_FLAME_GEM), nullptr);
    for (int state : {DIAMOND_STATE_MOVING_DOWN, DIAMOND_STATE_SWAPPING, DIAMOND_STATE_DESTROYED}) {
        stage.at(3, 3)->setDiamondState(state);
        EXPECT_EQ(stage.board->checkForDragBoost(stage.at(3, 3)->getPosition(), BOOST_STAR_GEM),
                  nullptr)
            << state;
        EXPECT_FALSE(stage.at(3, 3)->isSpecial()) << state;
    }
    // The gem can take a boost again, so the refusal below must come from the boost's type and not
    // from the gem's state.
    stage.at(3, 3)->setDiamondState(DIAMOND_STATE_NORMAL);
    EXPECT_EQ(stage.board->checkForDragBoost(stage.at(3, 3)->getPosition(), BOOST_TIMER), nullptr)
        << "not a gem boost";
}

TEST(DragBoost, ACubeBoostOnACubeClearsTheBoard) {
    BoardStage stage;
    stage.start(paintBoard({{2, 2, "4h"}}));
    DiamondSprite* cube = stage.at(2, 2);
    EXPECT_EQ(stage.board->checkForDragBoost(cube->getPosition(), BOOST_HYPER_CUBE), cube);
    // No time has passed since the drop, so the cube must collect its victims and report the score
    // within the call itself, without the delay the other boosts have.
    ASSERT_GE(stage.delegate.hyperCubeVictimCounts.size(), 1u);
    // The board has 8 by 8 cells, and 64 less the cube is 63.
    EXPECT_EQ(stage.delegate.hyperCubeVictimCounts[0], 63u) << "every other gem";
    // One call carries two amounts: the bonus for clearing the board, then 400 for each victim,
    // which makes 25200.
    EXPECT_EQ(stage.delegate.scoreCalls[0].scores,
              (std::vector<int>{CommonConstant::DESTROY_ALL_MAP_SCORE, 63 * 400}));
    ASSERT_GE(stage.settle(), 0);
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
}

TEST(BoostCatalogue, PricesPicturesAndDescriptions) {
    struct Case {
        BOOST_TYPE type;
        int price;
        const char* picture;
    } cases[] = {
        {BOOST_RESET_MAP, 5000, "CHUYENBANDO_IN5BOOTS.png"},
        {BOOST_FLAME_GEM, 7500, "BOMB_IN5BOOTS.png"},
        {BOOST_HYPER_CUBE, 10000, "HYPERCUPE_IN5BOOTS.png"},
        {BOOST_STAR_GEM, 9500, "STAR_GEM_IN5BOOTS.png"},
        {BOOST_TIMER, 5000, "TIME_IN5BOOTS.png"},
        {BOOST_NONE, 0, ""},
    };
    for (const Case& c : cases) {
        BoostInfo boost(c.type);
        EXPECT_EQ(boost.getBoostType(), c.type);
        EXPECT_EQ(boost.getBoostPrice(), c.price) << c.type;
        EXPECT_EQ(boost.getBoostImageName(), c.picture) << c.type;
        EXPECT_FALSE(boost.getBoostDescription().empty()) << c.type;
    }
}
