#pragma once
// A headless stage with the generated game assets: the resource roots and search paths of the
// launch, the build's settings (the packed gem sheet needs them), both sheets loaded and the
// cell width measured, a recording audio backend and a recording host; on a given device, its
// frame, design size and the launch's screen globals. Everything process-wide is put back by
// tearDown (or the destructor).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "app/screen_metrics.h"
#include "classic/board/common_constant.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/network/http_client.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "tests/classic/board/save_host.h"
#include "tests/classic/scenes/device_screen.h"

namespace displaytest {

class AssetStage {
public:
    // Without a device: a 640 x 1136 frame showing 320 x 568, the globals as they are.
    explicit AssetStage(std::uint32_t seed = 1, bool realDrawing = false,
                        const DeviceScreen* device = nullptr)
        : _device(device ? std::make_unique<DeviceGlobals>(*device) : nullptr),
          driver(device ? engine::Size(static_cast<float>(device->width),
                                       static_cast<float>(device->height))
                        : engine::Size(640, 1136),
                 _device ? _device->metrics.designSize : engine::Size(320, 568), seed),
          _roots(engine::FileUtils::getInstance()->getResourceRoots()),
          _searchPaths(engine::FileUtils::getInstance()->getSearchPaths()) {
        if (realDrawing) drawing = driver.useRealDrawing();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoots({CLASSIC_ASSET_DIR});
        files->setSearchPaths(launchSearchPaths());
        files->purgeCachedEntries();
        save = std::make_unique<boardtest::SaveHost>();
        // The build's settings in place of the save host's test keys: the sheet needs them.
        AppSettings::installFromResources();
        EXPECT_NE(GameUtils::loadEncryptedFrameFile("Assets"), nullptr);
        EXPECT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("AssetsEffect.plist"));
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("selecting_icon.png");
        EXPECT_NE(icon, nullptr);
        if (icon) Corundex::CommonConstant::CELL_WIDTH = icon->getContentSize().width;
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        GlobalConstant::isSoundOn = true;
    }
    virtual ~AssetStage() { tearDown(); }
    AssetStage(const AssetStage&) = delete;
    AssetStage& operator=(const AssetStage&) = delete;

    // Drops the stage; a derived stage calls it first so that its scenes go while it lives.
    void tearDown() {
        if (_tornDown) return;
        _tornDown = true;
        save.reset();
        // The HTTP worker first: a reply on its way must not meet a director being destroyed.
        engine::HttpClient::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoots(_roots);
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        AppSettings::install(AppSettings());
        _device.reset();
    }

private:
    std::unique_ptr<DeviceGlobals> _device;  // before the driver, which needs its design size

public:
    engine::testing::HeadlessDriver driver;
    bool drawing = false;
    std::unique_ptr<boardtest::SaveHost> save;
    engine::RecordingAudioBackend* audio = nullptr;

private:
    std::vector<std::string> _roots, _searchPaths;
    bool _tornDown = false;
};

}  // namespace displaytest
