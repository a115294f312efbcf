// The map's scroll view: a finger that moves under 10 view points is a tap on the map, one
// that moves 10 or more is a drag that cancels the press.
#include <gtest/gtest.h>

#include "engine/events/touch.h"
#include "tests/saga/map/map_stage.h"

namespace {

TEST(ScrollViewEx, UnderTenViewPointsIsATapElseADrag) {
    struct Case {
        engine::Vec2 move;  // view points
        bool tap;
    };
    const Case cases[] = {
        {{0, 0}, true}, {{9, 0}, true}, {{0, -9.9f}, true}, {{10, 0}, false}, {{6, 8}, false},
        {{0, 40}, false}};
    maptest::MapStage s;
    s.open(maptest::record({3, 3, 3, 3}));
    const engine::Vec2 onNode = popuptest::PopupStage::centreOf(s.layer->getLevelNode(4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.x + c.move.y);
        s.scene.opened.clear();
        const engine::Vec2 view(200, 400);
        engine::Touch touch(0, onNode, view);
        s.scene.view->onTouchBegan(&touch, nullptr);
        touch.moveTo(onNode, view + c.move);  // the map itself stays under the finger
        s.scene.view->onTouchMoved(&touch, nullptr);
        s.scene.view->onTouchEnded(&touch, nullptr);
        EXPECT_EQ(s.scene.opened, c.tap ? std::vector<int>{4} : std::vector<int>{});
        s.stage.driver.advance(1);
    }
}

TEST(ScrollViewEx, ADragScrollsTheMapAndATapOpensThroughTouches) {
    maptest::MapStage s;
    auto* layer = s.open(maptest::record({3, 3, 3, 3}));
    const engine::Vec2 onNode = popuptest::PopupStage::centreOf(layer->getLevelNode(2));
    s.stage.driver.tap(onNode);
    s.stage.driver.step();
    EXPECT_EQ(s.scene.opened, std::vector<int>{2});
    const float before = s.scene.view->getContentOffset().y;
    s.stage.driver.press(onNode + engine::Vec2(0, 300));
    for (int i = 1; i <= 10; ++i) {
        s.stage.driver.move(onNode + engine::Vec2(0, 300 - 30.0f * i));
        s.stage.driver.step();
    }
    s.stage.driver.release(onNode);
    s.stage.driver.advance(2);
    EXPECT_LT(s.scene.view->getContentOffset().y, before - 50);
    EXPECT_EQ(s.scene.opened, std::vector<int>{2});
}

}  // namespace
