/*
 * Checks how the director switches scenes, orders the work of one frame and takes tasks from other
 * threads, and how a view fits a design size into a frame. Scene changes are requested first and
 * take effect when the driver steps, so each test makes a request, advances frames and then
 * compares the journal that the recording scenes fill. The frames run at 60 per second of driver
 * time.
 */
#include "engine/scene/director.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/actions/action.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "engine/testing/headless_driver.h"
#include "recording_node.h"

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using engine::View;
using engine::testing::HeadlessDriver;
using enginetest::Journal;
using enginetest::RecordingScene;

TEST(DirectorTransitions, FadeReplacementOrderAndTouchBlocking) {
    Journal journal;  // outlives the driver, which sends the last exits
    HeadlessDriver driver;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    RecordingScene* menu = RecordingScene::create(&journal, "menu");
    driver.run(menu);
    journal.clear();

    RecordingScene* play = RecordingScene::create(&journal, "play");
    // With a duration the change is split: the first frame sends the old scene's exitStart and the
    // new scene's enter, and the exit and enterDone wait until the fade is over.
    Director::getInstance()->replaceScene(play, 0.5f);
    EXPECT_TRUE(journal.empty());  // takes effect in the next frame
    driver.step();
    EXPECT_EQ(journal, (Journal{"menu.exitStart", "play.enter"}));
    EXPECT_FALSE(dispatcher->isEnabled());
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    // The new scene counts as running from the first frame, while the old one is still drawn 10
    // frames later, about a third of the way through the 30-frame fade.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), play);

    // Both scenes keep their timers during the fade.
    int menuTicks = 0, playTicks = 0;
    menu->schedule([&](float) { ++menuTicks; }, 0, "m");
    play->schedule([&](float) { ++playTicks; }, 0, "p");
    driver.steps(10);
    EXPECT_EQ(Director::getInstance()->getDrawnScene(), menu);
    EXPECT_GT(menuTicks, 0);
    EXPECT_GT(playTicks, 0);

    journal.clear();
    // Together with the frames already stepped this goes past the 0.5 s fade, so the remaining two
    // notifications arrive and touches are enabled again.
    driver.advance(0.5);
    EXPECT_EQ(journal, (Journal{"menu.exit", "play.enterDone"}));
    EXPECT_TRUE(dispatcher->isEnabled());
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(Director::getInstance()->getDrawnScene(), play);
    // The replaced scene is watched through its counter only; the pointer to it is not used again,
    // as nothing here keeps that scene alive.
    int frozen = menuTicks;
    driver.steps(5);
    EXPECT_EQ(menuTicks, frozen);  // cleaned up
}

TEST(DirectorTransitions, PushPausesTheSceneBelowAndPopResumesIt) {
    Journal journal;  // outlives the driver, which sends the last exits
    HeadlessDriver driver;
    RecordingScene* play = RecordingScene::create(&journal, "play");
    driver.run(play);
    double clock = 0;
    // Adds up the intervals it is given, so the sum shows how much time the scene has lived
    // through: 20 calls of 0.05 s make 1.0.
    play->schedule([&](float dt) { clock += dt; }, 0.05f, "clock");
    driver.advance(1.0);
    EXPECT_NEAR(clock, 1.0, 1e-4);

    journal.clear();
    RecordingScene* options = RecordingScene::create(&journal, "options");
    Director::getInstance()->pushScene(options);
    driver.step();
    // Without a duration all four notifications come in a single frame, with the new scene
    // entering before the old one finishes its exit.
    EXPECT_EQ(journal, (Journal{"play.exitStart", "options.enter", "play.exit", "options.enterDone"}));
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 2u);
    driver.advance(2.0);
    EXPECT_NEAR(clock, 1.0, 1e-4);  // the clock of the scene below stands still

    journal.clear();
    Director::getInstance()->popScene();
    driver.step();
    EXPECT_EQ(journal, (Journal{"options.exitStart", "play.enter", "options.exit", "play.enterDone"}));
    driver.advance(1.0);
    // The tolerance is just over one 0.05 s interval, because the pause may shift one firing
    // across the end of the measured second.
    EXPECT_NEAR(clock, 2.0, 0.06);
}

