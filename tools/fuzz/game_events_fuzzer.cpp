// libFuzzer target for the game-event entry points (what a host sends: game events by id with
// any payload, the device record, downloaded pictures) delivered to a classic screen on stage.
// Coins change only through a purchase-success event naming a listed classic package, by that
// package's amount.
//
// The first step's op picks the screen (main menu, shop, Classic, Speed); each later step is
// one call: op 0-249 the event of that id with the step's payload, 250 a device record, 251 a
// downloaded picture, 252 a second of frames.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/screen_metrics.h"
#include "classic/board/classic_coin_purse.h"
#include "classic/board/common_constant.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/shopping_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/network/fake_transport.h"
#include "engine/network/http_client.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "frame/cloud/coin_purse.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/common_function.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

using Corundex::CommonConstant;

constexpr std::uint8_t DEVICE_RECORD = 250, PICTURE = 251, FRAMES = 252;
constexpr int START_COINS = 250000;

engine::testing::HeadlessDriver* driver = nullptr;

engine::Scene* makeScreen(std::uint8_t pick) {
    switch (pick % 4) {
        case 0:
            return Corundex::MainMenuScene::createScene();
        case 1:
            return Corundex::ShoppingScene::createScene();
        case 2:
            return Corundex::ClassicPlayScene::createScene("");
        default:
            return Corundex::SpeedPlayScene::createScene();
    }
}

// Classic package names with their amounts, as listed now.
std::map<std::string, std::uint64_t> listedPackages() {
    std::map<std::string, std::uint64_t> listed;
    for (const auto& item : frame::cloud::ShopCatalogue::shared().listInAppItems)
        if (item) listed.emplace(item->getPackageName(), item->getAmount());
    return listed;
}

void deliver(const fuzz::Step& step) {
    const char* text = step.payload ? step.payload->c_str() : nullptr;
    if (step.op == DEVICE_RECORD) {
        CommonFunction::updateDeviceInfo(text);
    } else if (step.op == PICTURE) {
        auto* image = new engine::Image();
        const std::string bytes = step.payload.value_or("");
        bool decoded = image->initWithImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size(), "fuzz");
        CommonFunction::PushImageData(decoded ? image : nullptr, "http://127.0.0.1/fuzz.png");
        image->release();
    } else if (step.op == FRAMES) {
        driver->advance(1.0);
        return;
    } else {
        CommonFunction::SendBroadCastGameEvent(step.op, text);
    }
    driver->step();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    driver = new engine::testing::HeadlessDriver();  // lives as long as the process
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({CORUNDEX_FUZZ_ASSET_DIR});
    files->setSearchPaths(launchSearchPaths());
    fuzz::check(AppSettings::installFromResources());
    fuzz::check(GameUtils::loadEncryptedFrameFile("Assets") != nullptr);
    fuzz::check(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("AssetsEffect.plist"));
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("selecting_icon.png"))
        CommonConstant::CELL_WIDTH = icon->getContentSize().width;
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::UserDefault::getInstance()->setFilePath(
        fuzz::makeTemporaryFolder("game-events-fuzz") + "/UserDefault.json");
    // Cloud requests get no answer (-1), as with no network; host calls are dropped.
    engine::HttpClient::getInstance()->setTransport(std::make_unique<engine::FakeTransport>());
    CommonFunction::setMainThread();
    Corundex::ClassicCoinPurse::install();
    driver->run(engine::Scene::create());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<fuzz::Step> steps = fuzz::readSteps(data, size);
    if (steps.empty()) return 0;
    frame::cloud::ShopCatalogue& shop = frame::cloud::ShopCatalogue::shared();
    shop.listAppInfos.clear();
    shop.listInAppItems.clear();
    shop.listBZInAppItems.clear();
    CommonConstant::totalCoin = START_COINS;
    CommonFunction::SetEventReceiveState(false);
    engine::Director::getInstance()->replaceScene(makeScreen(steps.front().op));
    driver->step();
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const fuzz::Step& step = steps[i];
        const int before = CommonConstant::totalCoin;
        const std::map<std::string, std::uint64_t> listed = listedPackages();
        deliver(step);
        const int after = CommonConstant::totalCoin;
        if (after == before) continue;
        // Only a purchase of a listed package, by its amount.
        fuzz::check(step.op == EVENT_SUCCESS_BUY_IN_APP && step.payload);
        // Payloads travel as C strings: up to the first NUL.
        auto package = listed.find(step.payload->c_str());
        fuzz::check(package != listed.end());
        fuzz::check(after == frame::cloud::addCoinsSaturating(
                                 before, frame::cloud::clampAmount(package->second)));
    }
    return 0;
}
