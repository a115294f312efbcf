/*
 * Checks the easing wrappers by putting each curve around a plain MoveTo and reading the node's x
 * back as eased progress. One table of curves feeds two tests: the first drives the action by hand
 * through startWithTarget, update and stop, the second lets the stage run it frame by frame. Two
 * further tests cover easing a whole Sequence, with its clone, and the arguments that make create
 * return null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/actions/ease_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "stage.h"

using namespace engine;
using actiontest::Stage;

namespace {

struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    float t, eased;  // a known point of the curve
    bool leavesRange;
};

// The known points follow from the curve formulas. EaseIn gives 0.5^2 = 0.25, EaseOut gives
// 0.25^(1/2) = 0.5, and the late EaseInOut point is 1 - 0.5 * (2 * 0.25)^3 = 0.9375.
const EaseCase EASE_CASES[] = {
    {"EaseIn rate 2", [](auto* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f, false},
    {"EaseOut rate 2", [](auto* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f, false},
    {"EaseInOut rate 2", [](auto* a) { return EaseInOut::create(a, 2); }, 0.25f, 0.125f, false},
    {"EaseInOut rate 3, late", [](auto* a) { return EaseInOut::create(a, 3); }, 0.75f, 0.9375f,
     false},
    {"EaseElasticIn", [](auto* a) { return EaseElasticIn::create(a); }, 0.5f, -0.015625f, true},
    {"EaseElasticOut", [](auto* a) { return EaseElasticOut::create(a); }, 0.5f, 1.015625f, true},
    {"EaseExponentialIn", [](auto* a) { return EaseExponentialIn::create(a); }, 0.5f, 0.03125f,
     false},
    {"EaseExponentialOut", [](auto* a) { return EaseExponentialOut::create(a); }, 0.5f, 0.96875f,
     false},
    {"EaseBackIn", [](auto* a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f, true},
    {"EaseBackOut", [](auto* a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f, true},
};

}  // namespace

TEST(Eases, EndpointsAreExactAndKnownPointsHold) {
    Stage stage;
    Node* node = stage.add();
    for (const EaseCase& c : EASE_CASES) {
        SCOPED_TRACE(c.name);
        // x follows the eased progress: 0 at x = 0.1, 1 at x = 0.7.
        node->setPosition(0.1f, 0);
        ActionEase* ease = c.make(MoveTo::create(1, {0.7f, 0}));
        ASSERT_NE(ease, nullptr);
        ease->startWithTarget(node);
        auto progressAt = [&](float t) {
            ease->update(t);
            return (node->getPositionX() - 0.1f) / 0.6f;
        };
        EXPECT_NEAR(progressAt(c.t), c.eased, 1e-5);
        bool outside = false;
        // The end points are left out because they are checked for exact equality below. The 1e-4
        // margin keeps float rounding near 0 or 1 from counting as leaving the range.
        for (int i = 1; i < 100; ++i) {
            const float p = progressAt(i / 100.0f);
            outside = outside || p < -1e-4f || p > 1 + 1e-4f;
        }
        EXPECT_EQ(outside, c.leavesRange);
        ease->update(0);
        EXPECT_EQ(node->getPositionX(), 0.1f);
        ease->update(1);
        EXPECT_EQ(node->getPositionX(), 0.7f);
        // The next case reuses this node, so the hand-driven action is ended first.
        ease->stop();
    }
}

TEST(Eases, EasedActionEndsOnItsFrameAtTheTarget) {
    Stage stage;
    for (const EaseCase& c : EASE_CASES) {
        SCOPED_TRACE(c.name);
        Node* node = stage.add({0.1f, 0});
        node->runAction(c.make(MoveTo::create(0.2f, {0.7f, 0.3f})));
        // 0.2 s at 60 frames a second is 12 frames, also for curves that overshoot on the way.
        EXPECT_EQ(stage.runUntilIdle(node), 12);
        EXPECT_EQ(node->getPosition(), Vec2(0.7f, 0.3f));
    }
}

TEST(Eases, WrapSequencesAndClone) {
    Stage stage;
    Node* node = stage.add();
    Node* copy = stage.add();
    auto* ease = EaseIn::create(
        Sequence::create({MoveTo::create(0.5f, {10, 0}), MoveTo::create(0.5f, {10, 10})}), 2);
    node->runAction(ease);
    // The clone is taken after the original has started, yet must keep in step with it.
    copy->runAction(ease->clone());
    // At 0.5 s the eased progress is 0.25: half-way through the first move.
    stage.driver.steps(30);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    EXPECT_EQ(copy->getPosition(), node->getPosition());
    stage.driver.steps(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(copy->getPosition(), Vec2(10, 10));
}

TEST(Eases, BadArgumentsGiveNull) {
    Stage stage;
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    // A rate must be above zero, so both 0 and -1 are refused.
    EXPECT_EQ(EaseOut::create(MoveTo::create(1, {}), 0), nullptr);
    EXPECT_EQ(EaseInOut::create(MoveTo::create(1, {}), -1), nullptr);
    EXPECT_EQ(EaseElasticOut::create(MoveTo::create(1, {}), 0), nullptr);
    EXPECT_EQ(EaseBackIn::create(nullptr), nullptr);
}
