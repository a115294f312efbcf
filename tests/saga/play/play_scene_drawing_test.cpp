// Levels 1, 23 and 108 drawn for real on the headless context, on a tall phone and a tablet,
// without and with the ad banner; the pictures are kept in the build tree for a look. The
// header, the targets, the cells and the footer stay inside the visible area and apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/global_constant.h"
#include "engine/graphics/image.h"
#include "frame/events/device_info.h"
#include "frame/events/game_base_layer.h"
#include "saga/board/play_board_layer.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/support_sprite.h"
#include "saga/play/target_sprite.h"
#include "tests/saga/play/saga_scene_stage.h"

namespace sagaplaytest {
namespace {

// Both corners are converted, so the scale of the node and its parents is included. Taking the
// minimum and the absolute difference keeps the box valid when a node is mirrored: corners (10,
// 20) and (4, 50) give origin (4, 20) and size 6 by 30.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const engine::Rect& outer, const engine::Rect& inner, float slack = 1) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// Boxes are apart when a gap exists on either axis. An overlap up to the slack is accepted: a box
// ending at 10 and one starting at 9.5 pass, since 10 is not above 10.5.
bool apart(const engine::Rect& a, const engine::Rect& b, float slack = 1) {
    return a.getMaxX() <= b.getMinX() + slack || b.getMaxX() <= a.getMinX() + slack ||
           a.getMaxY() <= b.getMinY() + slack || b.getMaxY() <= a.getMinY() + slack;
}

// The banner switch and a device record with a banner ratio, put back afterwards.
class Banner {
public:
    explicit Banner(bool shown) {
        GlobalConstant::isShowAdsBanner = shown;
        // Without the banner no device record is installed, so the scene is laid out with the null
        // one.
        if (!shown) return;
        auto info = std::make_unique<DeviceInfo>();
        Json::Value root;
        // The share of the screen height the banner takes; checkLayout repeats the same 0.08 and
        // must change with it.
        root["bannerRatio"] = 0.08;
        info->Deserialize(root);
        GameBaseLayer::setDeviceInfo(std::move(info));
    }
    // This sets fixed values, off and null, rather than what was there before the constructor ran.
    ~Banner() {
        GlobalConstant::isShowAdsBanner = false;
        GameBaseLayer::setDeviceInfo(nullptr);
    }
};

// Everything is compared in world coordinates, so the scene must already be running and laid out
// when this is called.
void checkLayout(Buzzaria::PlayScene* play, bool banner) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    const engine::Rect meter = worldBox(play->getLevelMeter());
    EXPECT_TRUE(inside(visible, meter)) << "meter";
    Buzzaria::PlayBoardLayer* board = play->getBoard();
    // The rectangle is local to the board. Only its origin is converted and the size is taken as
    // it is, which fits a board drawn at scale 1.
    const engine::Rect cellsLocal = board->getPlayRect();
    const engine::Vec2 cellsOrigin = board->convertToWorldSpace(cellsLocal.origin);
    const engine::Rect cells(cellsOrigin, cellsLocal.size);
    EXPECT_TRUE(inside(visible, cells)) << "cells";
    EXPECT_TRUE(apart(cells, meter)) << "cells under the meter";
    for (auto* target : play->getTargets()) {
        const engine::Rect box = worldBox(target);
        EXPECT_TRUE(inside(visible, box)) << "target";
        EXPECT_TRUE(apart(box, meter)) << "target beside the meter";
        EXPECT_TRUE(apart(box, cells)) << "target above the cells";
    }
    const auto& buttons = play->getSupportSprites();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect box = worldBox(buttons.at(i));
        EXPECT_TRUE(inside(visible, box)) << "booster " << i;
        EXPECT_TRUE(apart(box, cells)) << "booster " << i << " below the cells";
        // Each button is compared with the one before it; the first has no such neighbour.
        if (i > 0) {
            EXPECT_TRUE(apart(box, worldBox(buttons.at(i - 1)))) << "booster " << i;
        }
    }
    // The scene can decline the banner even when the switch is on, and then no room has to be kept
    // for it.
    if (banner && play->checkCanShowAdsBannerOnPlayScene()) {
        // On a visible height of 1000 the banner takes 80, so the meter's top may reach 921 with
        // the slack.
        const float h = 0.08f * visible.size.height;
        EXPECT_LE(meter.getMaxY(), visible.getMaxY() - h + 1) << "the meter under the banner";
    }
}

struct Shot {
    const Device* device;
    bool banner;
};

TEST(PlaySceneDrawing, LevelsOnAPhoneAndATabletWithAndWithoutTheBanner) {
    // Four combinations with three levels each make twelve pictures.
    const Shot shots[] = {{&popuptest::TALL_PHONE, false},
                          {&popuptest::TALL_PHONE, true},
                          {&TABLET, false},
                          {&TABLET, true}};
    for (const Shot& shot : shots) {
        // Declared before the stage, so the switch and the record are in place when the scenes are
        // built and are reset only after the stage is gone.
        Banner banner(shot.banner);
        SagaSceneStage stage(*shot.device, true);
        ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
        for (int level : {1, 23, 108}) {
            // Level, device and banner all go into the name so that one run's pictures don't
            // overwrite each other.
            const std::string name = "saga_play_level_" + std::to_string(level) + "_" +
                                     shot.device->name + (shot.banner ? "_banner" : "") + ".png";
            SCOPED_TRACE(name);
            stage.playerAt(level);
            Buzzaria::PlayScene* play = stage.openLevel(level);
            ASSERT_NE(play, nullptr);
            // The picture and the boxes are taken one second after opening, not at the scene's
            // first instant.
            stage.driver.advance(1);
            engine::PixelBuffer frame = stage.driver.drawFrame();
            engine::Image* picture = engine::Image::createWithPixels(frame, true);
            ASSERT_NE(picture, nullptr);
            // A failed write is reported, but the layout is still checked.
            EXPECT_TRUE(picture->saveToFile(std::string(SAGA_BUILD_DIR) + "/" + name));
            checkLayout(play, shot.banner);
        }
    }
}

}  // namespace
}  // namespace sagaplaytest
