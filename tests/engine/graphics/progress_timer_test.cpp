/*
 * Checks which part of a sprite a ProgressTimer reveals, as a bar and as a radial sweep. The shape
 * is read twice: as points in the unit square straight from the timer, and as the vertices that
 * reach a recording renderer after one frame. Since the sprite shows only part of its texture,
 * texture coordinates must follow that part too. Further tests drive the percentage through
 * actions on a manual clock, mix the timer's look with the sprite's, and read real pixels.
 */
#include "engine/graphics/progress_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/actions/progress_from_to.h"
#include "engine/actions/progress_to.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordedDraw;
using engine::testing::RecordingRenderer;

namespace {

// The Director takes ownership of the renderer, so only a raw pointer is kept. The driver comes
// first among the members and therefore exists before the constructor body runs and outlasts the
// other members.
struct Stage {
    Stage() {
        auto recording = std::make_unique<RecordingRenderer>();
        renderer = recording.get();
        Director::getInstance()->setRenderer(std::move(recording));
        scene = Scene::create();
        driver.run(scene);
    }
    // The draws of one more frame.
    const std::vector<RecordedDraw>& frame() {
        // The returned reference is to the renderer's own list, not a copy, so a later step
        // changes what an earlier caller is holding.
        driver.step();
        return renderer->draws;
    }
    HeadlessDriver driver;
    RecordingRenderer* renderer;
    Scene* scene;
};

// A sprite showing the 80 x 40 pixel rectangle at (20, 10) of a 100 x 50 texture: 40 x 20
// design units.
Sprite* makeSprite() {
    PixelBuffer pixels{100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255)};
    Texture2D* texture = Texture2D::createWithImage(Image::createWithPixels(std::move(pixels)));
    // The rectangle is measured from the top of the picture: it spans 20 / 100 = 0.2 to 1 in u,
    // and 10 / 50 = 0.2 at its top edge to 50 / 50 = 1 at its bottom edge in v.
    return Sprite::createWithTexture(texture, Rect(20, 10, 80, 40));
}

// A timer with its lower-left corner at (100, 200).
ProgressTimer* makeBar(Vec2 midpoint, Vec2 rate) {
    ProgressTimer* timer = ProgressTimer::create(makeSprite());
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(midpoint);
    timer->setBarChangeRate(rate);
    // With the default centre anchor the position would be the middle of the bar; a zero anchor
    // lets expected corners be written as plain offsets from (100, 200).
    timer->setAnchorPoint(Vec2::ZERO);
    timer->setPosition(100, 200);
    return timer;
}

// The revealed part of a bar as a rectangle of the unit square.
Rect barRect(const ProgressTimer* timer) {
    // A shape that is not a quad gives the zero rectangle, which then fails the comparison instead
    // of reading points that may not exist.
    if (timer->getShapePointCount() != 4) return Rect::ZERO;
    const Vec2* p = timer->getShapePoints();
    // Relies on the point order of a bar: p[0] is the lower-left corner and p[2] the upper-right
    // one.
    return Rect(p[0], Size(p[2].x - p[0].x, p[2].y - p[0].y));
}

void expectRect(const Rect& r, const Rect& expected) {
    EXPECT_NEAR(r.origin.x, expected.origin.x, 1e-5);
    EXPECT_NEAR(r.origin.y, expected.origin.y, 1e-5);
    EXPECT_NEAR(r.size.width, expected.size.width, 1e-5);
    EXPECT_NEAR(r.size.height, expected.size.height, 1e-5);
}

