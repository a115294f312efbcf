// The sequence after a pass on the manual clock: the star effect on the passed node at 3 s,
// the walk at 4 s for 1 s, at a chapter end the gate opening (or the player holding at a
// closed gate), and the arrival on the next node.
#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "saga/map/skeleton_once.h"
#include "tests/saga/map/map_stage.h"

namespace {

using Buzzaria::MapItemSprite;
using maptest::MapStage;

// Where the player stands on a level node: the node's place on the layer, raised by a fifth of the
// item's height. For a height of 100 that is 20 units up.
engine::Vec2 arrivalPoint(const Buzzaria::MapPathLayer* layer, const MapItemSprite* node) {
    return layer->positionOnLayer(node) +
           engine::Vec2(0, 0.2f * Buzzaria::MapPathLayer::itemHeight(node));
}

TEST(LevelUpSequence, StarsThenTheWalkToTheNextNode) {
    MapStage s;
    auto* layer = s.open(maptest::record({3, 2, 3, 1, 2}), true);  // level 5 just passed
    // Five star entries make level 5 the last one passed, so the effect belongs to node 5 and the
    // walk leads to node 6.
    EXPECT_EQ(layer->getEffectLevel(), 5);
    MapItemSprite* passed = layer->getLevelNode(5);
    MapItemSprite* next = layer->getLevelNode(6);
    ASSERT_NE(layer->getMovingAvatar(), nullptr);
    const engine::Vec2 start = layer->getMovingAvatar()->getPosition();
    EXPECT_FALSE(passed->getNumberLabel()->isVisible());

    // The checks at 2.9 s and 3.1 s bracket the effect, so one that starts too early fails as well
    // as one that is late.
    s.stage.driver.advance(2.9);
    EXPECT_EQ(passed->getFootSkeleton(), nullptr);
    s.stage.driver.advance(0.2);
    ASSERT_NE(passed->getFootSkeleton(), nullptr) << "the star effect at 3 s";
    EXPECT_EQ(s.stage.countSound("star_level.mp3"), 1u);
    EXPECT_TRUE(passed->getNumberLabel()->isVisible());

    // 3.1 + 0.85 = 3.95 s, just short of the walk, so the avatar must still be where it was when
    // the map opened.
    s.stage.driver.advance(0.85);  // 3.95 s
    maptest::expectNear(layer->getMovingAvatar()->getPosition(), start);
    s.stage.driver.advance(0.5);  // half way
    // Shows only that the walk is under way at 4.45 s. The exact point on the path is left open.
    EXPECT_GT(layer->getMovingAvatar()->getPosition().distance(start), 1);
    s.stage.driver.advance(0.6);  // 5.05 s: arrived
    maptest::expectNear(layer->getMovingAvatar()->getPosition(), arrivalPoint(layer, next));
    EXPECT_EQ(s.stage.countSound("unlock_level.mp3"), 1u);
    ASSERT_NE(next->getFootSkeleton(), nullptr);

    // The selecting skeleton and the number are checked only after this wait, because the unlock
    // animation on the foot skeleton comes first.
    s.stage.driver.advance(3);  // the unlock animation over
    ASSERT_NE(next->getSelectingSkeleton(), nullptr);
    EXPECT_TRUE(next->getSelectingSkeleton()->isVisible());
    EXPECT_TRUE(next->isCurrentLevelNode());
    EXPECT_TRUE(next->getNumberLabel()->isVisible());
}

TEST(LevelUpSequence, AFinishedChapterWithEnoughStarsOpensTheGate) {
    MapStage s;
    // 50 here and 49 in the next test are the two sides of the limit: the first opens the gate and
    // the second does not.
    auto* layer = s.open(maptest::record(maptest::chapterOne(50)), true);
    MapItemSprite* gate = layer->getBarriers()[0];
    // The choice is made when the map opens, before any time passes: the gate's sprite is hidden
    // and a gate skeleton exists in its place.
    EXPECT_FALSE(gate->isVisible());
    ASSERT_NE(layer->getGateSkeleton(), nullptr);
    s.stage.driver.advance(5.05);  // at the gate
    maptest::expectNear(layer->getMovingAvatar()->getPosition(), s.groupPointOf(gate));
    s.stage.driver.advance(6);  // the gate opens, the walk on, the arrival
    maptest::expectNear(layer->getMovingAvatar()->getPosition(),
                        arrivalPoint(layer, layer->getLevelNode(23)));
    // The trip has two walks, to the gate and on to node 23, but the unlock sound belongs to the
    // arrival on the level node and is heard once.
    EXPECT_EQ(s.stage.countSound("unlock_level.mp3"), 1u);
}

TEST(LevelUpSequence, AFinishedChapterWithoutEnoughStarsHoldsAtTheGate) {
    MapStage s;
    auto* layer = s.open(maptest::record(maptest::chapterOne(49)), true);
    MapItemSprite* gate = layer->getBarriers()[0];
    EXPECT_TRUE(gate->isVisible());
    EXPECT_EQ(layer->getGateSkeleton(), nullptr);
    // Longer than the 11.05 s the opening case is given, so a walk that merely started late would
    // be noticed.
    s.stage.driver.advance(12);
    maptest::expectNear(layer->getMovingAvatar()->getPosition(), s.groupPointOf(gate));
    EXPECT_EQ(s.stage.countSound("unlock_level.mp3"), 0u);
}

TEST(LevelUpSequence, LoggedInThePlayerJoinsTheFriendsOnArrival) {
    MapStage s;
    // The same five levels as in the first test, so the player is bound for node 6, where the
    // friend f6 already is.
    const std::string json = progresstest::playerRecord("u1", "me", {3, 2, 3, 1, 2});
    s.stage.data()->synchronizeGameData(json.c_str());
    MapStage::facebook()->setMeInfo(R"({"facebookId": "me", "userName": "Me"})");
    FacebookUserInfo* friendOnSix = s.addFriend("f6", 6, 1);
    auto* layer = s.open(json, true);
    ASSERT_NE(layer->getMovingAvatar(), nullptr);
    EXPECT_EQ(s.groupOf(MapStage::facebook()->getMeInfo()), nullptr) << "walking, not grouped";
    s.stage.driver.advance(5.1);
    // Once the player joins a group the separate avatar is gone, so the player is not shown twice.
    // In the first test, without a login, it stays on the node after the arrival.
    EXPECT_EQ(layer->getMovingAvatar(), nullptr);
    Buzzaria::GroupAvatarSprite* group = s.groupOf(MapStage::facebook()->getMeInfo());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, s.groupOf(friendOnSix));
    // The friend was on the node first, yet the arriving player goes to the front of the group.
    EXPECT_EQ(group->getUsers().front(), MapStage::facebook()->getMeInfo());
}

