/*
 * Checks the geometry that DrawNode submits, mostly without drawing a pixel. Stage hands the
 * Director a recording renderer and runs a scene; a test then builds shapes on a node, adds it to
 * that scene, steps the driver one frame and reads the recorded indices, vertices and blend. Areas
 * are summed from the recorded triangles, so a shape is judged by what it covers as well as by its
 * triangle count. The last test turns on real drawing instead and compares frame pixels.
 */
#include "engine/graphics/draw_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordedDraw;
using engine::testing::RecordingRenderer;

namespace {

// A running scene drawn through a recording renderer.
struct Stage {
    // The raw pointer is taken before the move because the Director owns the renderer from then
    // on. driver is a member declared ahead of the others, so it is already constructed when this
    // body reaches for the Director.
    Stage() {
        auto recording = std::make_unique<RecordingRenderer>();
        renderer = recording.get();
        Director::getInstance()->setRenderer(std::move(recording));
        scene = Scene::create();
        driver.run(scene);
    }
    HeadlessDriver driver;
    RecordingRenderer* renderer;
    Scene* scene;
};

// Half the absolute cross product of two edges, so the winding does not matter: (0, 0), (4, 0),
// (0, 2) gives |4 * 2 - 0 * 0| / 2 = 4.
float triangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Summed area of the triangles whose first vertex has colour `color`.
float areaOf(const RecordedDraw& draw, Color4B color) {
    float area = 0;
    // The bound is written as i + 2 < size because size() - 2 would wrap around on an empty list,
    // the type being unsigned.
    for (std::size_t i = 0; i + 2 < draw.indices.size(); i += 3) {
        const Vertex& a = draw.vertices[draw.indices[i]];
        if (a.color != color) continue;
        area +=
            triangleArea(a, draw.vertices[draw.indices[i + 1]], draw.vertices[draw.indices[i + 2]]);
    }
    return area;
}

bool hasVertexAt(const RecordedDraw& draw, float x, float y) {
    for (const Vertex& v : draw.vertices)
        if (std::abs(v.x - x) < 1e-3f && std::abs(v.y - y) < 1e-3f) return true;
    return false;
}

constexpr Color4B OPAQUE_WHITE{255, 255, 255, 255};

}  // namespace

