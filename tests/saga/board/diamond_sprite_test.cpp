// Saga pieces: creation, predicates, animation names, and pieces made without some of their
// art.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/random.h"
#include "saga/board/common_constant.h"
#include "saga/board/piece_info.h"
#include "tests/saga/board/piece_test_support.h"

namespace {

using namespace Buzzaria;
using piecetest::PieceStage;
using piecetest::shows;

// Pairs a const member predicate with the full set of kinds it holds for. A kind missing from the
// set is expected to give false, so a new kind must be entered in each set it belongs to.
struct PredicateCase {
    const char* name;
    bool (DiamondSprite::*predicate)() const;
    std::set<int> trueFor;
};

// Some sets are built from others and must change together. isCanNotDestroy joins isCanStunItem
// and isUnmovedInteractItem, isCanNotInfection adds the evolution items to those, and
// isCanInteract holds every kind outside isCanNotDestroy.
const PredicateCase KIND_PREDICATES[] = {
    {"isCanNotDestroy", &DiamondSprite::isCanNotDestroy, {11, 12, 24, 25}},
    {"isCanStunItem", &DiamondSprite::isCanStunItem, {24, 25}},
    {"isUnmovedInteractItem", &DiamondSprite::isUnmovedInteractItem, {11, 12}},
    {"isEvolutionItem", &DiamondSprite::isEvolutionItem, {13, 14, 15, 17, 18, 19, 21, 22}},
    {"isQueen", &DiamondSprite::isQueen, {16, 20, 23}},
    {"isCanNotInfection",
     &DiamondSprite::isCanNotInfection,
     {11, 12, 24, 25, 13, 14, 15, 17, 18, 19, 21, 22}},
    {"isHoney", &DiamondSprite::isHoney, {9}},
    {"isLotusFlower", &DiamondSprite::isLotusFlower, {11}},
    {"isHoneyComb", &DiamondSprite::isHoneyComb, {12}},
    {"isVenusFlyTrap", &DiamondSprite::isVenusFlyTrap, {24}},
    {"isFrog", &DiamondSprite::isFrog, {25}},
    {"isHyperCube", &DiamondSprite::isHyperCube, {10}},
    {"isSpecialDiamond", &DiamondSprite::isSpecialDiamond, {10}},
    {"isCanInteract",
     &DiamondSprite::isCanInteract,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26}},
};

TEST(DiamondSprite, KindPredicatesHoldForTheirKindsAndANetStopsInteraction) {
    PieceStage stage;
    // The upper bound is included because DIAMOND_TYPE_COUNT is itself a kind that gives a piece,
    // and so is ITEM_NONE at the lower end.
    for (int kind = ITEM_NONE; kind <= DIAMOND_TYPE_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        DiamondSprite* piece = DiamondSprite::create(kind, false);
        ASSERT_NE(piece, nullptr);
        for (const PredicateCase& c : KIND_PREDICATES) {
            SCOPED_TRACE(c.name);
            // Comparing with contains tests both directions: the predicate must hold for the
            // listed kinds and fail for the rest.
            EXPECT_EQ((piece->*c.predicate)(), c.trueFor.contains(kind));
        }
        EXPECT_EQ(piece->getBlockColor(), pieceInfo(kind).color);
        DiamondSprite* netted = DiamondSprite::create(kind, true);
        ASSERT_NE(netted, nullptr);
        EXPECT_TRUE(netted->isHaveNet());
        // A net overrides the kind, so this is false even for the kinds that can interact without
        // one.
        EXPECT_FALSE(netted->isCanInteract());
        EXPECT_FALSE(netted->isCanSwap());
    }
}

