// The loading screen, the main menu and a Classic game drawn for real on the headless context;
// the pictures are kept in the build tree for a look.
#include <gtest/gtest.h>

#include "classic/scenes/classic_game_over_scene.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/loading_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/graphics/image.h"
#include "drawn_pixels.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game_stage.h"

using namespace Corundex;
using displaytest::keep;
using displaytest::under;
using gametest::GameStage;


// Follows one stage from screen to screen, so each part starts from what the one before left
// running. Each picture is saved under its own name and has to give a count above 200; the button
// colours are then read from the same frames.
TEST(ScreensDrawing, LoadingMenuAndClassicGame) {
    GameStage stage(nullptr, true);
    // Checked before anything is run, since the frames below can be read back only with a real
    // context.
    ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
    stage.driver.run(LoadingScene::createScene());
    stage.driver.advance(0.2);
    EXPECT_GT(keep(stage.driver.drawFrame(), "screenshot_loading.png"), 200u);

    // Nothing is tapped: the loading screen moves on to the menu by itself.
    MainMenuScene* menu = stage.waitFor<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    engine::PixelBuffer shown = stage.driver.drawFrame();
    EXPECT_GT(keep(shown, "screenshot_main_menu.png"), 200u);
    // The Classic button is orange, the Speed button blue.
    engine::Color4B classic = under(shown, menu->getButtons()[0], 0.06f, 0.5f);
    engine::Color4B speed = under(shown, menu->getButtons()[1], 0.06f, 0.5f);
    // Channels are compared with each other and not with fixed values, so a slightly different
    // shade does not fail the test.
    EXPECT_GT(classic.r, classic.b);
    EXPECT_GT(speed.b, speed.r);

    stage.driver.run(ClassicPlayScene::createScene(""));
    ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
    ASSERT_NE(game, nullptr);
    stage.driver.advance(3.5);  // landed, the start banner gone
    ASSERT_TRUE(game->getBoardView()->isFinishIniting());
    EXPECT_GT(keep(stage.driver.drawFrame(), "screenshot_classic.png"), 200u);

    // Set before the result scene is created, so that it has them from its start.
    CommonConstant::totalScore = 251200;
    CommonConstant::classicLevel = 4;
    CommonConstant::totalCoinInGame = 700;
    stage.driver.run(ClassicGameOverScene::createScene());
    ClassicGameOverScene* over = stage.waitFor<ClassicGameOverScene>();
    ASSERT_NE(over, nullptr);
    engine::PixelBuffer result = stage.driver.drawFrame();
    EXPECT_GT(keep(result, "screenshot_classic_result.png"), 200u);
    // The Play again button is orange.
    engine::Color4B again = under(result, over->getButtons()[0], 0.06f, 0.5f);
    EXPECT_GT(again.r, again.b);
}

namespace {

// Draws the running scene as it stands, without a frame passing.
engine::PixelBuffer drawStill(double& filled) {
    // Visits the scene directly between beginFrame and endFrame, without stepping the driver.
    // Animations stand still, so two calls differ only by what the test changed in between. filled
    // receives the renderer's count of filled pixels, which includes those painted over later.
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    engine::FrameSetup setup;
    setup.targetWidth = 640;
    setup.targetHeight = 1136;
    setup.viewport = engine::Rect(0, 0, 640, 1136);
    setup.designSize = director->getView()->getDesignResolutionSize();
    renderer->beginFrame(setup);
    director->getRunningScene()->visit(*renderer, engine::AffineTransform::IDENTITY);
    renderer->endFrame();
    filled = renderer->filledPixels();
    return renderer->readPixels();
}

}  // namespace

// Draws the same still scene with the background as the game crops it and then with the whole
// picture. The pixels must be equal while the filled count drops, which shows that the part left
// out was hidden anyway.
TEST(ScreensDrawing, PlayBackgroundLeftOutUnderTheBarsChangesNoPixel) {
    GameStage stage(nullptr, true);
    ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
    stage.driver.run(ClassicPlayScene::createScene(""));
    ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
    ASSERT_NE(game, nullptr);
    stage.driver.advance(3.5);
    // The background is found as the child drawn behind the scene's own content, by its negative
    // order.
    engine::Sprite* background = nullptr;
    for (engine::Node* child : game->getChildren())
        if (child->getLocalZOrder() < 0) background = dynamic_cast<engine::Sprite*>(child);
    ASSERT_NE(background, nullptr);
    engine::Texture2D* picture = background->getTexture();
    // Without a real crop both drawings would be the same and the comparison would prove nothing.
    ASSERT_LT(background->getTextureRect().size.height, picture->getContentSizeInPixels().height)
        << "the bars hide part of the background";

    double croppedFill = 0, wholeFill = 0;
    engine::PixelBuffer cropped = drawStill(croppedFill);
    // Taken before the texture rectangle changes, because the box follows the sprite's size.
    const engine::Rect box = background->getBoundingBox();
    const float factor = engine::Director::getInstance()->getContentScaleFactor();
    // The strip cut off below the shown part, from pixels to design units: a picture 1136 high,
    // shown down to 1000 at factor 2, lost 68 units.
    const float cutBelow = (picture->getContentSizeInPixels().height -
                            background->getTextureRect().getMaxY()) / factor;
    background->setTextureRect(engine::Rect(engine::Vec2::ZERO, picture->getContentSizeInPixels()));
    // Moves the lower edge down by the missing strip, so the part shown before stays on the same
    // pixels. This relies on the sprite being anchored at its bottom middle.
    background->setPosition(box.getMidX(), box.getMinY() - cutBelow);
    engine::PixelBuffer whole = drawStill(wholeFill);
    EXPECT_TRUE(cropped.rgba == whole.rgba);
    // The crop has to save at least a tenth of the screen, 72704 pixels, so a token crop does not
    // pass.
    EXPECT_LT(croppedFill, wholeFill - 0.1 * 640 * 1136);
}
