#pragma once
// A saga play scene on a headless stage for a given device: the generated game assets, the
// launch's screen globals (computeScreenMetrics) and the saga progress over a real database
// (the popup stage), the piece skeletons loaded as the loading scene does, the user-default
// store in the temporary folder, and a player record. The cell size, the banner switch and
// the map factory are put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "saga/board/common_constant.h"
#include "saga/board/level_info.h"
#include "saga/board/piece_skeletons.h"
#include "saga/play/map_scene_factory.h"
#include "saga/play/play_scene.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace sagaplaytest {

using popuptest::Device;

using popuptest::TABLET;

class SagaSceneStage : public popuptest::PopupStage {
public:
    explicit SagaSceneStage(const Device& device = popuptest::TALL_PHONE, bool realDrawing = false)
        : PopupStage(device, realDrawing) {
        engine::UserDefault::getInstance()->setFilePath(folder.at("UserDefault.json"));
        Buzzaria::PieceSkeletons::preloadAll();
        // The map stand-in: a plain scene, counted.
        Buzzaria::setMapSceneFactory([this](bool) {
            ++mapScenes;
            return engine::Scene::create();
        });
    }
    ~SagaSceneStage() {
        Buzzaria::setMapSceneFactory(nullptr);
        engine::Director::destroyInstance();
        Buzzaria::CommonConstant::clearSkeletonCaches();
        engine::UserDefault::destroyInstance();
        Buzzaria::CommonConstant::CELL_WIDTH = _cellWidth;
        Buzzaria::CommonConstant::CELL_HEIGHT = _cellHeight;
        GlobalConstant::isShowAdsBanner = _banner;
    }
    SagaSceneStage(const SagaSceneStage&) = delete;
    SagaSceneStage& operator=(const SagaSceneStage&) = delete;

    // A player at current level `current` (levels before it passed with one star), with gold.
    void playerAt(int current, int gold = 50) {
        data()->synchronizeGameData(
            progresstest::playerRecord("u1", "", std::vector<int>(current - 1, 1), gold).c_str());
        host->clear();
    }

    // Opens the scene in place of the running one; null when it is not made.
    Buzzaria::PlayScene* open(engine::Scene* next) {
        if (!next) return nullptr;
        engine::Director::getInstance()->replaceScene(next);
        driver.step();
        driver.step();
        play = dynamic_cast<Buzzaria::PlayScene*>(next->getChildren().at(0));
        return play;
    }
    Buzzaria::PlayScene* openLevel(int level, bool lifeTaken = true) {
        return open(Buzzaria::PlayScene::createScene(level, lifeTaken));
    }
    Buzzaria::PlayScene* openRecord(Buzzaria::LevelInfo* info, bool lifeTaken = true) {
        return open(Buzzaria::PlayScene::createScene(info, lifeTaken));
    }
    // The stored play counter as it is on disk.
    int reloadedCounter() {
        engine::UserDefault::destroyInstance();
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setFilePath(folder.at("UserDefault.json"));
        return store->getIntegerForKey(Buzzaria::PlayScene::PLAY_COUNTER_KEY, 0);
    }
    // The scene now running.
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    Buzzaria::PlayScene* play = nullptr;
    int mapScenes = 0;

private:
    float _cellWidth = Buzzaria::CommonConstant::CELL_WIDTH;
    float _cellHeight = Buzzaria::CommonConstant::CELL_HEIGHT;
    bool _banner = GlobalConstant::isShowAdsBanner;
};

}  // namespace sagaplaytest
