// The map path layer on the generated art: items on their planets, gate labels, where the
// player and the friends stand, taps, focus and the clamp of a bad current level.
#include <gtest/gtest.h>

#include "engine/events/touch.h"
#include "saga/board/level_data.h"
#include "tests/saga/map/map_stage.h"

namespace {

using Buzzaria::MapItemSprite;
using maptest::MapStage;

// Carries two opposite corners of the node's content through its own transform and those of its
// ancestors, so items on different planets can be compared in the layer's coordinates. The node
// must sit somewhere below the layer; otherwise the walk runs on to the root and the box is in
// another space.
engine::Rect boxOnLayer(const Buzzaria::MapPathLayer* layer, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    engine::Vec2 a = node->getNodeToParentTransform().apply({0, 0});
    engine::Vec2 b = node->getNodeToParentTransform().apply({size.width, size.height});
    // Stops before the layer's own transform, so the box does not change with the scrolling of the
    // map.
    for (const engine::Node* p = node->getParent(); p && p != layer; p = p->getParent()) {
        a = p->getNodeToParentTransform().apply(a);
        b = p->getNodeToParentTransform().apply(b);
    }
    // A rotated or mirrored item can swap the two corners, hence the smaller coordinate as origin
    // and absolute lengths as size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A tap (press and release on the spot) on a node, through the map's scroll view.
void tapNode(MapStage& s, const engine::Node* node) {
    // The press point is where the node is on screen now, so it depends on the current scroll
    // offset. The view point (100, 100) is the same at press and release, which makes the move
    // zero and the touch a tap, not a drag.
    const engine::Vec2 at = popuptest::PopupStage::centreOf(node);
    engine::Touch touch(0, at, {100, 100});
    s.scene.view->onTouchBegan(&touch, nullptr);
    s.scene.view->onTouchEnded(&touch, nullptr);
}

TEST(MapPathLayer, EveryLevelNodeStandsOnThePlanetItOverlaps) {
    MapStage s;
    auto* layer = s.open(maptest::record({3, 2}));
    ASSERT_EQ(layer->getLevelNodes().size(), static_cast<std::size_t>(Buzzaria::LevelData::totalMap()));
    for (MapItemSprite* node : layer->getLevelNodes()) {
        // The direct parent must be a planet; a node left on the layer itself would give null
        // here.
        auto* planet = dynamic_cast<MapItemSprite*>(node->getParent());
        ASSERT_NE(planet, nullptr) << "level " << node->getLevel();
        EXPECT_NE(std::find(layer->getPlanets().begin(), layer->getPlanets().end(), planet),
                  layer->getPlanets().end());
        EXPECT_TRUE(boxOnLayer(layer, planet).intersectsRect(boxOnLayer(layer, node)))
            << "level " << node->getLevel();
        EXPECT_EQ(node->getLocalZOrder(), 2);
    }
    // Of the planets an item overlaps it stands on the one in front, so none covers it (nor
    // the gate's label).
    std::vector<MapItemSprite*> items = layer->getLevelNodes();
    items.insert(items.end(), layer->getBarriers().begin(), layer->getBarriers().end());
    for (MapItemSprite* item : items) {
        auto* host = dynamic_cast<MapItemSprite*>(item->getParent());
        ASSERT_NE(host, nullptr);
        const auto& planets = layer->getPlanets();
        // The host's index in the planet list, needed to settle ties between planets of the same z
        // order.
        const auto hostAt = std::find(planets.begin(), planets.end(), host) - planets.begin();
        for (std::size_t i = 0; i < planets.size(); ++i) {
            if (!boxOnLayer(layer, planets[i]).intersectsRect(boxOnLayer(layer, item))) continue;
            // A higher z order is in front; at equal z order the later planet in the list is. With
            // the host at index 2 and z order 1, an overlapping planet at index 5 with z order 1
            // fails the check, while one at index 0 with z order 1 passes.
            const bool inFront = planets[i]->getLocalZOrder() > host->getLocalZOrder() ||
                                 (planets[i]->getLocalZOrder() == host->getLocalZOrder() &&
                                  static_cast<long>(i) > hostAt);
            EXPECT_FALSE(inFront) << "level " << item->getLevel() << " gate " << item->getMinLevel();
        }
    }
    // Moved, not shifted: the node keeps its place on the map.
    MapItemSprite* five = layer->getLevelNode(5);
    // Built from the same map position, rotation and scale but never put on a planet, so its own
    // position is already in layer coordinates. Node 5's position is relative to its planet and
    // has to come back to the same point through positionOnLayer.
    MapItemSprite* fresh = MapItemSprite::create(five->getTmxPosition(), Buzzaria::MAP_ITEM_NODE,
                                                 false, five->getRotation(), five->getScaleRatio(),
                                                 1, 0, 5, 0, 0, false, 0, 0, 0);
    maptest::expectNear(layer->positionOnLayer(five), fresh->getPosition());
    // Levels sorted, gates by their first level.
    for (std::size_t i = 1; i < layer->getBarriers().size(); ++i)
        EXPECT_LT(layer->getBarriers()[i - 1]->getMinLevel(), layer->getBarriers()[i]->getMinLevel());
}

TEST(MapPathLayer, ChapterEndWithoutEnoughStarsHoldsAtTheGate) {
    MapStage s;
    // 49 stars over 22 levels are sixteen levels of 3, one of 1 and five of 0. All 22 count as
    // passed, so the current level is 23, one star short of the first gate's 50.
    auto* layer = s.open(maptest::record(maptest::chapterOne(49)));
    ASSERT_EQ(layer->getCurrentLevel(), 23);
    const auto& gates = layer->getBarriers();
    ASSERT_GE(gates.size(), 3u);
    EXPECT_EQ(gates[0]->getTargetStar(), 50);
    EXPECT_EQ(layer->getBarrierLabels()[0]->getString(), "49/50");
    EXPECT_FALSE(gates[0]->isPassedSession());
    EXPECT_EQ(layer->getBarrierLabels()[0]->getOutlineSize(), 2);
    // The second gate starts from 0: the 49 stars of the first chapter do not count towards it.
    EXPECT_EQ(layer->getBarrierLabels()[1]->getString(),
              "0/" + std::to_string(gates[1]->getTargetStar()));
    // The literal is split because two question marks followed by a slash form a trigraph for a
    // backslash; the compiler joins the pieces again after trigraphs are handled.
    for (std::size_t i = 2; i < gates.size(); ++i)
        EXPECT_EQ(layer->getBarrierLabels()[i]->getString(), "?" "?/?" "?") << "gate " << i;
    EXPECT_TRUE(layer->isHoldingAtGate());

    // The player (not logged in) waits at the gate.
    ASSERT_NE(layer->getMovingAvatar(), nullptr);
    maptest::expectNear(layer->getMovingAvatar()->getPosition(), s.groupPointOf(gates[0]));

    // Level 23 is current but behind the closed gate and 24 is not reached, so neither may open.
    // The tap on the passed level 5 shows that taps do get through to the map.
    tapNode(s, layer->getLevelNode(23));
    tapNode(s, layer->getLevelNode(24));
    tapNode(s, layer->getLevelNode(5));
    EXPECT_EQ(s.scene.opened, std::vector<int>{5});
}

TEST(MapPathLayer, EnoughStarsOpenTheGateAndTheNextLevel) {
    MapStage s;
    // One star more than in the test above, exactly the target: the gate's limit is inclusive.
    auto* layer = s.open(maptest::record(maptest::chapterOne(50)));
    EXPECT_EQ(layer->getBarrierLabels()[0]->getString(), "50/50");
    EXPECT_TRUE(layer->getBarriers()[0]->isPassedSession());
    EXPECT_FALSE(layer->isHoldingAtGate());
    EXPECT_TRUE(layer->getLevelNode(23)->isCurrentLevelNode());
    tapNode(s, layer->getLevelNode(23));
    // The open gate frees level 23 only; 24 still waits for 23 to be passed.
    tapNode(s, layer->getLevelNode(24));
    EXPECT_EQ(s.scene.opened, std::vector<int>{23});
}

// Friends at their places: (level, chapter) → the item they stand at.
TEST(MapPathLayer, FriendsStandAtTheirLevelOrTheGateTheyWaitAt) {
    // The friends are added after the layer was opened, so buildAvatarMap has to run again to
    // place them.
    MapStage s;
    auto* layer = s.open(maptest::record({3, 3, 3}));
    // Level 23 is the first one past the gate: with chapter 1 the friend has not been let through
    // and waits at the gate, with chapter 2 they stand on the node.
    FacebookUserInfo* atGate = s.addFriend("11", 23, 1);
    FacebookUserInfo* onNode = s.addFriend("22", 23, 2);
    FacebookUserInfo* ahead = s.addFriend("33", 23, 4);  // a chapter the level is not in
    FacebookUserInfo* beyond = s.addFriend("44", 300, 5);
    FacebookUserInfo* none = s.addFriend("55", 0, 1);
    FacebookUserInfo* sameNode = s.addFriend("66", 23, 2);
    layer->buildAvatarMap();

    const MapItemSprite* gate = layer->getBarriers()[0];
    ASSERT_NE(s.groupOf(atGate), nullptr);
    maptest::expectNear(s.groupOf(atGate)->getPosition(), s.groupPointOf(gate));
    ASSERT_NE(s.groupOf(onNode), nullptr);
    maptest::expectNear(s.groupOf(onNode)->getPosition(), s.groupPointOf(layer->getLevelNode(23)));
    EXPECT_EQ(s.groupOf(sameNode), s.groupOf(onNode));
    ASSERT_NE(s.groupOf(ahead), nullptr);
    maptest::expectNear(s.groupOf(ahead)->getPosition(), s.groupPointOf(layer->getLevelNode(23)));
    ASSERT_NE(s.groupOf(beyond), nullptr);
    // Level 300 is past the last level, so the friend goes to the gate that belongs to the last
    // level.
    maptest::expectNear(s.groupOf(beyond)->getPosition(),
                        s.groupPointOf(layer->getBarrierForLevel(Buzzaria::LevelData::totalMap())));
    EXPECT_EQ(s.groupOf(none), nullptr);
    // Level 0 has no place on the map, which is why the friend with id 55 is in no group.
    EXPECT_EQ(layer->getMapItemSprite(0, 1), nullptr);
    EXPECT_EQ(Buzzaria::GroupAvatarSprite::create(nullptr), nullptr);

    // A friend's new level moves them; the group left keeps the others.
    atGate->setCurrentChapter(2);
    // The layer is told after the chapter has changed, and looks up the new place from the user's
    // own fields.
    layer->onReceveidFriendLevel(atGate);
    EXPECT_EQ(s.groupOf(atGate), s.groupOf(onNode));
    // Friends 22, 66 and 33 were at node 23 already; 11 arrives from the gate and makes four.
    EXPECT_EQ(s.groupOf(onNode)->getUsers().size(), 4u);
}

// A bad current level in the record counts as 1, or as every level passed.
TEST(MapPathLayer, CurrentLevelOutOfRangeIsClampedForEveryLookup) {
    struct Case {
        int recordLevel;
        int current;
    };
    const int total = Buzzaria::LevelData::totalMap();
    for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{500, total + 1}}) {
        SCOPED_TRACE(c.recordLevel);
        MapStage s;
        // Parentheses make this a count and a value: a 3 for every level when the player is past
        // the end, and no stars when the current level is 1.
        std::vector<int> stars(c.current > 1 ? static_cast<std::size_t>(total) : 0u, 3);
        auto* layer = s.open(maptest::record(stars, c.recordLevel));
        EXPECT_EQ(layer->getCurrentLevel(), c.current);
        const Buzzaria::GroupAvatarSprite* me = layer->getMovingAvatar();
        // The player may be drawn as the moving avatar or as an ordinary group; either will do,
        // since only the place is checked.
        if (!me && !layer->getGroupAvatars().empty()) me = layer->getGroupAvatars().front();
        ASSERT_NE(me, nullptr);
        // For total + 1 there is no node of that number, yet the lookup must still give an item.
        const MapItemSprite* at = layer->getLevelNode(c.current);
        ASSERT_NE(at, nullptr);
        // On level 1 the player stands a tenth of the item's height above it, lower than the 0.4
        // that groupPointOf uses for groups.
        const float rise = c.current == 1 ? 0.1f : 0.4f;  // past the end: at the last gate
        maptest::expectNear(me->getPosition(),
                            layer->positionOnLayer(at) +
                                engine::Vec2(0, rise * Buzzaria::MapPathLayer::itemHeight(at)));
        if (c.current == 1) {
            EXPECT_TRUE(layer->getLevelNode(1)->isCurrentLevelNode());
            tapNode(s, layer->getLevelNode(1));
            tapNode(s, layer->getLevelNode(2));
            EXPECT_EQ(s.scene.opened, std::vector<int>{1});
        } else {
            tapNode(s, layer->getLevelNode(total));
            EXPECT_EQ(s.scene.opened, std::vector<int>{total});
            // With no level left to play the last one shows its number, unlike a level just passed
            // below a current one, which is blank.
            EXPECT_TRUE(layer->getLevelNode(total)->getNumberLabel()->isVisible());
        }
    }
}