// A border width of zero leaves just the five fill vertices, and their fan needs 5 - 2 = 3
// triangles. Colour is multiplied by the alpha of 0.5: red 1 * 0.5 * 255 = 127.5 rounds to 128,
// green 0.5 * 0.5 * 255 = 63.75 rounds to 64.
TEST(DrawNode, PolygonIsAFanFromItsFirstVertexInWorldSpaceWithPremultipliedColour) {
    Stage stage;
    DrawNode* node = DrawNode::create();
    node->setPosition(10, 20);
    const Vec2 pentagon[] = {{0, 0}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}};
    node->drawPolygon(pentagon, 5, Color4F{1, 0.5f, 0, 0.5f}, 0, Color4F{});
    stage.scene->addChild(node);
    stage.driver.step();

    ASSERT_EQ(stage.renderer->draws.size(), 1u);
    const RecordedDraw& draw = stage.renderer->draws[0];
    EXPECT_EQ(draw.texture, 0u);
    EXPECT_EQ(draw.blend, BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(draw.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    ASSERT_EQ(draw.vertices.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(draw.vertices[i].x, pentagon[i].x + 10);
        EXPECT_FLOAT_EQ(draw.vertices[i].y, pentagon[i].y + 20);
        EXPECT_EQ(draw.vertices[i].color, (Color4B{128, 64, 0, 128}));
    }
}

TEST(DrawNode, BorderIsAStripOfItsWidthOutsideTheEdgesInEitherWinding) {
    const Vec2 counterClockwise[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The same square walked the other way round. An outward side derived from the edge direction
    // alone would flip here and put the border inside.
    const Vec2 clockwise[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (const Vec2* square : {counterClockwise, clockwise}) {
        Stage stage;
        DrawNode* node = DrawNode::create();
        node->drawPolygon(square, 4, Color4F{1, 1, 1, 1}, 2, Color4F{0, 0, 1, 1});
        stage.scene->addChild(node);
        stage.driver.step();

        ASSERT_EQ(stage.renderer->draws.size(), 1u);
        const RecordedDraw& draw = stage.renderer->draws[0];
        EXPECT_FLOAT_EQ(areaOf(draw, OPAQUE_WHITE), 100);
        // Two units on both sides turn 10 x 10 into 14 x 14, leaving 196 - 100 = 96 for the strip.
        // Overlapping triangles would be counted twice and push the sum above that.
        EXPECT_FLOAT_EQ(areaOf(draw, Color4B{0, 0, 255, 255}), 14 * 14 - 100);
        for (auto [x, y] : {std::pair{-2, -2}, {12, -2}, {12, 12}, {-2, 12}})
            EXPECT_TRUE(hasVertexAt(draw, x, y)) << "outer corner " << x << "," << y;
    }
}

TEST(DrawNode, EachShapeCoversItsArea) {
    constexpr float PI = std::numbers::pi_v<float>;
    struct Case {
        const char* name;
        std::function<void(DrawNode*)> build;
        float area;
        std::size_t triangles;
    };
    const Color4F white{1, 1, 1, 1};
    const Case cases[] = {
        {"rectangle from opposite corners",
         [&](DrawNode* n) {
             // The first corner is the larger one on both axes; the area must still be 20 * 20 =
             // 400.
             n->drawSolidRect({30, 40}, {10, 20}, white);
         },
         400, 2},
        {"circle of 4 segments is a diamond",
         [&](DrawNode* n) {
             // A regular polygon of n corners has area n / 2 * r * r * sin(2 * PI / n), here 2 * 4
             // * 1 = 8, and splits into n - 2 triangles.
             n->drawSolidCircle({5, 5}, 2, 0, 4, white);
         },
         8, 2},
        {"circle of 64 segments is nearly round",
         [&](DrawNode* n) {
             n->drawSolidCircle({5, 5}, 2, 0.3f, 64, white);
         },
         32 * 4 * std::sin(2 * PI / 64), 62},
        // Two half circles of 8 segments each around the ends, plus the 10 x 6 body.
        {"segment with round ends",
         [&](DrawNode* n) {
             // (6, 8) lies 10 units away, so the body is 10 x 6 = 60. The two round ends together
             // make a 16-sided polygon of radius 3, with area 8 * 9 * sin(PI / 8).
             n->drawSegment({0, 0}, {6, 8}, 3, white);
         },
         60 + 8 * 9 * std::sin(PI / 8), 16},
        {"segment of zero length is a circle",
         [&](DrawNode* n) {
             // With no length there is no direction to take from the ends, yet the round ends must
             // still form a whole circle. The triangle count stays that of a long segment.
             n->drawSegment({1, 1}, {1, 1}, 1, white);
         },
         8 * std::sin(PI / 8), 16},
        {"polygon of two vertices",
         [&](DrawNode* n) {
             const Vec2 line[] = {{0, 0}, {5, 5}};
             n->drawPolygon(line, 2, white, 1, white);
         },
         0, 0},
        {"transparent fill with a border draws the border only",
         [&](DrawNode* n) {
             const Vec2 square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
             // The outer square is 6 x 6, so the border covers 20, at two triangles for each of
             // the 4 edges. A fill of alpha 0 that was still submitted would raise the count from
             // 8 to 10.
             n->drawPolygon(square, 4, Color4F{1, 1, 1, 0}, 1, white);
         },
         36 - 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        DrawNode* node = DrawNode::create();
        c.build(node);
        stage.scene->addChild(node);
        stage.driver.step();
        // A node without triangles must submit no draw at all, so there is no draws[0] to look at
        // in this case.
        if (c.triangles == 0) {
            EXPECT_TRUE(stage.renderer->draws.empty());
            continue;
        }
        ASSERT_EQ(stage.renderer->draws.size(), 1u);
        const RecordedDraw& draw = stage.renderer->draws[0];
        EXPECT_EQ(draw.indices.size(), 3 * c.triangles);
        EXPECT_NEAR(areaOf(draw, OPAQUE_WHITE), c.area, 1e-3);
    }
}

// Node colour and opacity are applied at draw time: white times magenta at 51 / 255 gives 51 in
// red, blue and alpha once premultiplied. Both shapes end up in one draw with 4 + 6 vertices.
TEST(DrawNode, ShapesShareOneDrawTransformedTintedAndBlendedLikeTheNode) {
    Stage stage;
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({0, 0}, {1, 1}, Color4F{1, 1, 1, 1});
    node->drawSolidCircle({3, 3}, 1, 0, 6, Color4F{1, 1, 1, 1});
    node->setPosition(100, 200);
    node->setScale(2);
    node->setColor(Color3B{255, 0, 255});
    node->setOpacity(51);
    node->setBlendFunc(BlendFunc::ADDITIVE);
    stage.scene->addChild(node);
    stage.driver.step();

    ASSERT_EQ(stage.renderer->draws.size(), 1u);
    const RecordedDraw& draw = stage.renderer->draws[0];
    EXPECT_EQ(draw.blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(draw.vertices.size(), 4u + 6u);
    EXPECT_TRUE(hasVertexAt(draw, 102, 202));  // (1, 1) scaled by 2
    EXPECT_TRUE(hasVertexAt(draw, 108, 206));  // (4, 3) on the circle
    for (const Vertex& v : draw.vertices) EXPECT_EQ(v.color, (Color4B{51, 0, 51, 51}));
    // The stored geometry stays in node space.
    EXPECT_FLOAT_EQ(node->getVertices()[2].x, 1);

    node->clear();
    // draw refers to an element of the renderer's list, so it must not be read after this step,
    // which leaves that list empty.
    stage.driver.step();
    EXPECT_TRUE(stage.renderer->draws.empty());
    EXPECT_TRUE(node->getVertices().empty());
}

TEST(DrawNodePixels, PolygonAndBorderFillTheirPixels) {
    HeadlessDriver driver;
    // Real drawing is switched on before the scene is built and run. If that fails, the last log
    // line is shown as the reason.
    ASSERT_TRUE(driver.useRealDrawing())
        << (driver.logLines().empty() ? "" : driver.logLines().back());
    Scene* scene = Scene::create();
    DrawNode* node = DrawNode::create();
    const Vec2 triangle[] = {{50, 50}, {150, 50}, {50, 150}};
    node->drawPolygon(triangle, 3, Color4F{1, 0, 0, 1}, 5, Color4F{0, 0, 1, 1});
    scene->addChild(node);
    driver.run(scene);

    PixelBuffer frame = driver.drawFrame();
    // The frame pixel under a design point (2 pixels per unit, y up).
    auto at = [&](float x, float y) {
        // Frame rows count down from the top, hence the flip: the point (60, 60) reads column 120
        // and row height - 121.
        return frame.at(static_cast<int>(x * 2), frame.height - 1 - static_cast<int>(y * 2));
    };
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(at(60, 60), red);
    EXPECT_EQ(at(95, 95), red);     // just inside the long edge
    // The long edge is x + y = 200, so (102, 102) lies 4 / sqrt(2) = 2.8 units beyond it, within
    // the border of 5. (106, 106) lies 8.5 units beyond and stays background.
    EXPECT_EQ(at(102, 102), blue);  // the border outside it
    EXPECT_EQ(at(47.5f, 100), blue);
    EXPECT_EQ(at(100, 47.5f), blue);
    EXPECT_EQ(at(106, 106), black);
    EXPECT_EQ(at(43, 100), black);
    EXPECT_EQ(at(140, 140), black);
}
