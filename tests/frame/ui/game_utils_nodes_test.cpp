/*
 * Checks the GameUtils helpers that work on nodes and geometry: touch tests, tinting, action
 * sequences, frame animations, Bezier sampling and rounded rectangles. Most tests place the same
 * 100 x 50 box in a UiStage scene and compare results with values worked out by hand from that
 * box. The Bezier test needs no stage and compares the written points with a separate evaluation
 * of the curve. The rounded-rectangle tests read the generated vertices and indices instead of
 * drawing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/graphics/animation.h"
#include "engine/graphics/draw_node.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/ui/game_utils.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

using engine::Vec2;

class NodeHelpersTest : public ::testing::Test {
protected:
    // A 100 x 50 node centred at (200, 300): its box is [150, 250] x [275, 325].
    engine::Node* box(Vec2 centre = {200, 300}) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({100, 50});
        // The middle anchor makes the position the centre of the box, which the hand-worked edges
        // in the tests rely on.
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setPosition(centre);
        stage.scene->addChild(node);
        return node;
    }

    uitest::UiStage stage;
};

// A touch point and the factors applied to the box around its centre. A factor of 1.2 adds 20 to
// the width, 10 on each side, and 10 to the height, 5 on each side, giving [140, 260] x [270,
// 330].
struct TouchCase {
    const char* name;
    Vec2 point;
    float scaleX, scaleY;
    bool expected;
};

// Edges count as inside, as x = 250 shows. In the row widened in x only, y = 272 is below the
// unwidened edge at 275. The factor 0.8 shrinks the box to [160, 240], which leaves out x = 245.
const TouchCase TOUCH_CASES[] = {
    {"centre", {200, 300}, 1, 1, true},
    {"on the right edge", {250, 300}, 1, 1, true},
    {"just right of the box", {251, 300}, 1, 1, false},
    {"right, within the widened 10%", {259, 300}, 1.2f, 1.2f, true},
    {"right, past the widened 10%", {261, 300}, 1.2f, 1.2f, false},
    {"left, within the widened 10%", {141, 300}, 1.2f, 1.2f, true},
    {"above, within the widened 10%", {200, 329}, 1.2f, 1.2f, true},
    {"above, past the widened 10%", {200, 331}, 1.2f, 1.2f, false},
    {"below, widened in x only", {200, 272}, 1.2f, 1, false},
    {"a smaller box", {245, 300}, 0.8f, 0.8f, false},
};

TEST_F(NodeHelpersTest, IsTouchOnMeWidensTheBoxHalfOnEachSide) {
    engine::Node* node = box();
    for (const TouchCase& c : TOUCH_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameUtils::isTouchOnMe(c.point, node, true, c.scaleX, c.scaleY), c.expected);
    }
}

TEST_F(NodeHelpersTest, IsTouchOnMeChecksNullVisibilityAndTheNodesOwnScale) {
    engine::Node* node = box();
    EXPECT_FALSE(GameUtils::isTouchOnMe({200, 300}, nullptr));
    node->setVisible(false);
    EXPECT_FALSE(GameUtils::isTouchOnMe({200, 300}, node));
    // Passing false turns the visibility check off, so the hidden node is hit again.
    EXPECT_TRUE(GameUtils::isTouchOnMe({200, 300}, node, false));
    node->setVisible(true);
    node->setScale(2);  // box [100, 300] x [250, 350]
    EXPECT_TRUE(GameUtils::isTouchOnMe({290, 345}, node));
    EXPECT_FALSE(GameUtils::isTouchOnMe({301, 300}, node));
}

// Node a covers x from 150 to 250 and b from 210 to 310. The point at 230 lies in both, so list
// order decides, and hidden a still wins. The point at 300 lies in b alone.
TEST_F(NodeHelpersTest, GetTouchNodeReturnsTheFirstHitVisibleOrNot) {
    engine::Node* a = box({200, 300});
    engine::Node* b = box({260, 300});  // overlaps a over [210, 250]
    a->setVisible(false);
    std::vector<engine::Node*> nodes{a, b};
    EXPECT_EQ(GameUtils::getTouchNode(nodes, {230, 300}), a);
    EXPECT_EQ(GameUtils::getTouchNode(nodes, {300, 300}), b);
    EXPECT_EQ(GameUtils::getTouchNode(nodes, {20, 20}), nullptr);
    EXPECT_EQ(GameUtils::getTouchNode({}, {230, 300}), nullptr);

    EXPECT_TRUE(GameUtils::checkListIncludeItem(nodes, b));
    EXPECT_FALSE(GameUtils::checkListIncludeItem(nodes, stage.scene));
    // Looking for null in a list that does not contain it is allowed and gives false.
    EXPECT_FALSE(GameUtils::checkListIncludeItem(nodes, nullptr));
}

// The tint goes one level down: the grandchild keeps its white color.
TEST_F(NodeHelpersTest, ApplyColorEffectTintsTheNodeAndItsDirectChildren) {
    engine::Node* parent = box();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    GameUtils::applyColorEffect(parent, engine::Color3B::GRAY);
    EXPECT_EQ(parent->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(child->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(grandchild->getColor(), engine::Color3B::WHITE);
    // Has no result to check; the call must simply return when given no node.
    GameUtils::applyColorEffect(nullptr, engine::Color3B::GRAY);
}

TEST_F(NodeHelpersTest, SequenceActionRunsTheListInOrderUpToTheNull) {
    std::string calls;
    // The null ends the argument list, so the callback after it must never run; it would add an x
    // to the string.
    engine::FiniteTimeAction* sequence = GameUtils::gSequenceAction(
        engine::CallFunc::create([&] { calls += "a"; }), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([&] { calls += "b"; }), nullptr, engine::CallFunc::create([&] { calls += "x"; }));
    ASSERT_NE(sequence, nullptr);
    // The callbacks take no time, so the delay is the whole duration.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.5f);
    box()->runAction(sequence);
    // The first frame runs the callback before the delay, and half a second more reaches the one
    // after it.
    stage.driver.step();
    EXPECT_EQ(calls, "a");
    stage.driver.advance(0.5);
    EXPECT_EQ(calls, "ab");
    // A list that starts with the terminator holds no actions and gives null, not an empty
    // sequence.
    EXPECT_EQ(GameUtils::gSequenceAction(nullptr), nullptr);
}

// The result is relative to the box's own corner, not to the scene: scale 2 makes the box 200 x
// 100, half of that is (100, 50), and the node's position at (200, 300) plays no part.
TEST_F(NodeHelpersTest, CentreOfNodeIsHalfItsScaledBox) {
    engine::Node* node = box();
    node->setScale(2);
    EXPECT_EQ(GameUtils::getCenterOfNode(node), Vec2(100, 50));
}

TEST_F(NodeHelpersTest, FrameAnimationSkipsMissingFrames) {
    stage.savePicture("sheet.png", 8, 2, engine::Color4B{255, 0, 0, 255});
    engine::Texture2D* sheet = engine::Director::getInstance()->getTextureCache()->addImage("sheet.png");
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Four names are asked for, 0 to 3, and just 0 and 2 are registered, which leaves one gap in
    // the middle and one at the end.
    frames->addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 2, 2)), "spark_0.png");
    frames->addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(4, 0, 2, 2)), "spark_2.png");
    stage.driver.clearLog();

    engine::Animation* animation = GameUtils::CreateAnimationWithFrame("spark_", 4, 0.1f);
    ASSERT_NE(animation, nullptr);
    // The frames found close up in index order, so spark_2 sits at position 1. Each gap costs one
    // log line.
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames().at(0), frames->getSpriteFrameByName("spark_0.png"));
    EXPECT_EQ(animation->getFrames().at(1), frames->getSpriteFrameByName("spark_2.png"));
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(stage.driver.countLogLines("spark_1.png"), 1u);
    EXPECT_EQ(stage.driver.countLogLines("spark_3.png"), 1u);

    // A count of zero still gives an animation, with no frames, while a null prefix gives null.
    EXPECT_TRUE(GameUtils::CreateAnimationWithFrame("spark_", 0, 0.1f)->getFrames().empty());
    EXPECT_EQ(GameUtils::CreateAnimationWithFrame(nullptr, 3, 0.1f), nullptr);
}

// The cubic Bezier formula written out directly, as a reference for the helper. At t = 0 it gives
// p0, and at t = 1 it gives p3.
Vec2 bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

TEST(CubicBezierTest, WritesNPointsFromStartAndNeverPastTheList) {
    const Vec2 p0{0, 0}, p1{0, 10}, p2{10, 10}, p3{10, 0};
    // This point lies outside the square of the control points, so no curve sample can be mistaken
    // for an untouched slot.
    const Vec2 untouched{-7, -7};

    // Six slots with four points written from index 1 leave one untouched slot on each side to
    // show a stray write.
    std::vector<Vec2> points(6, untouched);
    GameUtils::appendCubicBezier(1, points, p0, p1, p2, p3, 4);
    EXPECT_EQ(points[0], untouched);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The parameter is i / 4 and not i / 3, so the samples stop at t = 0.75 and the end point
        // p3 is not written.
        const Vec2 expected = bezier(p0, p1, p2, p3, i / 4.0f);
        EXPECT_NEAR(points[1 + i].x, expected.x, 1e-5);
        EXPECT_NEAR(points[1 + i].y, expected.y, 1e-5);
    }
    EXPECT_EQ(points[5], untouched);
    EXPECT_EQ(points[1], p0);
    // Index 3 holds the sample at t = 0.5, where the symmetric curve passes through (5, 7.5).
    EXPECT_NEAR(points[3].x, 5, 1e-5);
    EXPECT_NEAR(points[3].y, 7.5, 1e-5);

    // A list of exactly five: the writes stop at its end (the sanitizer sees any overrun).
    std::vector<Vec2> tight(5, untouched);
    // Two of the four points fit, at indices 3 and 4. The step stays a quarter, so the last slot
    // holds t = 0.25 and not a curve squeezed into the space left.
    GameUtils::appendCubicBezier(3, tight, p0, p1, p2, p3, 4);
    ASSERT_EQ(tight.size(), 5u);
    EXPECT_EQ(tight[2], untouched);
    EXPECT_EQ(tight[3], p0);
    EXPECT_NEAR(tight[4].x, bezier(p0, p1, p2, p3, 0.25f).x, 1e-5);

    std::vector<Vec2> none(3, untouched);
    // A negative start, a start past the end and a count of zero each write nothing. With start -2
    // the last two points would have landed on indices 0 and 1, yet these stay untouched too.
    GameUtils::appendCubicBezier(-2, none, p0, p1, p2, p3, 4);
    GameUtils::appendCubicBezier(5, none, p0, p1, p2, p3, 4);
    GameUtils::appendCubicBezier(0, none, p0, p1, p2, p3, 0);
    EXPECT_EQ(none, std::vector<Vec2>(3, untouched));
    std::vector<Vec2> empty;
    GameUtils::appendCubicBezier(0, empty, p0, p1, p2, p3, 4);
    EXPECT_TRUE(empty.empty());
}

TEST_F(NodeHelpersTest, RoundedRectangleIsOneFilledPolygonOfFourSampledCorners) {
    const engine::Color4F colour{0, 0, 0, 0.5f};
    engine::DrawNode* shape = GameUtils::createRoundedRectMaskNode({100, 40}, 10, 99, 10, colour);
    ASSERT_NE(shape, nullptr);
    const std::vector<engine::Vertex>& vertices = shape->getVertices();
    // Four corners of ten samples give 40 vertices. A filled polygon of 40 vertices takes 38
    // triangles, each with three indices.
    ASSERT_EQ(vertices.size(), 40u);
    EXPECT_EQ(shape->getIndices().size(), 38u * 3);
    // Each corner starts on an edge, one radius from the corner.
    const Vec2 starts[4] = {{0, 10}, {90, 0}, {100, 30}, {10, 40}};
    const Vec2 centres[4] = {{10, 10}, {90, 10}, {90, 30}, {10, 30}};
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        EXPECT_NEAR(vertices[corner * 10].x, starts[corner].x, 1e-4);
        EXPECT_NEAR(vertices[corner * 10].y, starts[corner].y, 1e-4);
        // Every sample lies close to the quarter circle around the corner's centre.
        for (int i = 0; i < 10; ++i) {
            const engine::Vertex& v = vertices[corner * 10 + i];
            // The tolerance of 0.01 on a radius of 10 allows samples that lie near the circle
            // without being exactly on it.
            EXPECT_NEAR(Vec2(v.x, v.y).distance(centres[corner]), 10, 0.01);
        }
    }
    for (const engine::Vertex& v : vertices) {
        // The alpha of 0.5 becomes 0.5 x 255 = 127.5, which is rounded up to 128.
        EXPECT_EQ(v.color, (engine::Color4B{0, 0, 0, 128}));
        // The bounds hold for the samples between the corner starts as well, so no part of the
        // curve may bulge outside the rectangle.
        EXPECT_GE(v.x, 0);
        EXPECT_LE(v.x, 100);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.y, 40);
    }
}

TEST_F(NodeHelpersTest, RoundedRectangleWithNoPointsPerCornerUsesOne) {
    // Zero and negative counts behave like one: each corner adds just its start point, leaving
    // four vertices. Vertex 0 is (0, 10) and vertex 2 is (100, 30), the same starts as with ten
    // samples.
    for (int points : {0, -3, 1}) {
        SCOPED_TRACE(points);
        engine::DrawNode* shape = GameUtils::createRoundedRectMaskNode({100, 40}, 10, 0, points, {1, 1, 1, 1});
        ASSERT_NE(shape, nullptr);
        const std::vector<engine::Vertex>& vertices = shape->getVertices();
        ASSERT_EQ(vertices.size(), 4u);
        EXPECT_EQ(Vec2(vertices[0].x, vertices[0].y), Vec2(0, 10));
        EXPECT_EQ(Vec2(vertices[2].x, vertices[2].y), Vec2(100, 30));
    }
}

}  // namespace
