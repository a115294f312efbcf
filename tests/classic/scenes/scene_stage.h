#pragma once
// The classic screens on the asset stage: the settings globals set to known values and put
// back afterwards, the user-default store in a temporary file, and touch helpers.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "engine/platform/user_default.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/classic/scenes/asset_stage.h"
#include "tests/engine/platform/temp_dir.h"

namespace displaytest {

class SceneStage : public AssetStage {
public:
    explicit SceneStage(bool realDrawing = false, const DeviceScreen* device = nullptr)
        : AssetStage(1, realDrawing, device),
          _soundValue(GlobalConstant::soundValue),
          _musicValue(GlobalConstant::musicValue),
          _brightnessValue(Corundex::CommonConstant::brightnessValue),
          _isAutoHint(Corundex::CommonConstant::isAutoHint) {
        engine::UserDefault::getInstance()->setFilePath(userDefaultFile());
        GlobalConstant::soundValue = 100;
        GlobalConstant::musicValue = 50;
        Corundex::CommonConstant::brightnessValue = 100;
        Corundex::CommonConstant::isAutoHint = true;
    }
    ~SceneStage() override {
        tearDown();
        engine::UserDefault::destroyInstance();
        GlobalConstant::soundValue = _soundValue;
        GlobalConstant::musicValue = _musicValue;
        Corundex::CommonConstant::brightnessValue = _brightnessValue;
        Corundex::CommonConstant::isAutoHint = _isAutoHint;
    }

    std::string userDefaultFile() const { return folder.at("UserDefault.json"); }
    // The store as it is on disk.
    engine::UserDefault* reloadedStore() const {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setFilePath(userDefaultFile());
        return store;
    }

    // Runs `scene` as the first scene, or pushes it over a plain scene.
    void open(engine::Scene* scene, bool pushed) {
        ASSERT_NE(scene, nullptr);
        if (pushed) {
            below = engine::Scene::create();
            scene->retain();  // over the frame that drains the pool
            driver.run(below);
            engine::Director::getInstance()->pushScene(scene);
            scene->release();
            driver.step();
        } else {
            driver.run(scene);
        }
        driver.step();
    }

    // A node's centre in design (touch) coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tapOn(const engine::Node* node) { driver.tap(centreOf(node)); }

    // Effects played whose file is `file`.
    std::size_t countSound(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& played : audio->playedEffects())
            n += std::filesystem::path(played.file).filename() == file ? 1 : 0;
        return n;
    }

    platform_test::TempDir folder;
    engine::Scene* below = nullptr;

private:
    float _soundValue, _musicValue;
    int _brightnessValue;
    bool _isAutoHint;
};

// The scene's only layer as T (null when it is not one).
template <class T>
T* layerOf(engine::Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().at(0));
}

}  // namespace displaytest