// Work is registered as update, timer, action, posted task, which differs from the expected order,
// so registration order alone cannot produce the result.
TEST(DirectorFrame, WorkRunsInTheDocumentedOrderWithinOneFrame) {
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    driver.run(scene);
    Journal order;

    struct Updating : Node {
        Journal* order = nullptr;
        void update(float) override { order->push_back("update"); }
        void draw(engine::Renderer&, const engine::AffineTransform&) override { order->push_back("draw"); }
    };
    struct Stepping : engine::FiniteTimeAction {
        Journal* order = nullptr;
        bool done = false;
        // The action is run directly and this test needs no copy of it.
        Action* clone() const override { return nullptr; }
        bool isDone() const override { return done; }
        void step(float) override {
            order->push_back("action");
            done = true;
        }
    };
    auto* node = new Updating();
    node->order = &order;
    node->autorelease();
    scene->addChild(node);
    node->scheduleUpdate();
    // A delay of 0 means the next frame, so the timer falls into the same step as the rest.
    node->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "t");
    auto* action = new Stepping();
    action->order = &order;
    action->autorelease();
    node->runAction(action);
    Director::getInstance()->post([&] { order.push_back("posted"); });
    driver.step();
    EXPECT_EQ(order, (Journal{"posted", "action", "update", "timer", "draw"}));
}

TEST(DirectorFrame, TasksPostedFromAnotherThreadRunOnTheNextTick) {
    HeadlessDriver driver;
    std::thread::id ranOn;
    std::thread worker([&] { Director::getInstance()->post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default thread id stands for no thread, so this shows the task has not run yet. The join
    // before it makes reading the variable free of a race.
    EXPECT_EQ(ranOn, std::thread::id());
    driver.step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ViewShowAll, ScalesUniformlyAndCentresWithBands) {
    struct Case {
        const char* name;
        Size frame, design;
        float scale;
        engine::Rect viewport;
    };
    const Case cases[] = {
        {"exact fit", {640, 1136}, {320, 568}, 2, {0, 0, 640, 1136}},
        {"taller frame: bands top and bottom", {1080, 2160}, {320, 568}, 3.375f, {0, 121.5f, 1080, 1917}},
        {"wider frame: bands left and right", {1136, 1136}, {320, 568}, 2, {248, 0, 640, 1136}},
    };
    // The scale is the smaller of the two ratios, and the space left over is halved into bands.
    // For 1080 x 2160 the ratios are 3.375 and about 3.8, so the height is 568 * 3.375 = 1917 and
    // each band is (2160 - 1917) / 2 = 121.5. For 1136 x 1136 the height decides: scale 2, width
    // 640, bands of 248.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view("t", c.frame);
        view.setDesignResolutionSize(c.design);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scale);
        engine::Rect vp = view.getViewportRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
        // The bands lie outside the design area, so the visible size stays the design size for
        // each frame shape.
        EXPECT_EQ(view.getVisibleSize(), c.design);
        // A design point survives the round trip through view pixels.
        Vec2 p = view.viewToDesign(view.designToView(Vec2(10, 20)));
        EXPECT_NEAR(p.x, 10, 1e-3);
        EXPECT_NEAR(p.y, 20, 1e-3);
    }
    // The bottom-left design corner is at the bottom of the centred area (view y points down).
    View tall("t", {1080, 2160});
    tall.setDesignResolutionSize({320, 568});
    Vec2 corner = tall.designToView(Vec2(0, 0));
    EXPECT_NEAR(corner.x, 0, 1e-3);
    // The area starts at 121.5 and is 1917 high, so its lower edge is at 2038.5, which equals 2160
    // - 121.5.
    EXPECT_NEAR(corner.y, 2160 - 121.5f, 1e-3);
}