TEST(DiamondSprite, StatePredicatesFollowTheState) {
    PieceStage stage;
    struct StateCase {
        DIAMOND_STATE state;
        bool dropping, swapping, destroying, specialDestroying, canDrop, normal;
    };
    // A placed piece can already drop but is not yet normal, and only a normal one can be selected
    // or swapped. The two destroying states exclude each other: neither predicate answers for the
    // other state.
    const StateCase cases[] = {
        {DIAMOND_STATE_DROPPING, true, false, false, false, false, false},
        {DIAMOND_STATE_PLACED, false, false, false, false, true, false},
        {DIAMOND_STATE_NORMAL, false, false, false, false, true, true},
        {DIAMOND_STATE_SWAPPING, false, true, false, false, false, false},
        {DIAMOND_STATE_DESTROYING, false, false, true, false, false, false},
        {DIAMOND_STATE_SPECIAL_DESTROYING, false, false, false, true, false, false},
    };
    DiamondSprite* piece = DiamondSprite::create(ITEM_ANT, false);
    DiamondSprite* lotus = DiamondSprite::create(ITEM_LOTUS, false);
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.state);
        piece->setDiamondState(c.state);
        lotus->setDiamondState(c.state);
        EXPECT_EQ(piece->isDropping(), c.dropping);
        EXPECT_EQ(piece->isSwapping(), c.swapping);
        EXPECT_EQ(piece->isDestroying(), c.destroying);
        EXPECT_EQ(piece->isSpecialDestroying(), c.specialDestroying);
        EXPECT_EQ(piece->isCanDrop(), c.canDrop);
        EXPECT_EQ(piece->isNormal(), c.normal);
        EXPECT_EQ(piece->isCanSelect(), c.normal);
        EXPECT_EQ(piece->isCanSwap(), c.normal);
        // The lotus is refused in every state, the normal one included, so here the kind decides
        // and not the state.
        EXPECT_FALSE(lotus->isCanSwap());
    }
    // The loop ends in the special destroying state, which alone forbids a swap. Going back to
    // normal makes the mark set next the only reason for the refusal.
    piece->setDiamondState(DIAMOND_STATE_NORMAL);
    piece->setIsWillDestroy();
    EXPECT_FALSE(piece->isCanSwap());
}

TEST(DiamondSprite, SwappingMarksTheTouchedPieceAndOnlyDestroyingKeepsTheMark) {
    PieceStage stage;
    DiamondSprite* piece = DiamondSprite::create(ITEM_ANT, false);
    piece->setDiamondState(DIAMOND_STATE_SWAPPING);
    EXPECT_TRUE(piece->getIsTouch());
    // This has to follow the swapping state directly, as the point is that destroying keeps a mark
    // set earlier. The return to normal then clears it.
    piece->setDiamondState(DIAMOND_STATE_DESTROYING);
    EXPECT_TRUE(piece->getIsTouch());
    piece->setDiamondState(DIAMOND_STATE_NORMAL);
    EXPECT_FALSE(piece->getIsTouch());
}

TEST(DiamondSprite, SameColourAndCrossNeighbours) {
    PieceStage stage;
    DiamondSprite* ant = DiamondSprite::create(ITEM_ANT, false);
    DiamondSprite* other = DiamondSprite::create(ITEM_ANT, false);
    DiamondSprite* bee = DiamondSprite::create(ITEM_BEE, false);
    EXPECT_TRUE(ant->isSameColor(other));
    EXPECT_FALSE(ant->isSameColor(bee));
    struct Case {
        int row, column;
        bool adjacent;
    };
    // Neighbours differ by exactly one step in row or column. From 3,3 the cell 4,3 is one step
    // away and counts, while 4,4 and 3,5 are two steps away and 3,3 is none.
    const Case cases[] = {{3, 4, true},  {3, 2, true},  {4, 3, true},  {2, 3, true},
                          {4, 4, false}, {3, 3, false}, {3, 5, false}, {5, 3, false}};
    ant->setDiamondPosition(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        other->setDiamondPosition(c.row, c.column);
        EXPECT_EQ(ant->isCrossAdjacent(other), c.adjacent);
    }
}

TEST(DiamondSprite, KindAboveFiftyMakesASickPiece) {
    PieceStage stage;
    // A sick piece is asked for by adding 50 to its kind: 54 - 50 = 4, the snail. The stored kind
    // is the plain one and the sickness is kept apart from it.
    DiamondSprite* snail = stage.add(54);
    ASSERT_NE(snail, nullptr);
    EXPECT_EQ(snail->getDiamondType(), ITEM_SNAIL);
    EXPECT_TRUE(snail->isSick());
    EXPECT_EQ(snail->getDiamondSpecialType(), DIAMOND_SPECIAL_NONE);
    EXPECT_TRUE(shows(snail, "cell_green_sick.png"));
    EXPECT_EQ(snail->getCellColorName(), "cell_green_sick.png");
    EXPECT_EQ(snail->getPlayingAnimationName(), "sick");
    EXPECT_TRUE(snail->isDoAction());
    EXPECT_FALSE(snail->getIsSelected());
    EXPECT_EQ(snail->getGrowth(), 0);
    EXPECT_EQ(snail->getStunCounter(), 0);
    ASSERT_NE(snail->getSelectingIcon(), nullptr);
    // The icon is made with the piece and stays hidden until needed, so selecting does not have to
    // create it.
    EXPECT_FALSE(snail->getSelectingIcon()->isVisible());
    EXPECT_EQ(snail->getSelectingIcon()->getLocalZOrder(), 1);
    // Missing art would leave a log line, so an empty log shows that the sick piece found all of
    // its own.
    EXPECT_TRUE(stage.driver.logLines().empty());
}

