/*
 * Runs the basic timed actions on nodes of a test stage that advances 1/60 s a frame, and compares
 * node properties after counted frames. A table covers the value of each listed action half-way
 * and at its end, where it must be exact. The other tests cover timing and lifetime: the frame on
 * which an action finishes, nodes off the stage, removal with and without clean-up, tags, clones,
 * and progress actions on a node without a percentage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/actions/bezier_by.h"
#include "engine/actions/bezier_to.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/move_by.h"
#include "engine/actions/move_to.h"
#include "engine/actions/progress_from_to.h"
#include "engine/actions/progress_to.h"
#include "engine/actions/rotate_by.h"
#include "engine/actions/rotate_to.h"
#include "engine/actions/scale_by.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/actions/tint_to.h"
#include "stage.h"

using namespace engine;
using actiontest::ProgressNode;
using actiontest::Stage;

namespace {

// The node must be a ProgressNode, since the cast result is used directly. The table test creates
// its nodes as that type for this reason.
float percentOf(const Node* node) {
    return dynamic_cast<const ProgressNode*>(node)->getPercentage();
}

// Every case starts from position (10, 20), scale 1.5, rotation 30, opacity 100, colour
// (10, 20, 30) and percentage 20, runs for 5 s and reads one value.
struct LeafCase {
    const char* name;
    std::function<FiniteTimeAction*(float duration)> make;
    std::function<float(const Node*)> read;
    float mid, end;
    // For MoveTo, x covers 100.3 in 300 frames, about 0.334 a frame, hence 0.34.
    float tolerance;  // at mid-way: about one frame's change
};

// Mid values are the average of start and end for the straight-line actions. ScaleBy multiplies
// the starting scale: 1.5 * 3 = 4.5 at the end, 3.0 half-way. RotateTo 300 goes from 30 to the
// equivalent angle -60, a turn of -90 instead of +270, so it reads -15 half-way. RotateBy keeps
// the full turn and ends at 30 + 400 = 430, not wrapped.
const LeafCase LEAF_CASES[] = {
    {"MoveTo",
     [](float d) {
         return MoveTo::create(d, {110.3f, 220.7f});
     },
     [](const Node* n) { return n->getPositionX(); }, 60.15f, 110.3f, 0.34f},
    {"MoveBy",
     [](float d) {
         return MoveBy::create(d, {-5, 40.1f});
     },
     [](const Node* n) { return n->getPositionY(); }, 40.05f, 60.1f, 0.14f},
    {"ScaleTo uniform", [](float d) { return ScaleTo::create(d, 0.3f); },
     [](const Node* n) { return n->getScaleX(); }, 0.9f, 0.3f, 0.005f},
    {"ScaleTo per axis", [](float d) { return ScaleTo::create(d, 2, 0.7f); },
     [](const Node* n) { return n->getScaleY(); }, 1.1f, 0.7f, 0.003f},
    {"ScaleBy per axis", [](float d) { return ScaleBy::create(d, 3, 0.5f); },
     [](const Node* n) { return n->getScaleX(); }, 3.0f, 4.5f, 0.011f},
    {"RotateTo", [](float d) { return RotateTo::create(d, 100); },
     [](const Node* n) { return n->getRotation(); }, 65, 100, 0.24f},
    {"RotateTo turns the short way", [](float d) { return RotateTo::create(d, 300); },
     [](const Node* n) { return n->getRotation(); }, -15, -60, 0.31f},
    {"RotateBy", [](float d) { return RotateBy::create(d, 400); },
     [](const Node* n) { return n->getRotation(); }, 230, 430, 1.34f},
    {"FadeTo", [](float d) { return FadeTo::create(d, 200); },
     [](const Node* n) { return float(n->getOpacity()); }, 150, 200, 1},
    {"FadeIn", [](float d) { return FadeIn::create(d); },
     [](const Node* n) { return float(n->getOpacity()); }, 177.5f, 255, 1.1f},
    {"FadeOut", [](float d) { return FadeOut::create(d); },
     [](const Node* n) { return float(n->getOpacity()); }, 50, 0, 1},
    {"TintTo", [](float d) { return TintTo::create(d, 250, 0, 130); },
     [](const Node* n) { return float(n->getColor().g); }, 10, 0, 1},
    // The curve (0,0) (0,100) (100,100) (100,0) passes (50, 75) at t = 0.5.
    {"BezierBy",
     [](float d) {
         // Points are offsets from the starting position, so y is 20 + 75 = 95 half-way and
         // returns to 20 at the end.
         return BezierBy::create(d, {{0, 100}, {100, 100}, {100, 0}});
     },
     [](const Node* n) { return n->getPositionY(); }, 95, 20, 0.01f},
    {"BezierTo",
     [](float d) {
         // The same curve in absolute positions: each point is the BezierBy one plus the start
         // (10, 20). Half-way x is 10 + 50 = 60.
         return BezierTo::create(d, {{10, 120}, {110, 120}, {110, 20}});
     },
     [](const Node* n) { return n->getPositionX(); }, 60, 110, 0.51f},
    {"ProgressTo", [](float d) { return ProgressTo::create(d, 80); }, percentOf, 50, 80, 0.21f},
    {"ProgressFromTo", [](float d) { return ProgressFromTo::create(d, 100, 0); }, percentOf, 50, 0,
     0.34f},
};

}  // namespace

TEST(IntervalActions, ReadableMidWayAndExactAtTheEndFrame) {
    Stage stage;
    std::vector<Node*> nodes;
    for (const LeafCase& c : LEAF_CASES) {
        auto* node = stage.add<ProgressNode>({10, 20});
        node->setScale(1.5f);
        node->setRotation(30);
        node->setOpacity(100);
        node->setColor({10, 20, 30});
        node->setPercentage(20);
        node->runAction(c.make(5));
        nodes.push_back(node);
    }
    // 150 frames are 2.5 s, half of the 5 s duration.
    stage.driver.steps(150);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(LEAF_CASES[i].name);
        EXPECT_NEAR(LEAF_CASES[i].read(nodes[i]), LEAF_CASES[i].mid, LEAF_CASES[i].tolerance);
    }
    // This reaches frame 299, one short of the end, where each action must still be running. The
    // single step after it is frame 300, which must both set the exact end value and drop the
    // action.
    stage.driver.steps(149);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(LEAF_CASES[i].name);
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 1u);
    }
    stage.driver.step();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(LEAF_CASES[i].name);
        EXPECT_EQ(LEAF_CASES[i].read(nodes[i]), LEAF_CASES[i].end);
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 0u);
    }
}

TEST(IntervalActions, FinishOnTheFrameTheirDurationIsReached) {
    struct Case {
        const char* name;
        float duration;
        int frames;
    };
    // Frame times added up in float end a little after 24 frames added up in double.
    float floatFrames = 0;
    for (int i = 0; i < 24; ++i) floatFrames += 1.0f / 60;
    // Durations that are whole numbers of frames are the delicate ones: a small rounding error in
    // the elapsed time would add or lose a frame. A zero duration still takes one frame.
    const Case cases[] = {
        {"0.2 s", 0.2f, 12},
        {"0.25 s", 0.25f, 15},
        {"24 frames summed in float", floatFrames, 24},
        {"one frame", 1.0f / 60, 1},
        {"zero", 0, 1},
    };
    Stage stage;
    const Vec2 target(0.7f, 0.9f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = stage.add({0.1f, 0.3f});
        node->runAction(MoveTo::create(c.duration, target));
        // Starting an action does not move the node; the first change comes with the next frame.
        EXPECT_EQ(node->getPositionX(), 0.1f);
        stage.driver.step();
        // The first frame already advances by its dt.
        const float share = c.duration > 0 ? std::min(1.0f, 1.0f / 60 / c.duration) : 1;
        // For 0.2 s the share is 1/12, so x becomes 0.1 + 0.05 = 0.15. For the one-frame and zero
        // durations the share is 1 and x is already 0.7.
        const float firstFrameX = 0.1f + 0.6f * share;
        EXPECT_NEAR(node->getPositionX(), firstFrameX, 1e-5);
        // The 1 is the frame stepped above; runUntilIdle counts just the frames after it, and
        // gives 0 when the action has already finished.
        EXPECT_EQ(1 + stage.runUntilIdle(node), c.frames);
        EXPECT_EQ(node->getPosition(), target);
    }
}

TEST(IntervalActions, NodeOffStageWaitsUntilItJoinsARunningScene) {
    Stage stage;
    Node* node = Node::create();
    // No parent holds the node yet, so this reference keeps it alive through the frames before it
    // joins the scene.
    node->retain();
    node->runAction(MoveBy::create(0.2f, {12, 0}));
    // 30 frames are far longer than the 12 the move needs, so time spent off stage would show as
    // movement here.
    stage.driver.steps(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stage.scene->addChild(node);
    // Half of the 12 frames gives half of the distance, which shows the move began at zero when
    // the node joined.
    stage.driver.steps(6);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4);
    stage.driver.steps(6);
    EXPECT_EQ(node->getPositionX(), 12);
    node->release();
}

TEST(IntervalActions, RemovedNodeStopsItsActionsOnlyWithCleanup) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        Stage stage;
        Node* node = stage.add();
        // The node is used again after its removal, when the scene no longer holds it.
        node->retain();
        node->runAction(MoveBy::create(0.2f, {12, 0}));
        stage.driver.steps(6);
        node->removeFromParentAndCleanup(cleanup);
        // Six frames of the move are left, so 20 would finish it if it still ran while the node is
        // off stage.
        stage.driver.steps(20);
        EXPECT_NEAR(node->getPositionX(), 6, 1e-4);
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        stage.scene->addChild(node);
        stage.driver.steps(20);
        // Without clean-up the paused move resumes from 6 and completes at 12. With clean-up it is
        // gone, so adding the node back changes nothing.
        EXPECT_NEAR(node->getPositionX(), cleanup ? 6 : 12, 1e-4);
        node->release();
    }
}

TEST(IntervalActions, TagsFindAndStopOneAction) {
    Stage stage;
    Node* node = stage.add();
    // runAction returns the action it was given, so the tag can be set after the start.
    Action* move = node->runAction(MoveBy::create(0.2f, {12, 0}));
    move->setTag(7);
    node->runAction(FadeOut::create(0.2f))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), move);
    stage.driver.steps(6);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_NE(node->getActionByTag(8), nullptr);
    // The fade shares the node with the stopped move and must still finish at frame 12, while x
    // stays where frame 6 left it.
    stage.driver.steps(6);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST(IntervalActions, CloneStartsFreshAndRunsApart) {
    Stage stage;
    Node* first = stage.add({0, 0});
    Node* second = stage.add({100, 0});
    auto* move = MoveBy::create(0.2f, {12, 0});
    first->runAction(move);
    stage.driver.steps(6);
    // The original is half-way here. The clone must not inherit its elapsed time or its start at x
    // = 0: six frames later it stands at 100 + 6, while the original has finished at 12.
    second->runAction(move->clone());
    stage.driver.steps(6);
    EXPECT_EQ(first->getPositionX(), 12);
    EXPECT_NEAR(second->getPositionX(), 106, 1e-4);
    // The first node gets a new move while the clone plays its second half; both end on the same
    // frame without affecting each other.
    first->runAction(MoveBy::create(0.1f, {-12, 0}));
    stage.driver.steps(6);
    EXPECT_EQ(second->getPositionX(), 112);
    EXPECT_EQ(first->getPositionX(), 0);
}

TEST(IntervalActions, ProgressOnAPlainNodeFinishesQuietly) {
    Stage stage;
    Node* node = stage.add();
    node->runAction(ProgressTo::create(0.1f, 80));
    node->runAction(ProgressFromTo::create(0.1f, 0, 80));
    // The actions have nothing to set here but still last their 0.1 s, which is 6 frames.
    EXPECT_EQ(stage.runUntilIdle(node), 6);
}
