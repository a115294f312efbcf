// The loading scene, the level map at levels 1, 23 and 127 and the level info popup drawn for
// real on the headless context, on a tall and a short phone and a tablet, in English and
// Vietnamese; the pictures are kept in the build tree for a look. The top bar and the popup
// stay on screen and apart, and every text of the popup stays on its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/text/label.h"
#include "frame/ui/animation_sprite.h"
#include "saga/board/common_constant.h"
#include "saga/play/level_info_layer.h"
#include "saga/progress/game_loading_scene.h"
#include "saga/progress/gem_sprite.h"
#include "saga/progress/level_map_scene.h"
#include "saga/progress/live_sprite.h"
#include "tests/saga/progress/scenes/scene_stage.h"

namespace {

using Buzzaria::LevelMapScene;
using scenetest::SceneStage;

// Converts two opposite corners to world space and rebuilds the box with min and abs, so a flipped
// or negatively scaled node still gives a positive width and height. Only two corners are used, so
// the result is the full extent only while the node's sides stay parallel to the axes.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Each edge of the inner box may pass the outer one by up to the slack, which absorbs rounding in
// layout and scaling.
bool contains(const engine::Rect& outer, const engine::Rect& inner, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// The visible area need not start at (0, 0), so the origin is part of the rectangle.
engine::Rect visibleRect() {
    engine::Director* director = engine::Director::getInstance();
    return {director->getVisibleOrigin().x, director->getVisibleOrigin().y,
            director->getVisibleSize().width, director->getVisibleSize().height};
}

// Walks the whole subtree while the panel stays the same, so a deeply nested label is still
// measured against the outermost panel. Both boxes must be in world space.
void expectTextsOn(const engine::Node* node, const engine::Rect& panel) {
    for (const engine::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
            // Skips the label together with its children, since the recursion below is not
            // reached.
            if (label->getString().empty()) continue;
            // A text that produced no glyphs would have a box of zero width, which could pass the
            // containment check unnoticed.
            EXPECT_GT(label->getContentSize().width, 0) << label->getString();
            EXPECT_TRUE(contains(panel, worldBox(label), 1))
                << "\"" << label->getString() << "\" leaves its panel";
        }
        expectTextsOn(child, panel);
    }
}

void save(SceneStage& stage, const std::string& name) {
    SCOPED_TRACE(name);
    engine::PixelBuffer frame = stage.driver.drawFrame();
    engine::Image* picture = engine::Image::createWithPixels(frame, true);
    EXPECT_TRUE(picture->saveToFile(std::string(SAGA_BUILD_DIR) + "/" + name));
}

// Stars 3 on every level before `level`.
std::vector<int> passedUpTo(int level) {
    // The level must be at least 1: level 1 gives an empty list and level 23 gives 22 entries, but
    // 0 would turn -1 into a huge size.
    return std::vector<int>(static_cast<std::size_t>(level - 1), 3);
}

// An ASSERT in here leaves only this function, so a failure in English also skips Vietnamese for
// that device.
void drawScenes(const popuptest::Device& device) {
    for (const char* language : {"en", "vi"}) {
        SCOPED_TRACE(language);
        // Declared before the stage so that the language is set while the stage is built and is
        // still in place when the stage is destroyed.
        popuptest::StageLanguage speaking(language);
        SceneStage stage(device, true);
        ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
        // Device and language go into the file name, so the runs do not overwrite each other's
        // pictures.
        const std::string suffix = std::string("_") + device.name + "_" + language + ".png";

        // This flag is static and outlives the stage, so it is set to true again once the loading
        // picture is saved.
        Buzzaria::CommonConstant::isFirstTimeLoading = false;
        engine::Director::getInstance()->replaceScene(
            Buzzaria::GameLoadingScene::createScene(false, false));
        stage.driver.steps(2);
        SceneStage::send(EVENT_PARSE_CLOUD_AUTHENTICATED);
        stage.driver.advance(0.5);
        save(stage, "saga_loading" + suffix);
        Buzzaria::CommonConstant::isFirstTimeLoading = true;

        for (int level : {1, 23, 127}) {
            const std::vector<int> stars = passedUpTo(level);
            // The record goes in before the map scene is created, so the scene is built from this
            // player's progress.
            SceneStage::data()->synchronizeGameData(
                progresstest::playerRecord("u1", "", stars.empty() ? std::vector<int>{} : stars, 40)
                    .c_str());
            engine::Director::getInstance()->replaceScene(LevelMapScene::createScene(false));
            stage.driver.steps(2);
            // The map is looked up as a child of the running scene, not as the scene itself, so
            // the frames stepped above must come first.
            auto* map = SceneStage::running<LevelMapScene>();
            ASSERT_NE(map, nullptr);
            stage.driver.advance(1.5);
            save(stage, "saga_map_" + std::to_string(level) + suffix);
            const engine::Rect screen = visibleRect();
            for (engine::Node* button : std::vector<engine::Node*>{
                     map->getLiveButton(), map->getGemButton(), map->getSettingButton()})
                EXPECT_TRUE(contains(screen, button->getBoundingBox(), 1)) << "top bar off screen";
            // From left to right the order is lives, gems, settings. Lives and gems may overlap by
            // less than one unit, so 100.5 against 100 passes, while gems must end strictly before
            // settings begin.
            EXPECT_LT(map->getLiveButton()->getBoundingBox().getMaxX(),
                      map->getGemButton()->getBoundingBox().getMinX() + 1);
            EXPECT_LT(map->getGemButton()->getBoundingBox().getMaxX(),
                      map->getSettingButton()->getBoundingBox().getMinX());

            // The popup is checked at one map position only. Level 5 is among the 22 levels
            // already passed there.
            if (level != 23) continue;
            map->showSelectedLevel(5);
            stage.driver.advance(0.5);
            auto* popup = dynamic_cast<Buzzaria::LevelInfoLayer*>(
                map->getChildByTag(Buzzaria::LevelInfoLayer::TAG));
            ASSERT_NE(popup, nullptr);
            save(stage, "saga_level_info" + suffix);
            // Measured in world space, like the labels that are compared with it below.
            const engine::Rect panel = worldBox(popup->getPanel());
            EXPECT_TRUE(contains(screen, panel, 1)) << "the popup leaves the screen";
            for (engine::Node* button : std::vector<engine::Node*>{
                     map->getLiveButton(), map->getGemButton(), map->getSettingButton()})
                EXPECT_FALSE(panel.intersectsRect(button->getBoundingBox()))
                    << "the popup covers the top bar";
            expectTextsOn(popup->getPanel(), panel);
        }
    }
}

// Each device has its own test, so a failed ASSERT on one does not stop the others from being
// drawn.
TEST(ScenesDrawing, OnATallPhone) {
    drawScenes(popuptest::TALL_PHONE);
}

TEST(ScenesDrawing, OnAShortPhone) {
    drawScenes(popuptest::SHORT_PHONE);
}

TEST(ScenesDrawing, OnATablet) {
    drawScenes(popuptest::TABLET);
}

}  // namespace
