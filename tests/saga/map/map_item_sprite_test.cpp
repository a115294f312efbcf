// Map items: level node frames by stars and current level, the rotated placement, clouds that
// drift, decorations replaced by their skeletons, and the inbox button's counter.
#include <gtest/gtest.h>

#include <cmath>

#include "app/screen_constant.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"
#include "saga/map/map_current_level.h"
#include "saga/social/facebook_sprite.h"
#include "saga/social/inbox_sprite.h"
#include "tests/saga/map/map_stage.h"

namespace {

using Buzzaria::MapItemSprite;

TEST(MapItemSprite, NodeFramesByStarsAndCurrentLevel) {
    struct Case {
        int level, current, stars;
        const char* frame;
    };
    const Case cases[] = {
        {1, 5, 3, "map_node_3.png"},  {3, 5, 1, "map_node_1.png"},
        {3, 5, 0, "map_node_0.png"},  {4, 5, 2, "map_node_0.png"},  // just passed: blank
        {5, 5, 0, "map_node_unlocked.png"}, {9, 5, 0, "map_node_unlocked.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapItemSprite::nodeFrameName(c.level, c.current, c.stars), c.frame)
            << c.level << " at " << c.current;

    // Built against the player's record: numbers show only below the just-passed level.
    maptest::MapStage s;
    s.stage.data()->synchronizeGameData(maptest::record({3, 1, 2, 2}).c_str());
    for (int level : {1, 3, 4, 5, 6}) {
        MapItemSprite* node = MapItemSprite::create({0, 0}, Buzzaria::MAP_ITEM_NODE, false, 0, 1, 1,
                                                    0, level, 0, 0, false, 0, 0, 0);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getNumberLabel()->getString(), std::to_string(level));
        EXPECT_EQ(node->getNumberLabel()->isVisible(), level < 4) << level;
        EXPECT_EQ(node->isCurrentLevelNode(), level == 5) << level;
    }
    // Out-of-range records read as level 1 or as all passed.
    EXPECT_EQ(Buzzaria::clampMapLevel(0), 1);
    EXPECT_EQ(Buzzaria::clampMapLevel(129), 128);
    EXPECT_EQ(Buzzaria::clampMapLevel(23), 23);
}

// The layout position is the lower-left corner before the rotation (clockwise, degrees).
TEST(MapItemSprite, PlacedByItsRotatedCorner) {
    const float r = Buzzaria::ScreenConstant::IMAGE_SCALE_RATIO;
    const engine::Size picture(40 * r, 20 * r);  // 40 x 20 map units
    struct Case {
        float rotation;
        engine::Vec2 centre;  // in map units, from the corner (100, 200)
    };
    const Case cases[] = {
        {0, {120, 210}}, {90, {110, 180}}, {180, {80, 190}}, {-90, {90, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        maptest::expectNear(MapItemSprite::placedPosition({100, 200}, picture, c.rotation),
                            c.centre * r, 0.01f);
    }
    // 30 degrees: the corner vector (-20, -10) turned clockwise.
    const float t = 30 * 3.14159265f / 180;
    const engine::Vec2 corner(-20 * std::cos(t) - 10 * std::sin(t), 20 * std::sin(t) - 10 * std::cos(t));
    maptest::expectNear(MapItemSprite::placedPosition({100, 200}, picture, 30),
                        (engine::Vec2(100, 200) - corner) * r, 0.01f);
}

TEST(MapItemSprite, CloudsDriftAndDecorationsBecomeSkeletons) {
    maptest::MapStage s;
    s.open(maptest::record({3}));
    const float r = Buzzaria::ScreenConstant::IMAGE_SCALE_RATIO;
    MapItemSprite* cloud = MapItemSprite::create({100, 300}, Buzzaria::MAP_ITEM_CLOUDY1, false, 0, 1,
                                                 1, 0, 0, 50, 4, true, 0, 0, 0);
    ASSERT_NE(cloud, nullptr);
    s.layer->addChild(cloud);
    const float x = cloud->getPosition().x;
    s.stage.driver.advance(2);  // half the move time: at the left point
    EXPECT_NEAR(cloud->getPosition().x, x - 50 * r, 0.5);
    s.stage.driver.advance(1 + 4);  // any wait, then the whole way over
    EXPECT_GT(cloud->getPosition().x, x);

    MapItemSprite* tree = MapItemSprite::create({300, 300}, Buzzaria::MAP_ITEM_TREE_5_2, true, 90,
                                                0.8f, 1, 4, 0, 0, 0, false, 0, 0, 0);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isAnimateItem());
    s.layer->addChild(tree, 4);
    tree->createAnimationForItem(s.layer);
    engine::SkeletonAnimation* skeleton = tree->getDecoration();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(skeleton->getParent(), s.layer);
    EXPECT_EQ(skeleton->getLocalZOrder(), 4);
    EXPECT_TRUE(skeleton->isSkeletonFlippedX());
    const float h = tree->getContentSize().height * 0.8f;
    maptest::expectNear(skeleton->getPosition(), tree->getPosition() - engine::Vec2(h / 2, 0));
    // A fish swims like a cloud through its skeleton, half see-through, turning at each end.
    MapItemSprite* fish = MapItemSprite::create({200, 500}, Buzzaria::MAP_ITEM_VIOLET_FISH, false, 0,
                                                1, 1, 1, 0, 30, 2, false, 0, 0, 0);
    ASSERT_NE(fish, nullptr);
    s.layer->addChild(fish);
    fish->createAnimationForItem(s.layer);
    engine::SkeletonAnimation* swimmer = fish->getDecoration();
    ASSERT_NE(swimmer, nullptr);
    EXPECT_EQ(swimmer->getOpacity(), 150);
    const float fishX = swimmer->getPosition().x;
    EXPECT_EQ(swimmer->getScaleX(), 1);  // rightwards first
    s.stage.driver.advance(1);
    EXPECT_NEAR(swimmer->getPosition().x, fishX + 30 * r, 0.5);
    s.stage.driver.advance(2.1);  // any wait, then on the way back
    EXPECT_EQ(swimmer->getScaleX(), -1);
    EXPECT_LT(swimmer->getPosition().x, fishX + 30 * r);

    s.stage.driver.advance(1.1);  // the random start
    ASSERT_NE(skeleton->getCurrent(), nullptr);
    EXPECT_EQ(skeleton->getCurrent()->getAnimationName(), "tree2");
}

TEST(InboxSprite, CounterShowsWaitingMessagesOnly) {
    maptest::MapStage s;
    s.stage.player(5, 0);
    Buzzaria::InboxSprite* inbox = Buzzaria::InboxSprite::create();
    ASSERT_NE(inbox, nullptr);
    EXPECT_FALSE(inbox->getCounterLabel()->isVisible());
    for (int i = 0; i < 3; ++i)
        s.stage.data()->addMessageInfo(
            (R"({"requestId": "r)" + std::to_string(i) + R"(", "senderId": "9", "messageType": 1})")
                .c_str());
    inbox->updateMessageCount();
    EXPECT_TRUE(inbox->getCounterLabel()->isVisible());
    EXPECT_EQ(inbox->getCounterLabel()->getString(), "3");
    Buzzaria::FacebookSprite* facebook = Buzzaria::FacebookSprite::create();
    ASSERT_NE(facebook, nullptr);
    facebook->setScale(0.5f);
    EXPECT_FLOAT_EQ(facebook->getButtonSize().width, facebook->getContentSize().width * 0.5f);
}

}  // namespace