TEST(DiamondSprite, KindTenMakesAHyperCubeLoopingItsAnimation) {
    PieceStage stage;
    DiamondSprite* cube = stage.add(ITEM_MAGIC);
    ASSERT_NE(cube, nullptr);
    EXPECT_TRUE(cube->isHyperCube());
    EXPECT_TRUE(shows(cube, "cell_rainbow.png"));
    ASSERT_NE(cube->getSkeleton(), nullptr);
    EXPECT_EQ(cube->getPlayingAnimationName(), "animation");
    // Three times the length of an animation is enough for one played once to run out, so the name
    // still being there shows that it loops.
    stage.driver.advance(sagatest::ANIMATION_SECONDS * 3);
    EXPECT_EQ(cube->getPlayingAnimationName(), "animation");
}

TEST(DiamondSprite, LoopsItsIdleOnlyAsAHoneyCombOrHyperCube) {
    PieceStage stage;
    DiamondSprite* comb = stage.add(ITEM_HONEY_COMB);
    DiamondSprite* ant = stage.add(ITEM_ANT);
    EXPECT_EQ(comb->getPlayingAnimationName(), "state_1_idle");
    EXPECT_TRUE(comb->getSkeleton()->getCurrent()->getLoop());
    // The ant has a current animation as well, but it is played once and not repeated.
    EXPECT_FALSE(ant->getSkeleton()->getCurrent()->getLoop());
}

TEST(DiamondSprite, KindsOutsideThePieceKindsGiveNoPieceAndALogLine) {
    PieceStage stage;
    // The values sit around the edges of the valid ranges. 27 and 77 are one past the last healthy
    // and sick kinds, 26 and 76, and 50 would be a sick form of kind 0, which is refused although
    // kind 0 itself gives a piece.
    for (int kind : {-1, 27, 49, 50, 77, 99, 1500}) {
        SCOPED_TRACE(kind);
        // One stage serves all the kinds, so the log is emptied each time to count only the lines
        // of the present kind.
        stage.driver.clearLog();
        EXPECT_EQ(DiamondSprite::create(kind, false), nullptr);
        EXPECT_EQ(
            stage.driver.countLogLines("DiamondSprite: no piece of kind " + std::to_string(kind)),
            1u);
        // The total is checked beside the matching count, so a further line with another text
        // would fail too.
        EXPECT_EQ(stage.driver.logLines().size(), 1u);
    }
}

// ---- Animation names ----

struct NameCase {
    const char* name;
    int kind;
    // Kept apart from the kind so that the table can use the plain constants; the test adds the 50
    // when it makes the piece.
    bool sick;
    ANIMATION_TYPE request;
    // Holds every variant that may be drawn. The test wants exactly this set, so both a missing
    // and an unexpected name fail.
    std::set<std::string> names;
};

// The rows cover the different ways a name is formed: numbered variants, a sick form that replaces
// them, a prefix for the growing kinds, and a hyper cube that gives the same name whatever is
// asked.
const NameCase NAME_CASES[] = {
    {"a healthy ant idles in three ways",
     ITEM_ANT,
     false,
     ANIMATION_IDLE,
     {"idle_1", "idle_2", "idle_3"}},
    {"a sick ant idles sick", ITEM_ANT, true, ANIMATION_IDLE, {"sick"}},
    {"a sick ant hints sick", ITEM_ANT, true, ANIMATION_HINT, {"sick_hint"}},
    {"a frog idles in two ways", ITEM_FROG, false, ANIMATION_IDLE, {"idle_1", "idle_2"}},
    {"a fly trap idles in one", ITEM_VENUS_FLYTRAP, false, ANIMATION_IDLE, {"idle"}},
    {"an ant egg hints behind its prefix", ITEM_ANT_EGG, false, ANIMATION_HINT, {"ant_egg_hint"}},
    {"a bee pupa breaks behind its prefix",
     ITEM_BEE_PUPAE,
     false,
     ANIMATION_BROKEN,
     {"bee_pupae_broken"}},
    {"a queen idles plainly", ITEM_BEE_QUEEN, false, ANIMATION_IDLE, {"idle"}},
    {"a hyper cube always plays animation", ITEM_MAGIC, false, ANIMATION_HINT, {"animation"}},
    {"a lotus at rest", ITEM_LOTUS, false, ANIMATION_IDLE, {"state_1_idle"}},
    {"a honey comb at rest", ITEM_HONEY_COMB, false, ANIMATION_IDLE, {"state_1_idle"}},
    {"a frog is stunned", ITEM_FROG, false, ANIMATION_STUN, {"stun"}},
    {"a plain piece has no upgrade name", ITEM_BEE, false, ANIMATION_UPGRADE, {""}},
};