TEST(MapPathLayer, FocusPutsTheLevelMidScreenWithinTheMap) {
    MapStage s;
    auto* layer = s.open(maptest::record({3}));
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // The node's position is relative to its planet, so the parent converts it. The result
    // includes the scroll offset and must be read again after each focus.
    auto worldY = [&](int level) {
        const MapItemSprite* node = layer->getLevelNode(level);
        return node->getParent()->convertToWorldSpace(node->getPosition()).y;
    };
    layer->focusOnLevel(23);
    EXPECT_NEAR(worldY(23), height / 2, 1);
    layer->focusOnLevel(60);
    EXPECT_NEAR(worldY(60), height / 2, 1);
    // Near either end the map stays inside its bounds.
    layer->focusOnLevel(1);
    // Level 1 is too near the start of the map to be centred; an offset of 0 is the limit at that
    // end.
    EXPECT_EQ(s.scene.view->getContentOffset().y, 0);
    const int last = Buzzaria::LevelData::totalMap();
    layer->focusOnLevel(last + 5);  // capped at the last level
    const float offset = s.scene.view->getContentOffset().y;
    EXPECT_GE(offset, s.scene.view->minContainerOffset().y - 0.01f);
    // Whether the last level can be centred depends on how much map lies beyond it, so either it
    // is mid screen or the view is at its limit.
    EXPECT_TRUE(std::abs(worldY(last) - height / 2) < 1 ||
                std::abs(offset - s.scene.view->minContainerOffset().y) < 0.01f);
}

}  // namespace

