/*
 * Labels are drawn for real here and judged by the pixels of the finished frame. A test places a
 * label by its lower left corner, draws one frame, converts the label's content size into a box of
 * frame pixels and counts coloured pixels inside and outside it. The counts are compared with
 * generous lower limits, except where no pixel at all may appear.
 */
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/text/label.h"

using namespace engine;
using engine::testing::HeadlessDriver;

namespace {

// The label's box in frame pixels (design 320 x 568 at 2x, rows from the top).
struct PixelBox {
    int left, top, right, bottom;  // right and bottom excluded
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Doubles the units and turns y around. A label of 120 x 40 at (50, 300) in a frame 1136 high
// covers columns 100 to 340 and rows 456 to 536.
PixelBox boxOf(Vec2 corner, Size size, int frameHeight) {
    return {static_cast<int>(corner.x * 2),
            frameHeight - static_cast<int>((corner.y + size.height) * 2),
            static_cast<int>((corner.x + size.width) * 2),
            frameHeight - static_cast<int>(corner.y * 2)};
}

struct Census {
    int changedInside = 0, changedOutside = 0, whiteInside = 0, redInside = 0;
};

Census countPixels(const PixelBuffer& frame, const PixelBox& box) {
    Census census;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            Color4B c = frame.at(x, y);
            // The background is black, so any colour at all counts as drawn. Half-covered edge
            // pixels are counted here but may be neither white nor red below.
            bool changed = c.r || c.g || c.b;
            if (!box.contains(x, y)) {
                census.changedOutside += changed;
                continue;
            }
            census.changedInside += changed;
            census.whiteInside += c.r > 200 && c.g > 200 && c.b > 200;
            census.redInside += c.r > 200 && c.g < 60 && c.b < 60;
        }
    }
    return census;
}

class LabelPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.useRealDrawing())
            << (driver.logLines().empty() ? "" : driver.logLines().back());
        scene = Scene::create();
        driver.run(scene);
    }

    PixelBuffer drawAt(Label* label, Vec2 corner) {
        // With the anchor at the lower left, position and corner are the same point, which boxOf
        // takes for granted.
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(corner);
        scene->addChild(label);
        return driver.drawFrame();
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(LabelPixels, GlyphsCoverPixelsInsideTheBoxOnly) {
    const Vec2 corner(50, 300);
    Label* label = Label::createWithSystemFont("Hello ệ", "Arial", 20, Size(120, 40),
                                               TextHAlignment::CENTER, TextVAlignment::CENTER);
    PixelBuffer frame = drawAt(label, corner);
    ASSERT_EQ(frame.width, 640);
    Census census = countPixels(frame, boxOf(corner, label->getContentSize(), frame.height));
    EXPECT_GT(census.changedInside, 400);
    EXPECT_GT(census.whiteInside, 100) << "glyph cores are fully covered";
    EXPECT_EQ(census.changedOutside, 0);
    // White text leaves no red, so the red counted in the outline test comes from the outline.
    EXPECT_EQ(census.redInside, 0);
}

TEST_F(LabelPixels, AnOutlinedLabelShowsOutlineColouredPixels) {
    const Vec2 corner(40, 200);
    Label* label = Label::createWithSystemFont("Ok", "Arial", 28);
    label->enableOutline({255, 0, 0, 255}, 2);
    PixelBuffer frame = drawAt(label, corner);
    Census census = countPixels(frame, boxOf(corner, label->getContentSize(), frame.height));
    EXPECT_GT(census.redInside, 200);
    EXPECT_GT(census.whiteInside, 200) << "the fill draws over the outline";
    // The content size has to include the outline, or its outer pixels would fall outside the box.
    EXPECT_EQ(census.changedOutside, 0);
}