// Sums signed cross products of neighbouring rays from p[0], so counterclockwise fans come out
// positive and clockwise ones negative. Fewer than three points give 0.
float fanArea(const ProgressTimer* timer) {
    const Vec2* p = timer->getShapePoints();
    float area = 0;
    for (int i = 1; i + 1 < timer->getShapePointCount(); ++i) {
        Vec2 a = p[i] - p[0], b = p[i + 1] - p[0];
        area += (a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

}  // namespace

TEST(ProgressTimer, BarRevealsTheSpritesQuadAlongTheChangeRateFromTheMidpoint) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        bool reverse;
        float percentage;
        Rect revealed;  // in the unit square
    };
    // An axis with rate 1 shrinks to the percentage, one with rate 0 stays full. The expected
    // spans fit a stretch centred on the midpoint and then shifted into the square: midpoint 0.9
    // at 40 percent would cover 0.7 to 1.1 and becomes 0.6 to 1, while midpoint 0 at 30 percent
    // becomes 0 to 0.3. Reversing mirrors the span, giving 0.7 to 1.
    const Case cases[] = {
        {"fills from the left", {0, 0.5f}, {1, 0}, false, 30, {0, 0, 0.3f, 1}},
        {"fills from the bottom", {1, 0}, {0, 1}, false, 25, {0, 0, 1, 0.25f}},
        {"reversed fills from the right", {0, 0.5f}, {1, 0}, true, 30, {0.7f, 0, 0.3f, 1}},
        {"reversed fills from the top", {1, 0}, {0, 1}, true, 25, {0, 0.75f, 1, 0.25f}},
        {"grows from the centre on both axes",
         {0.5f, 0.5f},
         {1, 1},
         false,
         50,
         {0.25f, 0.25f, 0.5f, 0.5f}},
        {"pushed inside near an edge", {0.9f, 0.5f}, {1, 0}, false, 40, {0.6f, 0, 0.4f, 1}},
        {"full at 100", {0, 0.5f}, {1, 0}, false, 100, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        ProgressTimer* timer = makeBar(c.midpoint, c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        stage.scene->addChild(timer);
        // Read before a frame has been stepped, so the shape must be up to date as soon as the
        // setters return.
        expectRect(barRect(timer), c.revealed);

        const auto& draws = stage.frame();
        ASSERT_EQ(draws.size(), 1u);
        const RecordedDraw& draw = draws[0];
        EXPECT_EQ(draw.texture, timer->getSprite()->getTexture()->getHandle());
        ASSERT_EQ(draw.vertices.size(), 4u);
        EXPECT_EQ(draw.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
        // 40 x 20 units from (100, 200); texture u 0.2 .. 1, v 1 (bottom) .. 0.2 (top).
        const Rect& r = c.revealed;
        const Vertex& bottomLeft = draw.vertices[0];
        const Vertex& topRight = draw.vertices[2];
        // Position and texture coordinate are cut by the same fraction, which keeps the picture at
        // its own scale. Filled 30 percent from the left, the right edge lies at x = 100 + 12 =
        // 112 with u = 0.2 + 0.24 = 0.44.
        EXPECT_NEAR(bottomLeft.x, 100 + 40 * r.getMinX(), 1e-4);
        EXPECT_NEAR(bottomLeft.y, 200 + 20 * r.getMinY(), 1e-4);
        EXPECT_NEAR(topRight.x, 100 + 40 * r.getMaxX(), 1e-4);
        EXPECT_NEAR(topRight.y, 200 + 20 * r.getMaxY(), 1e-4);
        EXPECT_NEAR(bottomLeft.u, 0.2f + 0.8f * r.getMinX(), 1e-5);
        // v runs against y, so a higher edge has a smaller v: a lower edge at 0.75 of the height
        // gives 1 - 0.6 = 0.4.
        EXPECT_NEAR(bottomLeft.v, 1 - 0.8f * r.getMinY(), 1e-5);
        EXPECT_NEAR(topRight.u, 0.2f + 0.8f * r.getMaxX(), 1e-5);
        EXPECT_NEAR(topRight.v, 1 - 0.8f * r.getMaxY(), 1e-5);
    }
}

TEST(ProgressTimer, PercentageIsHeldToZeroToHundredAndZeroDrawsNothing) {
    Stage stage;
    ProgressTimer* timer = makeBar({0, 0}, {1, 0});
    stage.scene->addChild(timer);
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    expectRect(barRect(timer), {0, 0, 1, 1});
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    // The timer is still in the scene, so an empty list means that it submitted nothing, not even
    // a quad without area.
    EXPECT_TRUE(stage.frame().empty());
}

TEST(ProgressTimer, ProgressActionsDriveTheBarUnderTheManualClock) {
    Stage stage;
    ProgressTimer* timer = makeBar({0, 0}, {1, 0});
    stage.scene->addChild(timer);
    // Starts from the current percentage, 0 here, so one of its two seconds brings it to 50.
    timer->runAction(ProgressTo::create(2, 100));
    stage.driver.advance(1);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    EXPECT_NEAR(barRect(timer).size.width, 0.5f, 1e-5);
    stage.driver.advance(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);

    // Starts from its own 80 although the bar stands at 100. The halfway value tells the two
    // apart: 80 to 20 passes 50, whereas 100 to 20 would pass 60.
    timer->runAction(ProgressFromTo::create(1, 80, 20));
    stage.driver.advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    stage.driver.advance(0.5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
    // Vertex 1 is the lower-right corner, so its x shows the revealed width: 20 percent of 40
    // units is 8. The extra frame also shows that the finished action leaves its value in place.
    EXPECT_NEAR(stage.frame()[0].vertices[1].x, 100 + 40 * 0.2f, 1e-4);
}

TEST(ProgressTimer, RadialSweepsClockwiseFromTwelveOClock) {
    struct Case {
        const char* name;
        Vec2 midpoint;
        bool reverse;
        float percentage;
        std::vector<Vec2> fan;  // after the midpoint
    };
    // The outline starts straight above the midpoint, picks up the square's corners as the sweep
    // passes them and ends where the final ray meets the edge. At 12.5 percent that ray is at 45
    // degrees and meets the corner (1, 1), which must appear once, not twice. A whole turn comes
    // back to its starting point, so that point is listed at both ends.
    const Case cases[] = {
        {"a quarter", {0.5f, 0.5f}, false, 25, {{0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {"an eighth ends on the corner", {0.5f, 0.5f}, false, 12.5f, {{0.5f, 1}, {1, 1}}},
        {"a half", {0.5f, 0.5f}, false, 50, {{0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {"a quarter reversed", {0.5f, 0.5f}, true, 25, {{0.5f, 1}, {0, 1}, {0, 0.5f}}},
        {"a quarter around the lower-left corner", {0, 0}, false, 25, {{0, 1}, {1, 1}, {1, 0}}},
        {"whole", {0.5f, 0.5f}, false, 100, {{0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver driver;
        ProgressTimer* timer = ProgressTimer::create(makeSprite());
        EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
        timer->setMidpoint(c.midpoint);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        // One more than the expected list, because the midpoint itself comes first. The count is
        // asserted before the points are indexed.
        ASSERT_EQ(timer->getShapePointCount(), static_cast<int>(c.fan.size()) + 1);
        const Vec2* p = timer->getShapePoints();
        EXPECT_EQ(p[0], c.midpoint);
        for (std::size_t i = 0; i < c.fan.size(); ++i) {
            EXPECT_NEAR(p[i + 1].x, c.fan[i].x, 1e-5) << "point " << i + 1;
            EXPECT_NEAR(p[i + 1].y, c.fan[i].y, 1e-5) << "point " << i + 1;
        }
    }
}

TEST(ProgressTimer, RadialFanIsDrawnAsTrianglesAroundTheMidpoint) {
    Stage stage;
    ProgressTimer* timer = ProgressTimer::create(makeSprite());
    timer->setPercentage(100);
    stage.scene->addChild(timer);
    EXPECT_NEAR(fanArea(timer), -1, 1e-5);  // clockwise: negative signed area of the whole square
    const auto& draws = stage.frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices.size(), 7u);
    // Seven vertices, the midpoint and six outline points, form 7 - 2 = 5 triangles.
    EXPECT_EQ(draws[0].indices.size(), 3u * 5);
}

TEST(ProgressTimer, TakesTheSpritesSizeTextureBlendAndLookMixedWithItsOwn) {
    Stage stage;
    Sprite* sprite = makeSprite();
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    sprite->setColor(Color3B{255, 0, 255});
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setPercentage(100);
    timer->setOpacity(102);
    timer->setColor(Color3B{255, 255, 0});
    timer->setPosition(100, 100);
    stage.scene->addChild(timer);

    EXPECT_EQ(timer->getContentSize(), Size(40, 20));
    // The timer keeps a centre anchor, so 40 x 20 units around (100, 100) span 80 to 120 and 90 to
    // 110.
    EXPECT_TRUE(timer->getBoundingBox().containsPoint({81, 91}));
    EXPECT_FALSE(timer->getBoundingBox().containsPoint({79, 100}));
    EXPECT_EQ(timer->getSprite(), sprite);
    // The sprite serves as a source for the timer and is not put into the scene tree, so it does
    // not draw itself a second time.
    EXPECT_EQ(sprite->getParent(), nullptr);

    const auto& draws = stage.frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].blend, BlendFunc::ADDITIVE);
    // Magenta times yellow leaves only red, and an opacity of 102 scales both red and alpha to
    // 102.
    EXPECT_EQ(draws[0].vertices[0].color, (Color4B{102, 0, 0, 102}));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST(ProgressTimerPixels, BarShowsTheRevealedPartOfThePictureUnstretched) {
    HeadlessDriver driver;
    ASSERT_TRUE(driver.useRealDrawing())
        << (driver.logLines().empty() ? "" : driver.logLines().back());
    // 100 x 20 units: red on the left half, green on the right.
    PixelBuffer pixels{200, 40, std::vector<std::uint8_t>(200 * 40 * 4)};
    for (int i = 0; i < 200 * 40; ++i) {
        // The remainder is the pixel's column. Columns 0 to 99 are red, which at 2 pixels per unit
        // is the left 50 units.
        bool left = i % 200 < 100;
        std::uint8_t* p = &pixels.rgba[static_cast<std::size_t>(i) * 4];
        p[0] = left ? 255 : 0, p[1] = left ? 0 : 255, p[2] = 0, p[3] = 255;
    }
    Sprite* sprite = Sprite::createWithTexture(
        Texture2D::createWithImage(Image::createWithPixels(std::move(pixels))));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint({0, 0.5f});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(75);
    timer->setAnchorPoint(Vec2::ZERO);
    timer->setPosition(100, 100);
    Scene* scene = Scene::create();
    scene->addChild(timer);
    driver.run(scene);

    PixelBuffer frame = driver.drawFrame();
    auto at = [&](float x, float y) {
        return frame.at(static_cast<int>(x * 2), frame.height - 1 - static_cast<int>(y * 2));
    };
    // At 75 percent the bar spans x = 100 to 175 and the colours meet at 150, so 112 is red, 162
    // is green and 188 lies past the revealed end.
    EXPECT_EQ(at(112, 110), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(162, 110), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(188, 110), (Color4B{0, 0, 0, 255}));
}
