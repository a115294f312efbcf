// The options screen drawn for real through the GL ES renderer on the headless context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "classic/scenes/option_scene.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/menu_item_toggle.h"
#include "scene_stage.h"

using namespace Corundex;
using displaytest::layerOf;
using displaytest::SceneStage;

namespace {

// Renders the options screen once and compares small patches of the frame with the pictures they
// should come from. For each element the mean colour around the middle of its picture file is set
// against the mean around the node's centre on screen. Averages absorb small rendering
// differences, while an element that is missing, moved, scaled or covered tends to give another
// colour. The frame is also saved as a picture.
struct Mean {
    double r = 0, g = 0, b = 0, a = 0;
};

// The mean colour of a square of pixels around (x, y), premultiplied.
Mean meanAround(const engine::PixelBuffer& pixels, int x, int y, int half) {
    Mean mean;
    int n = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const engine::Color4B p = pixels.at(x + dx, y + dy);
            mean.r += p.r;
            mean.g += p.g;
            mean.b += p.b;
            mean.a += p.a;
            ++n;
        }
    }
    // The square has 2 * half + 1 pixels a side, so half = 5 averages 121 pixels. The caller must
    // keep it inside the buffer.
    mean.r /= n;
    mean.g /= n;
    mean.b /= n;
    mean.a /= n;
    return mean;
}

// The middle of the picture (opaque there) and the screen around the node's centre look
// alike: the element is drawn, in place, unscaled and on top.
void expectDrawnAtItsCentre(const engine::PixelBuffer& screen, const engine::Node* node,
                            const char* file) {
    SCOPED_TRACE(file);
    constexpr int HALF = 5;
    engine::Image* picture = engine::Image::createWithImageFile(
        engine::FileUtils::getInstance()->fullPathForFilename(file));
    ASSERT_NE(picture, nullptr);
    const Mean source =
        meanAround(picture->pixels(), picture->getWidth() / 2, picture->getHeight() / 2, HALF);
    // With a see-through middle the background would mix into the screen colour and the comparison
    // would mean nothing.
    ASSERT_GT(source.a, 254) << "the test needs an opaque middle";
    const engine::Vec2 centre = SceneStage::centreOf(node);
    // Design units become pixels at a factor of 2, and y is flipped because rows count from the
    // top: a centre at (160, 100) is read at (320, 936).
    const Mean seen = meanAround(screen, static_cast<int>(std::lround(centre.x * 2)),
                                 static_cast<int>(std::lround((568 - centre.y) * 2)), HALF);
    EXPECT_LE(
        std::abs(seen.r - source.r) + std::abs(seen.g - source.g) + std::abs(seen.b - source.b), 15)
        << "seen " << seen.r << "," << seen.g << "," << seen.b << " picture " << source.r << ","
        << source.g << "," << source.b;
}

}  // namespace

TEST(OptionDrawing, TheOptionsScreenShowsItsElements) {
    SceneStage stage(true);
    ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
    // Set before the scene is created, since the knobs take their starting places from these
    // values.
    GlobalConstant::soundValue = 70;
    CommonConstant::brightnessValue = 40;
    engine::Scene* scene = OptionScene::createScene(true);
    OptionScene* options = layerOf<OptionScene>(scene);
    ASSERT_NE(options, nullptr);
    stage.open(scene, false);

    engine::PixelBuffer pixels = stage.driver.drawFrame();
    // Twice the 320 x 568 design size, which the factor of 2 in the centre lookup depends on.
    ASSERT_EQ(pixels.width, 640);
    ASSERT_EQ(pixels.height, 1136);
    // Kept in the build tree for a look.
    engine::Image* shot = engine::Image::createWithPixels(pixels, true);
    EXPECT_TRUE(shot->saveToFile(std::string(CLASSIC_BUILD_DIR) + "/screenshot_options.png"));

    expectDrawnAtItsCentre(pixels, options->getSoundKnob(), "NutKeo.png");
    expectDrawnAtItsCentre(pixels, options->getBrightnessKnob(), "NutKeo.png");
    expectDrawnAtItsCentre(pixels, options->getDoneButton(), "DONE_BTN.png");
    expectDrawnAtItsCentre(pixels, options->getMoreButton(), "MORONG_btn.png");
    expectDrawnAtItsCentre(pixels, options->getHelpButton(), "HELP_btn.png");
    // The stage starts with auto-hint on, so the toggle shows its selected picture.
    expectDrawnAtItsCentre(pixels, options->getAutoHintToggle(), "AutoHINT_SELECT.png");
}
