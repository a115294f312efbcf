/*
 * Checks the dimming sprite, the toast message and the rounded background. Most tests read the
 * scene itself: vertices, child nodes, positions and the moment a node disappears as the driver
 * advances time. The last test turns on real drawing and reads pixels back, which shows how the
 * shapes blend with what lies under them. In all of them a picture must be saved on the stage
 * before a sprite is created from it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/instant_actions.h"
#include "engine/graphics/draw_node.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/layer.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

class GraySpriteToastTest : public ::testing::Test {
protected:
    uitest::UiStage stage;
};

TEST_F(GraySpriteToastTest, GraySpriteStretchesTheBlackPixelWithItsOpacity) {
    // One black pixel is enough, because the sprite is stretched to the size passed to create.
    stage.savePicture(GraySprite::IMAGE, 1, 1, engine::Color4B{0, 0, 0, 255});
    GraySprite* dimmer = GraySprite::create(320, 568, 150);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getContentSize(), engine::Size(320, 568));
    EXPECT_EQ(dimmer->getOpacity(), 150);
    // With the anchor at its lower left corner, the sprite spans exactly 0 to 320 and 0 to 568,
    // the limits checked below.
    dimmer->setAnchorPoint({0, 0});
    stage.scene->addChild(dimmer);
    const auto& draws = stage.drawFrame();
    ASSERT_FALSE(draws.empty());
    // The extremes start far outside the screen, so the first vertex replaces them all.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& draw : draws) {
        for (const engine::Vertex& v : draw.vertices) {
            // A white tint at opacity 150, premultiplied; the picture itself is black.
            EXPECT_EQ(v.color, (engine::Color4B{150, 150, 150, 150}));
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 320);
    EXPECT_FLOAT_EQ(minY, 0);
    EXPECT_FLOAT_EQ(maxY, 568);
}

TEST_F(GraySpriteToastTest, GraySpriteWithoutItsPictureIsNullWithOneLogLine) {
    stage.driver.clearLog();
    // No picture was saved in this test, so create has nothing to load.
    EXPECT_EQ(GraySprite::create(10, 10, 100), nullptr);
    EXPECT_EQ(stage.driver.countLogLines(GraySprite::IMAGE), 1u);
}

// Returns the layer's single child as a label, or null if the count or the type is wrong. ASSERT
// macros cannot be used in a function that returns a value, so a wrong count is reported with
// EXPECT and the early return keeps at(0) from reading an empty list. Callers must check for null.
engine::Label* onlyLabel(engine::Layer* layer) {
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    if (layer->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<engine::Label*>(layer->getChildren().at(0));
}

TEST_F(GraySpriteToastTest, ToastShowsTheTextOnARoundedBackgroundForTwoSeconds) {
    engine::Layer* layer = engine::Layer::create();
    stage.scene->addChild(layer);
    // The remove action is handed to the toast, which must run it only when its display time is
    // over.
    GameUtils::showToasMessage(layer, engine::RemoveSelf::create(), "Saved", {160, 100});
    engine::Label* label = onlyLabel(layer);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Saved");
    EXPECT_EQ(label->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 14);
    EXPECT_EQ(label->getLocalZOrder(), 6);
    EXPECT_EQ(label->getPosition(), engine::Vec2(160, 100));

    ASSERT_EQ(label->getChildrenCount(), 1u);
    auto* background = dynamic_cast<engine::DrawNode*>(label->getChildren().at(0));
    ASSERT_NE(background, nullptr);
    // A negative order puts the child behind the text of its parent label.
    EXPECT_LT(background->getLocalZOrder(), 0);
    // Together with the 20 extra points of size checked below, this offset leaves a margin of 10
    // on each side of the text.
    EXPECT_EQ(background->getPosition(), engine::Vec2(-10, -10));
    // Ten points per corner of a box 20 larger than the label, in translucent black.
    ASSERT_EQ(background->getVertices().size(), 40u);
    float maxX = 0, maxY = 0;
    for (const engine::Vertex& v : background->getVertices()) {
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
        EXPECT_EQ(v.color, (engine::Color4B{0, 0, 0, 179}));
    }
    EXPECT_NEAR(maxX, label->getContentSize().width + 20, 1e-3);
    EXPECT_NEAR(maxY, label->getContentSize().height + 20, 1e-3);

    // 1.9 s is just short of the two seconds and the toast is still there; the next step brings
    // the total to 2.1 s.
    stage.driver.advance(1.9);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    stage.driver.advance(0.2);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(GraySpriteToastTest, ToastWithoutTextOrRemoveActionShowsEmptyAndStillGoes) {
    engine::Layer* layer = engine::Layer::create();
    stage.scene->addChild(layer);
    // A null action must not keep the toast on screen: it still has to be gone after 2.1 s. The
    // null text is shown as an empty string.
    GameUtils::showToasMessage(layer, nullptr, nullptr, {10, 10});
    engine::Label* label = onlyLabel(layer);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    stage.driver.advance(2.1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // With no layer to hold the toast, the call has to return quietly; the test passes if it does.
    GameUtils::showToasMessage(nullptr, nullptr, "nowhere", {10, 10});
}

}  // namespace

namespace {

// Real pixels: the dimmer darkens what lies under it, and the rounded background leaves its
// corners clear.
TEST(GraySpritePixelsTest, DimmerDarkensAndRoundedCornersStayClear) {
    // Builds its own stage, as this test needs real drawing. Without it there are no pixels to
    // judge, hence the check that follows.
    uitest::UiStage stage(spritetest::Drawing::Real);
    ASSERT_TRUE(stage.realDrawing);
    // A white ground makes any darkening visible, and it is added first so that the other nodes
    // are drawn over it.
    stage.savePicture("white.png", 640, 1136, engine::Color4B{255, 255, 255, 255});
    stage.savePicture(GraySprite::IMAGE, 1, 1, engine::Color4B{0, 0, 0, 255});
    engine::Sprite* white = engine::Sprite::create("white.png");
    ASSERT_NE(white, nullptr);
    white->setAnchorPoint({0, 0});
    stage.scene->addChild(white);

    // Only 160 wide, so the left part of the screen is dimmed and the right part stays white for
    // comparison: x = 80 lies under it and x = 240 does not.
    GraySprite* dimmer = GraySprite::create(160, 568, 150);
    ASSERT_NE(dimmer, nullptr);
    dimmer->setAnchorPoint({0, 0});
    stage.scene->addChild(dimmer);

    engine::DrawNode* rounded =
        GameUtils::createRoundedRectMaskNode({100, 60}, 20, 0, 10, engine::Color4F{0, 0, 0, 1});
    // The box now runs from (200, 100) to (300, 160); the sample points below are chosen from
    // these limits.
    rounded->setPosition(200, 100);
    stage.scene->addChild(rounded);

    engine::PixelBuffer pixels = stage.drawPixels();
    ASSERT_FALSE(pixels.rgba.empty());
    // Black at opacity 150 over white leaves 255 * (1 - 150 / 255) = 105 in each colour channel.
    const std::uint8_t dimmed = 255 - 150;
    EXPECT_TRUE(spritetest::near(spritetest::pixelAt(pixels, 80, 300), {dimmed, dimmed, dimmed, 255}));
    EXPECT_TRUE(spritetest::near(spritetest::pixelAt(pixels, 240, 300), {255, 255, 255, 255}));
    // Inside the rounded rectangle, near its edges but off the corners: black.
    EXPECT_TRUE(spritetest::near(spritetest::pixelAt(pixels, 250, 130), {0, 0, 0, 255}));
    // One point inside the left edge at mid-height, and next one point inside the lower edge: the
    // straight sides reach the full box.
    EXPECT_TRUE(spritetest::near(spritetest::pixelAt(pixels, 201, 130), {0, 0, 0, 255}));
    EXPECT_TRUE(spritetest::near(spritetest::pixelAt(pixels, 250, 101), {0, 0, 0, 255}));
    // The corners of its box are cut away.
    EXPECT_TRUE(spritetest::near(spritetest::pixelAt(pixels, 202, 102), {255, 255, 255, 255}));
    // Three points in from the far corner on both axes, as the line above is two points in from
    // the near one.
    EXPECT_TRUE(spritetest::near(spritetest::pixelAt(pixels, 297, 157), {255, 255, 255, 255}));
}

}  // namespace
