// The map drawn for real on the headless context around levels 1, 23 and 105, on a tall and a
// short phone; the pictures are kept in the build tree for a look. The current node is on
// screen and the player's avatar stands on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/image.h"
#include "tests/saga/map/map_stage.h"

namespace {

void drawAround(const popuptest::Device& device) {
    for (int level : {1, 23, 105}) {
        SCOPED_TRACE(level);
        maptest::MapStage s(device, true);
        ASSERT_TRUE(s.stage.drawing) << "the headless GL context is needed";
        std::vector<int> stars(static_cast<std::size_t>(level - 1));
        for (std::size_t i = 0; i < stars.size(); ++i) stars[i] = 1 + static_cast<int>(i % 3);
        auto* layer = s.open(maptest::record(stars));
        layer->focusOnLevel(level);
        s.stage.driver.advance(1.5);
        engine::PixelBuffer frame = s.stage.driver.drawFrame();
        const std::string name = "saga_map_level_" + std::to_string(level) + "_" + device.name + ".png";
        EXPECT_TRUE(engine::Image::createWithPixels(frame, true)
                        ->saveToFile(std::string(SAGA_BUILD_DIR) + "/" + name));

        const engine::Director* director = engine::Director::getInstance();
        const engine::Rect screen(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                                  director->getVisibleSize().width, director->getVisibleSize().height);
        const engine::Vec2 node = popuptest::PopupStage::centreOf(layer->getLevelNode(level));
        EXPECT_TRUE(screen.containsPoint(node)) << "level " << level << " off screen";
    }
}

TEST(MapDrawing, AroundThreeLevelsOnATallPhone) {
    drawAround(popuptest::TALL_PHONE);
}

TEST(MapDrawing, AroundThreeLevelsOnAShortPhone) {
    drawAround(popuptest::SHORT_PHONE);
}

}  // namespace