TEST(DiamondSprite, AnimationNamesDrawTheirVariantsFromTheCosmeticSource) {
    PieceStage stage;
    for (const NameCase& c : NAME_CASES) {
        SCOPED_TRACE(c.name);
        DiamondSprite* piece = DiamondSprite::create(c.kind + (c.sick ? 50 : 0), false);
        ASSERT_NE(piece, nullptr);
        // The seed is set after the piece is made, so random draws during its creation cannot
        // shift the sequence recorded here.
        engine::RandomSource::cosmetic().seed(7);
        std::vector<std::string> first;
        std::set<std::string> seen;
        // With three variants, 60 draws are ample to meet each of them, and the fixed seed makes
        // the outcome the same on every run.
        for (int draw = 0; draw < 60; ++draw) {
            // The view is copied into a string because the recorded names are needed after the
            // returned name has gone.
            first.push_back(std::string(piece->getAnimationName(c.request).view()));
            seen.insert(first.back());
        }
        EXPECT_EQ(seen, c.names);
        // The same seed gives the same names; the gameplay source is left alone.
        engine::RandomSource::cosmetic().seed(7);
        // This is a copy of the gameplay source with its state, not a reference to it. Any draw
        // from the real one during the loop would put the two out of step.
        engine::RandomSource gameplay = engine::RandomSource::gameplay();
        for (int draw = 0; draw < 60; ++draw)
            EXPECT_EQ(piece->getAnimationName(c.request).view(),
                      first[static_cast<std::size_t>(draw)]);
        // Both sources advance once here, and they give equal values only if the names never drew
        // from the gameplay source.
        EXPECT_EQ(engine::RandomSource::gameplay().next(), gameplay.next());
    }
}

TEST(DiamondSprite, EveryPieceKindsNamesAreInItsSkeleton) {
    PieceStage stage;
    // ITEM_NONE is left out because each kind tested here must have a skeleton.
    for (int kind = ITEM_ANT; kind <= DIAMOND_TYPE_COUNT; ++kind) {
        for (bool sick : {false, true}) {
            DiamondSprite* piece = DiamondSprite::create(kind + (sick ? 50 : 0), false);
            ASSERT_NE(piece, nullptr);
            ASSERT_NE(piece->getSkeleton(), nullptr) << kind;
            for (ANIMATION_TYPE request : {ANIMATION_IDLE, ANIMATION_HINT, ANIMATION_BROKEN}) {
                // The kinds that cannot be destroyed are checked for their idle names alone.
                if (piece->isCanNotDestroy() && request != ANIMATION_IDLE) continue;
                // Only evolution items are asked for a broken name, so a new kind with such an
                // animation has to be an evolution item to be covered here.
                if (!piece->isEvolutionItem() && request == ANIMATION_BROKEN) continue;
                // A name may be one of several variants, so repeated draws give each of them a
                // chance to be looked up.
                for (int draw = 0; draw < 10; ++draw) {
                    const std::string name(piece->getAnimationName(request).view());
                    EXPECT_TRUE(piece->getSkeleton()->hasAnimation(name))
                        << "kind " << kind << (piece->isSick() ? " sick " : " ") << name;
                }
            }
        }
    }
}

// ---- Missing art ----

