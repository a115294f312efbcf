// A Speed game with its boosts and the Speed result screen drawn for real on the headless
// context; the pictures are kept in the build tree for a look.
#include <gtest/gtest.h>

#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/speed_game_over_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "drawn_pixels.h"
#include "game_stage.h"

using namespace Corundex;
using displaytest::keep;
using displaytest::under;
using gametest::GameStage;

namespace {

int brightness(engine::Color4B c) {
    return c.r + c.g + c.b;
}

}  // namespace

TEST(SpeedDrawing, AGameWithBoostsAndTheResultScreen) {
    GameStage stage(nullptr, true);
    ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
    SpeedPlayScene* game = SpeedPlayScene::create();
    ASSERT_NE(game, nullptr);
    BOOST_TYPE boosts[3] = {BOOST_HYPER_CUBE, BOOST_STAR_GEM, BOOST_NONE};
    game->setListSelectedBoost(boosts);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(game);
    stage.driver.run(scene);
    stage.driver.advance(3.5);  // landed, the start banner gone
    ASSERT_TRUE(game->getBoardView()->isFinishIniting());
    engine::PixelBuffer shown = stage.driver.drawFrame();
    EXPECT_GT(keep(shown, "screenshot_speed.png"), 200u);
    // A slot with a boost is lit; the empty one is tinted gray.
    engine::Color4B filled = under(shown, game->getSlot(0).picture, 0.15f, 0.15f);
    engine::Color4B empty = under(shown, game->getSlot(2).picture, 0.15f, 0.15f);
    EXPECT_GT(brightness(filled), brightness(empty));

    CommonConstant::totalScore = 123400;
    CommonConstant::totalCoinInGame = 250;
    CommonConstant::totalHyperCube = 1;
    CommonConstant::totalStarGem = 3;
    CommonConstant::totalFlameGem = 2;
    stage.driver.run(SpeedGameOverScene::createScene());
    SpeedGameOverScene* result = stage.waitFor<SpeedGameOverScene>();
    ASSERT_NE(result, nullptr);
    EXPECT_GT(keep(stage.driver.drawFrame(), "screenshot_speed_result.png"), 200u);
}
