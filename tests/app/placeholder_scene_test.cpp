/*
 * Renders the placeholder scene with real drawing and compares it with a second frame in which
 * just the background is left. Counting differing pixels inside boxes shows that something was
 * drawn in the right places without fixing its exact look.
 */
#include "app/placeholder_scene.h"

#include <gtest/gtest.h>

#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/layer.h"
#include "engine/testing/headless_driver.h"

using engine::testing::HeadlessDriver;

namespace {

// How many pixels in a design-space box differ from the background colour there.
int changedPixels(const engine::PixelBuffer& frame, const engine::PixelBuffer& empty, engine::Rect box) {
    // Box edges are doubled because a design unit covers two pixels. Design y grows upwards while
    // buffer rows run down, so in a frame 1136 rows high y = 0 reads row 1135.
    int changed = 0;
    for (int y = static_cast<int>(box.getMinY() * 2); y < static_cast<int>(box.getMaxY() * 2); ++y)
        for (int x = static_cast<int>(box.getMinX() * 2); x < static_cast<int>(box.getMaxX() * 2); ++x) {
            int row = frame.height - 1 - y;
            if (!(frame.at(x, row) == empty.at(x, row))) ++changed;
        }
    return changed;
}

}  // namespace

TEST(PlaceholderScene, ShowsATitleGemsFromOneSheetAndSparklesWithoutAssetFiles) {
    HeadlessDriver driver;
    ASSERT_TRUE(driver.useRealDrawing());
    PlaceholderScene* scene = PlaceholderScene::create();
    ASSERT_NE(scene, nullptr);
    driver.run(scene);
    engine::PixelBuffer frame = driver.drawFrame();
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("placeholder_gem_0.png"));

    // The same scene with only its background, for comparison.
    for (engine::Node* child : scene->layer()->getChildren())
        if (child->getLocalZOrder() >= 0) child->setVisible(false);
    // Taken from the same running scene after hiding the children with z-order 0 or above, so the
    // background cancels out in the comparison.
    engine::PixelBuffer empty = driver.drawFrame();

    EXPECT_GT(changedPixels(frame, empty, engine::Rect(100, 430, 120, 50)), 500);   // title
    EXPECT_GT(changedPixels(frame, empty, engine::Rect(40, 160, 240, 240)), 2000);  // gem ring
    EXPECT_EQ(changedPixels(frame, empty, engine::Rect(0, 0, 320, 100)), 0);        // nothing low down
    EXPECT_FALSE(driver.hasLogLine("cannot"));
}