TEST(DiamondSprite, StemMissingFromTheCacheGivesAStillPieceAndOneLogLine) {
    PieceStage stage;
    // The entry must go before the piece is made, as that is when the skeleton is looked up.
    stage.assets.forgetSkeleton("item_ant");
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->getSkeleton(), nullptr);
    EXPECT_TRUE(shows(ant, "cell_red.png"));
    EXPECT_EQ(stage.driver.countLogLines("item_ant"), 1u);
    // The missing skeleton is reported once, and the picture behind it is found as usual without a
    // line of its own.
    EXPECT_EQ(stage.driver.logLines().size(), 1u);
    // It still plays its part: nothing plays, nothing is waited for.
    ant->playHintEffect();
    ant->playIdleEffect();
    EXPECT_EQ(ant->getPlayingAnimationName(), "");
    // With no skeleton the time is zero, so code that waits for the animation to finish goes on at
    // once.
    EXPECT_FLOAT_EQ(ant->getCurrentCharacterAnimationTime(), 0);
    // The per-frame work must cope with the null skeleton as well, and must not log the same lack
    // again on each frame.
    stage.driver.steps(3);
    EXPECT_EQ(stage.driver.logLines().size(), 1u);
}

TEST(DiamondSprite, MissingSkeletonFileIsLoggedOnceByNameAndItsPiecesGoOnWithout) {
    sagatest::AssetOptions options;
    options.missingStems = {"item_bee"};
    PieceStage stage(options, false);
    // The preload is called by hand so that its log lines can be counted before any piece exists.
    stage.assets.preloadSkeletons();
    EXPECT_EQ(stage.driver.countLogLines("item_bee_spine"), 1u);
    EXPECT_EQ(stage.driver.logLines().size(), 1u);
    // The stem stays in the map with a null value, since at would throw for an absent key. Code
    // that reads the map must therefore expect null.
    EXPECT_EQ(CommonConstant::listSkeletonDiamonds.at("item_bee"), nullptr);
    EXPECT_NE(CommonConstant::listSkeletonDiamonds.at("item_ant"), nullptr);
    // The line from the preload has been counted, so the log starts empty for the piece.
    stage.driver.clearLog();
    DiamondSprite* bee = stage.add(ITEM_BEE);
    ASSERT_NE(bee, nullptr);
    EXPECT_EQ(bee->getSkeleton(), nullptr);
    EXPECT_TRUE(shows(bee, "cell_yellow.png"));
}

TEST(DiamondSprite, MissingPictureIsLoggedByNameAndThePieceGoesOn) {
    sagatest::AssetOptions options;
    // One frame belongs to the piece itself and the other to its selecting icon, so the two losses
    // are reported and handled separately.
    options.missingFrames = {"cell_red.png", "selecting_icon.png"};
    PieceStage stage(options);
    DiamondSprite* ant = stage.add(ITEM_ANT);
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(stage.driver.countLogLines("cell_red.png"), 1u);
    EXPECT_EQ(stage.driver.countLogLines("selecting_icon.png"), 1u);
    EXPECT_EQ(ant->getSelectingIcon(), nullptr);
    // Selecting has to work without an icon to show: the flag is kept by the piece and does not
    // depend on it.
    ant->setIsSelected(true);
    EXPECT_TRUE(ant->getIsSelected());
    // A missing picture does not cost the piece its skeleton, which comes from a different cache.
    EXPECT_NE(ant->getSkeleton(), nullptr);
}

TEST(DiamondSprite, PreloadKeepsEachStemOnceWithItsNode) {
    PieceStage stage;
    // A set is used because several rows may share a stem, and each stem should be loaded once.
    std::set<std::string> stems;
    for (const PieceInfo& row : pieceInfoTable())
        if (row.hasSkeleton) stems.insert(std::string(row.skeletonStem));
    // The extra entry is swappy_mode_spine, which is loaded although it is not among the stems of
    // the table.
    EXPECT_EQ(CommonConstant::listSkeletonDiamonds.size(), stems.size() + 1);
    EXPECT_EQ(CommonConstant::listRetainSkeletonDiamonds.size(), stems.size() + 1);
    EXPECT_NE(CommonConstant::listSkeletonDiamonds.at("swappy_mode_spine"), nullptr);
    for (const std::string& stem : stems)
        EXPECT_NE(CommonConstant::listSkeletonDiamonds.at(stem), nullptr) << stem;
    // A second preload loads nothing more.
    stage.assets.preloadSkeletons();
    // The retained nodes are counted again because a second load would add to them, while the map
    // could hide it by overwriting the same keys.
    EXPECT_EQ(CommonConstant::listRetainSkeletonDiamonds.size(), stems.size() + 1);
    // Clearing comes last, as the checks above need both caches filled. It must empty the two
    // together, the data and the nodes kept with it.
    CommonConstant::clearSkeletonCaches();
    EXPECT_TRUE(CommonConstant::listSkeletonDiamonds.empty());
    EXPECT_TRUE(CommonConstant::listRetainSkeletonDiamonds.empty());
}

}  // namespace
