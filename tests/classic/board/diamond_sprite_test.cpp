/*
 * Checks how a gem's state, power, score factor, coin and selection react to their setters, and
 * how they turn into a save code and back. Tests build their own BoardStage and take gems from its
 * board with getNextDiamond, so nothing here deletes a gem. The save and restore tables mirror
 * each other: codes 1 to 11 come out of getDiamondType and go back in through setDiamondInfo. The
 * last test fills a gem with non-default values and checks that resetAllProperties leaves none of
 * them behind for the gem's next use.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "classic/board/board_frames.h"

using namespace Corundex;
using boardtest::BoardStage;

namespace {

// Gives the board's next gem colour 3, which later checks rely on, such as the "3" that starts the
// save string and diamondFrame(3). The state stays as getNextDiamond left it, so a test that needs
// a certain state must set it.
DiamondSprite* freshGem(BoardStage& stage) {
    DiamondSprite* gem = stage.board->getNextDiamond();
    gem->setDiamondId(3);
    return gem;
}

}  // namespace

TEST(DiamondSprite, StateRulesSetAndClearTheTouchedFlagAndResetTheDropCounter) {
    BoardStage stage;
    struct Case {
        int state;
        bool touchedAfterSwapping;  // set 4 first, then `state`
        // False means that entering the state puts the counter of 4 back to 0.
        bool dropCounterKept;
    };
    // NORMAL alone resets the drop counter. SWAPPING and DESTROYED end with the touched flag up,
    // while the other states clear it. As the gem starts from SWAPPING, the DESTROYED row cannot
    // tell setting the flag from leaving it alone.
    const Case cases[] = {
        {DIAMOND_STATE_MOVING_DOWN, false, true}, {DIAMOND_STATE_WAITING, false, true},
        {DIAMOND_STATE_NORMAL, false, false},     {DIAMOND_STATE_SWAPPING, true, true},
        {DIAMOND_STATE_DESTROYED, true, true},    {DIAMOND_STATE_SPECIAL_DESTROYED, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        DiamondSprite* gem = freshGem(stage);
        // Raises the flag first, so that a false result below proves that the new state cleared
        // it.
        gem->setDiamondState(DIAMOND_STATE_SWAPPING);
        EXPECT_TRUE(gem->isTouch());
        // Set between the two state changes, so only the second one can be what resets it.
        gem->setDropCounter(4);
        gem->setDiamondState(c.state);
        EXPECT_EQ(gem->isTouch(), c.touchedAfterSwapping);
        EXPECT_EQ(gem->getDropCounter(), c.dropCounterKept ? 4 : 0);
    }

    // One gem walks through the whole table, so the answers must follow its present state and not
    // what it was before.
    DiamondSprite* gem = freshGem(stage);
    struct Derived {
        int state;
        bool normal, canDrop, swapping, destroying, specialDestroying;
    };
    // WAITING and NORMAL differ in one point: both may drop, but only a NORMAL gem may be swapped
    // or selected.
    const Derived derived[] = {
        {DIAMOND_STATE_NONE, false, false, false, false, false},
        {DIAMOND_STATE_MOVING_DOWN, false, false, false, false, false},
        {DIAMOND_STATE_WAITING, false, true, false, false, false},
        {DIAMOND_STATE_NORMAL, true, true, false, false, false},
        {DIAMOND_STATE_SWAPPING, false, false, true, false, false},
        {DIAMOND_STATE_DESTROYED, false, false, false, true, false},
        {DIAMOND_STATE_SPECIAL_DESTROYED, false, false, false, false, true},
    };
    for (const Derived& d : derived) {
        SCOPED_TRACE(d.state);
        gem->setDiamondState(d.state);
        EXPECT_EQ(gem->isNormal(), d.normal);
        EXPECT_EQ(gem->isCanSwap(), d.normal);
        EXPECT_EQ(gem->isCanSelect(), d.normal);
        EXPECT_EQ(gem->isCanDrop(), d.canDrop);
        EXPECT_EQ(gem->isSwapping(), d.swapping);
        // isDestroying covers the ordinary destruction alone. For SPECIAL_DESTROYED it is false
        // and isSpecialDestroying answers instead, so code that wants both must ask both.
        EXPECT_EQ(gem->isDestroying(), d.destroying);
        EXPECT_EQ(gem->isNormalDestroying(), d.destroying);
        EXPECT_EQ(gem->isSpecialDestroying(), d.specialDestroying);
    }
}

TEST(DiamondSprite, SaveCodesFollowTheFirstRuleThatApplies) {
    BoardStage stage;
    struct Case {
        int factor;
        bool coin;
        int special;
        int code;
    };
    // The score factor is looked at first, then the coin, then the power. The first row has all
    // three and saves as 11 for its factor of 6; the cube with a coin saves as 9 for the coin.
    // Factors 2, 3, 4, 5 and 6 give 6, 7, 8, 10 and 11, with the coin's 9 in between.
    const Case cases[] = {
        {6, true, FLAME_GEM, 11},
        {5, false, DIAMOND_SPECIAL_NONE, 10},
        {4, false, STAR_GEM, 8},
        {3, false, DIAMOND_SPECIAL_NONE, 7},
        {2, true, DIAMOND_SPECIAL_NONE, 6},
        {1, true, HYPER_CUBE, 9},
        {1, false, FLAME_GEM, 2},
        {1, false, HYPER_CUBE, 3},
        {1, false, STAR_GEM, 4},
        {1, false, SUPER_NOVA, 5},
        {1, false, DIAMOND_SPECIAL_NONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DiamondSprite* gem = freshGem(stage);
        gem->setSpecialType(c.special);
        gem->setScoreFactor(c.factor);
        gem->setHaveCoin(c.coin);
        EXPECT_EQ(gem->getDiamondType(), c.code);
        // The string is the colour digit followed directly by the code, so colour 3 with code 11
        // reads "311". The colour takes one digit, and the rest is the code.
        EXPECT_EQ(gem->getDiamondInfo(), "3" + std::to_string(c.code));
    }
}

TEST(DiamondSprite, RestoringFromACodeSetsColourAndPowerAndUnknownCodesOnlyTheColour) {
    BoardStage stage;
    struct Case {
        int code;
        int special;
        int factor;
        bool coin;
    };
    // A code restores one property and leaves the others at their defaults. A flame gem with a
    // coin and factor 6 saves as 11, so it comes back with the factor alone. The last three rows
    // lie outside 1 to 11.
    const Case cases[] = {
        {1, DIAMOND_SPECIAL_NONE, 1, false},
        {2, FLAME_GEM, 1, false},
        {3, HYPER_CUBE, 1, false},
        {4, STAR_GEM, 1, false},
        {5, SUPER_NOVA, 1, false},
        {6, DIAMOND_SPECIAL_NONE, 2, false},
        {7, DIAMOND_SPECIAL_NONE, 3, false},
        {8, DIAMOND_SPECIAL_NONE, 4, false},
        {9, DIAMOND_SPECIAL_NONE, 1, true},
        {10, DIAMOND_SPECIAL_NONE, 5, false},
        {11, DIAMOND_SPECIAL_NONE, 6, false},
        {0, DIAMOND_SPECIAL_NONE, 1, false},
        {12, DIAMOND_SPECIAL_NONE, 1, false},
        {-7, DIAMOND_SPECIAL_NONE, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DiamondSprite* gem = stage.board->getNextDiamond();
        gem->setDiamondInfo(6, c.code);
        EXPECT_EQ(gem->getDiamondId(), 6);
        EXPECT_EQ(gem->getSpecialType(), c.special);
        EXPECT_EQ(gem->getScoreFactor(), c.factor);
        EXPECT_EQ(gem->isHaveCoin(), c.coin);
        // An unknown code leaves a plain gem, and a plain gem saves as 1. Restoring -7 and saving
        // again therefore gives 1, not -7.
        bool known = c.code >= 1 && c.code <= 11;
        EXPECT_EQ(gem->getDiamondType(), known ? c.code : 1);
    }
    // The cube's picture and its animation start with the code.
    DiamondSprite* cube = stage.board->getNextDiamond();
    cube->setDiamondInfo(2, 3);
    EXPECT_TRUE(cube->isFrameDisplayed(findBoardFrame("rubik_0.png")));
    EXPECT_NE(cube->getActionByTag(DiamondSprite::HYPER_CUBE_ANIMATION_TAG), nullptr);
    cube->setDiamondId(5);
    EXPECT_TRUE(cube->isFrameDisplayed(findBoardFrame("rubik_0.png")))
        << "a cube keeps its picture";
}

TEST(DiamondSprite, SavedColoursOutsideTheRangeBecomeARandomColour) {
    BoardStage stage;
    std::set<int> seen;
    // 0 and 8 sit just outside the colours 1 to 7. They are repeated to give the random draw
    // enough chances to show several colours.
    for (int colour : {0, 8, -1, 99, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8}) {
        DiamondSprite* gem = stage.board->getNextDiamond();
        gem->setDiamondInfo(colour, 4);
        EXPECT_TRUE(isValidDiamondColor(gem->getDiamondId())) << colour;
        // The picture has to match the colour that was drawn, not the number that was passed in.
        EXPECT_TRUE(gem->isFrameDisplayed(diamondFrame(gem->getDiamondId())));
        EXPECT_EQ(gem->getSpecialType(), STAR_GEM);
        seen.insert(gem->getDiamondId());
    }
    // Clamping would give just two colours, 1 for the low inputs and 7 for the high ones, so the
    // test asks for more than two.
    EXPECT_GT(seen.size(), 2u) << "the colour is drawn, not fixed";
}

TEST(DiamondSprite, SelectionPlaysTheColoursSparkleAndShowsTheIcon) {
    BoardStage stage;
    DiamondSprite* gem = freshGem(stage);
    EXPECT_EQ(gem->getChildByTag(DiamondSprite::SELECTING_ICON_TAG), nullptr)
        << "made at the first selection";
    gem->setIsSelected(true);
    auto* icon = gem->getChildByTag(DiamondSprite::SELECTING_ICON_TAG);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // A gem is 40 units wide, so its middle in its own coordinates is (20, 20).
    EXPECT_EQ(icon->getPosition(), engine::Vec2(20, 20)) << "centred";
    EXPECT_EQ(icon->getLocalZOrder(), 1);
    EXPECT_NE(gem->getActionByTag(DiamondSprite::SELECT_ANIMATION_TAG), nullptr);
    gem->setIsSelected(true);
    // A second sparkle started on top of the first would make this 2.
    EXPECT_EQ(gem->getNumberOfRunningActions(), 1u) << "selecting twice changes nothing";
    gem->setIsSelected(false);
    // Deselecting hides the icon but keeps the node, so the pointer taken above can still be used.
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(gem->getActionByTag(DiamondSprite::SELECT_ANIMATION_TAG), nullptr);
    // The sparkle changes the gem's frame, so stopping it must also put the still picture back.
    EXPECT_TRUE(gem->isFrameDisplayed(diamondFrame(3)));

    DiamondSprite* cube = freshGem(stage);
    cube->setSpecialType(HYPER_CUBE);
    cube->setIsSelected(true);
    EXPECT_EQ(cube->getActionByTag(DiamondSprite::SELECT_ANIMATION_TAG), nullptr)
        << "a cube does not sparkle";
    EXPECT_TRUE(cube->getChildByTag(DiamondSprite::SELECTING_ICON_TAG)->isVisible());
}

TEST(DiamondSprite, ResetReturnsEveryFieldAndRemovesOverlaysAndDecorations) {
    BoardStage stage;
    DiamondSprite* gem = freshGem(stage);
    engine::Node* decoration = engine::Node::create();
    stage.board->addChild(decoration);
    // The decoration is a child of the board, not of the gem. Removing the gem's own children
    // would leave it behind, so the gem has to remove it through the pointer it keeps.
    gem->setStarGemBackgroundEffect(decoration);
    gem->setSpecialType(STAR_GEM);
    gem->playStarEffect();
    EXPECT_EQ(decoration->getParent(), nullptr) << "a change of power drops the old decorations";
    // The new decoration is attached after the power is set, because setSpecialType would drop it
    // as it dropped the first.
    decoration = engine::Node::create();
    stage.board->addChild(decoration);
    gem->setStarGemBackgroundEffect(decoration);
    gem->setScoreFactor(4);
    gem->setHaveCoin(true);
    gem->setIsSelected(true);
    gem->setRow(2);
    gem->setColumn(5);
    gem->setDiamondState(DIAMOND_STATE_SWAPPING);
    gem->setDropCounter(3);
    gem->setDelayLightningTime(0.3f);
    gem->setScale(0.2f);
    gem->setOpacity(10);
    // The overlays must be there before the reset, or finding none afterwards would prove nothing.
    EXPECT_NE(gem->getChildByTag(DiamondSprite::COIN_ICON_TAG), nullptr);
    EXPECT_NE(gem->getChildByTag(DiamondSprite::FACTOR_ICON_TAG), nullptr);
    EXPECT_NE(gem->getChildByTag(DiamondSprite::STAR_EFFECT_TAG), nullptr);
    // Noted to compare after the reset, which must change it; the check does not care in which
    // direction.
    std::uint32_t life = gem->getLife();

    gem->resetAllProperties();
    // -1 marks a gem that has no cell on the board.
    EXPECT_EQ(gem->getRow(), -1);
    EXPECT_EQ(gem->getColumn(), -1);
    EXPECT_EQ(gem->getDiamondState(), DIAMOND_STATE_NONE);
    EXPECT_EQ(gem->getSpecialType(), DIAMOND_SPECIAL_NONE);
    EXPECT_FALSE(gem->isSelected());
    EXPECT_FALSE(gem->isTouch());
    EXPECT_EQ(gem->getDropCounter(), 0);
    EXPECT_EQ(gem->getScoreFactor(), 1);
    EXPECT_FALSE(gem->isHaveCoin());
    EXPECT_EQ(gem->getDelayLightningTime(), 0);
    EXPECT_EQ(gem->getScale(), 1);
    EXPECT_EQ(gem->getOpacity(), 255);
    EXPECT_EQ(gem->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(gem->getChildByTag(DiamondSprite::COIN_ICON_TAG), nullptr);
    EXPECT_EQ(gem->getChildByTag(DiamondSprite::FACTOR_ICON_TAG), nullptr);
    EXPECT_EQ(gem->getChildByTag(DiamondSprite::STAR_EFFECT_TAG), nullptr);
    EXPECT_EQ(gem->getStarGemBackgroundEffect(), nullptr);
    EXPECT_EQ(decoration->getParent(), nullptr);
    EXPECT_NE(gem->getLife(), life);
}
