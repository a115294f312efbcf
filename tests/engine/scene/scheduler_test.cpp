/*
 * Checks when timers and per-frame updates run and which time step they receive. Callbacks are
 * scheduled on a node of a running scene and fire as the driver advances at 60 frames per second;
 * frame numbers recorded inside them are compared with the number at scheduling. One test drives a
 * scheduler of its own, to feed it a single long frame.
 */
#include "engine/scene/scheduler.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"

using engine::Node;
using engine::Scene;
using engine::testing::HeadlessDriver;

namespace {

// The driver is the first member, so it exists before the nodes are created and is destroyed after
// the rest of the stage.
struct Stage {
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    Stage() {
        scene->addChild(node);
        driver.run(scene);
    }
};

}  // namespace

TEST(Scheduler, IntervalTimerGetsItsIntervalAsDtAndFirstFiresOneIntervalLater) {
    Stage stage;
    std::vector<std::pair<std::uint64_t, float>> calls;
    stage.node->schedule([&](float dt) { calls.emplace_back(stage.driver.frames(), dt); }, 1.0f, "tick");
    std::uint64_t start = stage.driver.frames();
    stage.driver.advance(3.0);
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // At 60 frames per second the calls fall on start + 60, 120 and 180. Their dt is the full
        // interval, not the length of the frame they run in.
        EXPECT_EQ(calls[i].first, start + 60 * (i + 1)) << "call " << i;
        EXPECT_FLOAT_EQ(calls[i].second, 1.0f);
    }
}

TEST(Scheduler, DelayThenIntervalAndRepeatCount) {
    Stage stage;
    std::vector<std::uint64_t> frames;
    // After 0.5 s, then every 0.25 s, two more times.
    stage.node->schedule([&](float dt) {
        // Holds for the first call too, although that one comes after the 0.5 s delay.
        EXPECT_FLOAT_EQ(dt, 0.25f);
        frames.push_back(stage.driver.frames());
    }, 0.25f, 2, 0.5f, "steps");
    std::uint64_t start = stage.driver.frames();
    stage.driver.advance(2.0);
    // The delay is 30 frames and the interval 15. A repeat count of 2 means two calls after the
    // first, three in all, and then the timer is gone.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{start + 30, start + 45, start + 60}));
    EXPECT_FALSE(stage.node->isScheduled("steps"));
}

TEST(Scheduler, DelayZeroRunsOnTheNextFrameNeverSynchronously) {
    Stage stage;
    int calls = 0;
    stage.node->scheduleOnce([&](float) { ++calls; }, 0, "soon");
    EXPECT_EQ(calls, 0);
    stage.driver.step();
    EXPECT_EQ(calls, 1);
    stage.driver.advance(1.0);
    EXPECT_EQ(calls, 1);

    // Scheduled from inside a timer: still the next frame.
    int inner = 0;
    std::uint64_t innerFrame = 0, outerFrame = 0;
    stage.node->scheduleOnce([&](float) {
        outerFrame = stage.driver.frames();
        stage.node->scheduleOnce([&](float) {
            ++inner;
            innerFrame = stage.driver.frames();
        }, 0, "inner");
    }, 0, "outer");
    // The first step runs the outer callback, the second the inner one that it scheduled.
    stage.driver.steps(2);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(innerFrame, outerFrame + 1);
}

TEST(Scheduler, TimersThatFallDueInOneFrameRunInDueOrderThenScheduleOrder) {
    HeadlessDriver driver;
    engine::Scheduler scheduler;
    std::vector<std::string> order;
    Node* a = Node::create();
    // One frame of 1 s: b is due at 0.3 s, a at 0.5 s, c at 0.5 s (scheduled after a).
    scheduler.scheduleOnce([&](float) { order.push_back("a"); }, a, 0.5f, false, "a");
    scheduler.scheduleOnce([&](float) { order.push_back("b"); }, a, 0.3f, false, "b");
    scheduler.scheduleOnce([&](float) { order.push_back("c"); }, a, 0.5f, false, "c");
    // All three fall due within this one update, so due time decides first, and a and c, both at
    // 0.5 s, keep their order of scheduling.
    scheduler.update(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Scheduler, UnscheduleFromInsideItsOwnCallbackAndOthers) {
    Stage stage;
    int own = 0, victim = 0;
    stage.node->schedule([&](float) {
        ++own;
        stage.node->unschedule("own");
        // Both timers are due in the same frame and this one was scheduled first, so the other is
        // cancelled just before its turn and must not run.
        stage.node->unschedule("victim");
    }, 0.1f, "own");
    stage.node->schedule([&](float) { ++victim; }, 0.1f, "victim");
    stage.driver.advance(1.0);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(victim, 0);
}

TEST(Scheduler, PerFrameUpdateRunsExactlyOncePerFrame) {
    struct Counter : Node {
        int updates = 0;
        void update(float dt) override {
            EXPECT_FLOAT_EQ(dt, HeadlessDriver::FRAME);
            ++updates;
        }
    };
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    auto* counter = new Counter();
    counter->autorelease();
    scene->addChild(counter);
    counter->scheduleUpdate();
    driver.run(scene);
    // Running the scene may already have caused updates, so only the difference is checked.
    int before = counter->updates;
    driver.steps(10);
    EXPECT_EQ(counter->updates - before, 10);
    counter->unscheduleUpdate();
    driver.steps(5);
    EXPECT_EQ(counter->updates - before, 10);
}

TEST(Scheduler, NodeOutsideTheRunningTreeIsPausedAndResumesOnEnter) {
    Stage stage;
    Node* loose = Node::create();
    stage.scene->addChild(loose);
    stage.scene->removeChild(loose, false);  // kept without clean-up, so paused
    // Has to precede the advance, whose first frame end would otherwise release the node's last
    // reference.
    loose->retain();
    int calls = 0;
    loose->schedule([&](float) { ++calls; }, 0.5f, "t");
    stage.driver.advance(2.0);
    EXPECT_EQ(calls, 0);
    stage.scene->addChild(loose);
    loose->release();
    stage.driver.advance(0.5);
    // Time spent outside the tree does not count: the 2 s there would have been four intervals,
    // yet only the 0.5 s after the return brings a call.
    EXPECT_EQ(calls, 1);
}