// What the sequence waits on ends also when the skeleton or its animation is missing.
TEST(LevelUpSequence, AMissingAnimationStillEndsTheWait) {
    MapStage s;
    s.open(maptest::record({3}));
    int ended = 0;
    Buzzaria::playSkeletonOnce(s.layer, nullptr, "unlock", [&] { ++ended; });
    engine::SkeletonAnimation* foot = Buzzaria::loadMapSkeleton("node_foot", 1);
    ASSERT_NE(foot, nullptr);
    s.layer->addChild(foot);
    Buzzaria::playSkeletonOnce(s.layer, foot, "no_such_animation", [&] { ++ended; });
    // Started on the same skeleton while the call for the missing animation is still waiting. Both
    // must end, each with its own callback.
    Buzzaria::playSkeletonOnce(s.layer, foot, "unlock", [&] { ++ended; });
    // Even when there is nothing to play, the callback does not run inside the call. A caller can
    // finish its own setup before the sequence goes on.
    EXPECT_EQ(ended, 0);
    s.stage.driver.step();
    // One frame ends the two waits with nothing to play, while the real animation is still
    // running.
    EXPECT_EQ(ended, 2);
    // The length is read from the skeleton, so the test holds for other test art. The extra 0.1 s
    // is a margin for the last frame.
    s.stage.driver.advance(foot->getAnimationDuration("unlock") + 0.1);
    EXPECT_EQ(ended, 3);
    s.stage.driver.advance(2);
    EXPECT_EQ(ended, 3) << "once";
}

}  // namespace
