// Pictures the classic screens choose by mode: Speed mode's blue clock bar with its clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "classic/scenes/speed_play_scene.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game_stage.h"

using namespace Corundex;
using gametest::GameStage;

namespace {

// The file a sprite's texture was loaded from.
std::string pictureOf(const engine::Sprite* sprite) {
    std::string key =
        engine::Director::getInstance()->getTextureCache()->getKeyForTexture(sprite->getTexture());
    return std::filesystem::path(key).filename().string();
}

void visit(engine::Node* node, const std::function<void(engine::Node*)>& each) {
    each(node);
    for (engine::Node* child : node->getChildren()) visit(child, each);
}

}  // namespace

TEST(ModeArt, SpeedClockBarIsBlueWithAClockOnItsLeftEnd) {
    GameStage stage;
    SpeedPlayScene* game = SpeedPlayScene::create();
    ASSERT_NE(game, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(game);
    stage.driver.run(scene);
    engine::ProgressTimer* bar = game->getProgressBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getSprite(), nullptr);
    EXPECT_EQ(pictureOf(bar->getSprite()), "SPEEDMODE_LIGHTING_BAR.png");
    engine::Sprite* clock = nullptr;
    visit(game, [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && pictureOf(sprite) == "SPEEDMODE_CLOCK.png") clock = sprite;
    });
    ASSERT_NE(clock, nullptr);
    engine::Rect barBox = bar->getBoundingBox(), clockBox = clock->getBoundingBox();
    EXPECT_NEAR(clockBox.getMidY(), barBox.getMidY(), 0.5f);
    EXPECT_LT(clockBox.getMidX(), barBox.getMinX() + 0.1f * barBox.size.width);
    EXPECT_GE(clockBox.getMinX(), 0) << "on the screen";
}