namespace {

// Counts the recorded calls of one method by adding each comparison as 0 or 1. The count runs from
// the host's last clear().
std::size_t countCalls(const RecordingHostBridge* host, const std::string& method) {
    std::size_t n = 0;
    for (const RecordingHostBridge::Call& call : host->calls()) n += call.method == method;
    return n;
}

// Entering asks for the inbox only when logged in; the own profile puts the player on the map
// and asks for the picture; a log-out rebuilds the avatars without the friends' logins.
TEST(MapPathLayer, EnteringAndFacebookEventsFollowTheLogin) {
    {
        // The inner block ends this logged-out stage before the next is built, as both work on the
        // same Facebook manager.
        maptest::MapStage s;
        s.open(maptest::record({3, 3}));
        EXPECT_EQ(countCalls(s.stage.host, "getOnlineInbox"), 0u);
    }
    maptest::MapStage s;
    const std::string json = progresstest::playerRecord("u1", "me", {3, 3});
    s.stage.data()->synchronizeGameData(json.c_str());
    MapStage::facebook()->setMeInfo(
        R"({"facebookId": "me", "userName": "Me", "avatarLink": "http://pictures/me.png"})");
    // Drops the calls made while setting up, so that the counts below come from opening the layer
    // and from the events alone.
    s.stage.host->clear();
    auto* layer = s.open(json);
    EXPECT_EQ(countCalls(s.stage.host, "getOnlineInbox"), 1u);
    FacebookUserInfo* me = MapStage::facebook()->getMeInfo();
    ASSERT_NE(s.groupOf(me), nullptr);
    maptest::expectNear(s.groupOf(me)->getPosition(), s.groupPointOf(layer->getLevelNode(3)));

    layer->onReceivedMyFacebookInfo(nullptr);
    // Still counted from the clear() above, so entering the map did not ask for the picture
    // itself.
    EXPECT_EQ(countCalls(s.stage.host, "loadImageFromUrl"), 1u);
    // The player was placed on entering; the event must not add them a second time.
    EXPECT_EQ(s.groupOf(me)->getUsers().size(), 1u) << "once in its group";

    MapStage::facebook()->logOut();
    layer->onFacebookLogOut();
    // From here the old pointer is only compared by address, never followed.
    EXPECT_EQ(s.groupOf(me), nullptr);
    ASSERT_EQ(layer->getGroupAvatars().size(), 1u);  // the offline player
    EXPECT_TRUE(layer->getGroupAvatars().front()->getUsers().empty());
}

}  // namespace
