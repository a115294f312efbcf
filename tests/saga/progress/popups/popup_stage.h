/*
 * Brings up the whole environment in a constructor and takes it down in the destructor, so a test
 * declares a PopupStage, acts through its driver and reads back what the recorders caught. Screen
 * globals come first because the driver needs their design size; asset paths, sheet, audio,
 * database, host and account follow, and the screen comes last. Sounds, host calls and game events
 * are collected from then on and queried with the count and list helpers. Nearly all of this lives
 * in process-wide singletons, so two stages must not overlap.
 */
#pragma once
// A stage for the saga's popups and counters: the generated game assets of the build tree (the
// saga sheet loaded), the launch's screen globals of a device, a director on manual clocks, the
// saga's game data installed behind the base layer over a real database in a temporary folder,
// a recording host and audio backend, and a saga screen (a base layer marked as the level map)
// on stage. Everything process-wide is put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "app/screen_constant.h"
#include "app/screen_metrics.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/platform/device.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/common_function.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "saga/progress/bz_game_base_layer.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/game_data.h"
#include "saga/progress/saga_installation.h"
#include "tests/saga/progress/game_data_stage.h"

namespace popuptest {

struct Device {
    const char* name;
    int width, height, dpi;
};

// The three frames differ in shape as well as size: height to width is about 1.78, 1.5 and 1.33.
inline constexpr Device TALL_PHONE{"1080x1920", 1080, 1920, 480};
inline constexpr Device SHORT_PHONE{"640x960", 640, 960, 326};
inline constexpr Device TABLET{"1536x2048", 1536, 2048, 264};

// The launch's screen globals for a frame while it lives.
class ScreenGlobals {
public:
    // The order matters: metrics is computed, then _saved reads the globals through its default
    // initialiser, and only then does the body overwrite them. Applying the new values any earlier
    // would save those instead of the old ones.
    explicit ScreenGlobals(const Device& device)
        : metrics(computeScreenMetrics(static_cast<float>(device.width),
                                       static_cast<float>(device.height),
                                       static_cast<float>(device.dpi))) {
        applyScreenConstants(metrics);
    }
    ~ScreenGlobals() { applyScreenConstants(_saved); }
    ScreenGlobals(const ScreenGlobals&) = delete;
    ScreenGlobals& operator=(const ScreenGlobals&) = delete;

    const ScreenMetrics metrics;

private:
    // Reads the globals back into the form applyScreenConstants takes. A global that function sets
    // but this one does not read would keep the stage's value, or get a default, after the stage
    // ends.
    static ScreenMetrics current() {
        using Buzzaria::ScreenConstant;
        ScreenMetrics m;
        m.targetDeviceType = ScreenConstant::targetDeviceType;
        m.templateType = ScreenConstant::templateType;
        m.imageScaleRatio = ScreenConstant::IMAGE_SCALE_RATIO;
        m.fontScaleRatio = ScreenConstant::FONT_SCALE_RATIO;
        m.fontMenuScaleRatio = ScreenConstant::FONT_MENU_SCALE_RATIO;
        m.shoppingScaleRatio = ScreenConstant::SHOPPING_SCALE_RATIO;
        m.messageScaleRatio = ScreenConstant::MESSAGE_SCALE_RATIO;
        m.absoluteContentScale = GlobalConstant::ABSOLUTE_CONTENT_SCALE;
        m.maxContentScale = GlobalConstant::MAX_CONTENT_SCALE;
        return m;
    }
    ScreenMetrics _saved = current();
};

// The device language for the stage's lifetime; the string table is read again for it.
class StageLanguage {
public:
    // The old code is copied before the new one is set. Destroying the string table makes its next
    // use build it again, now in the new language.
    explicit StageLanguage(const char* code) : _old(engine::Device::getLanguageCode()) {
        engine::Device::setLanguageCode(code);
        LocalizedString::destroyInstance();
    }
    ~StageLanguage() {
        // The code is put back before the table is dropped, so a table built later cannot pick up
        // the stage's language.
        engine::Device::setLanguageCode(_old);
        LocalizedString::destroyInstance();
    }
    StageLanguage(const StageLanguage&) = delete;
    StageLanguage& operator=(const StageLanguage&) = delete;

private:
    std::string _old;
};

// Members are built in the order they are declared, not the order of the initialiser list, and the
// constructor and destructor both lean on that. Check them before moving a field.
class PopupStage {
public:
    // The resource roots and search paths are copied here, before the body replaces them, so the
    // destructor has the originals to put back.
    explicit PopupStage(const Device& device = TALL_PHONE, bool realDrawing = false)
        : _screen(device),
          driver(engine::Size(static_cast<float>(device.width), static_cast<float>(device.height)),
                 _screen.metrics.designSize),
          _roots(engine::FileUtils::getInstance()->getResourceRoots()),
          _searchPaths(engine::FileUtils::getInstance()->getSearchPaths()) {
        // The result is kept in drawing, so a test can tell whether real drawing was obtained and
        // not merely asked for.
        if (realDrawing) drawing = driver.useRealDrawing();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoots({SAGA_ASSET_DIR});
        files->setSearchPaths(launchSearchPaths());
        // Paths already looked up may point into the old roots, so the cache is emptied before the
        // sheet is loaded.
        files->purgeCachedEntries();
        const AppSettings& s = AppSettings::current();
        const std::string key = s.getBuzzariaEncryptKey1() + s.getBuzzariaEncryptKey2();
        // A constructor cannot use gtest's fatal assertions, so a sheet that fails to load is
        // recorded as a failure and the set-up goes on.
        EXPECT_NE(GameUtils::loadEncryptedFrameFile("bz_assets", key.c_str()), nullptr);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer is taken before ownership moves to the audio engine, and is good only
        // until the destructor destroys that engine. The host and facebook pointers below follow
        // the same pattern.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        GlobalConstant::isSoundOn = true;

        CommonFunction::setMainThread();
        CommonFunction::SetEventReceiveState(false);
        Buzzaria::BZSQLiteManager::useDatabaseFile(folder.at("game.dat"));
        auto bridge = std::make_unique<RecordingHostBridge>();
        host = bridge.get();
        HostBridge::install(std::move(bridge));
        auto account = std::make_unique<progresstest::StandInFacebook>();
        facebook = account.get();
        FacebookAccountState::install(std::move(account));
        // Comes after the database file, the host and the account are in place, so the installed
        // game data finds the stage's own and not those of an earlier user.
        Buzzaria::installSagaProgress();
        // The catalogue is shared by the whole process, so packages left by an earlier test would
        // otherwise appear in this one.
        catalogue().listBZInAppItems.clear();
        catalogue().isSuccessGetInAppInfo = false;

        // Catches game events from here on; those sent during the installation above are not in
        // the list. The callback captures this, so it must be gone before the stage is.
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [this](engine::EventCustom* event) {
                const auto* record = static_cast<const GameEventRecord*>(event->getUserData());
                events.emplace_back(static_cast<int>(record->id), record->payload);
            });
        scene = engine::Scene::create();
        screen = Buzzaria::BZGameBaseLayer::create();
        // The kind is set before the scene runs, so the screen is already a level map when it
        // comes on stage.
        screen->setLayerKind(GameBaseLayer::LayerKind::SagaLevelMap);
        scene->addChild(screen);
        driver.run(scene);
    }
    ~PopupStage() {
        catalogue().listBZInAppItems.clear();
        catalogue().isSuccessGetInAppInfo = false;
        // The director goes first, while the game data, host and audio are still there for nodes
        // to use as they are torn down. It also ends the event listener that captured this.
        engine::Director::destroyInstance();
        Buzzaria::uninstallSagaProgress();
        // The manager is turned away from game.dat here because folder, a member, is destroyed
        // only after this body.
        Buzzaria::BZSQLiteManager::useDatabaseFile("");
        FacebookAccountState::install(nullptr);
        HostBridge::install(nullptr);
        engine::SpriteFrameCache::destroyInstance();
        engine::AudioEngine::destroyInstance();
        // The paths are put back before the cache is emptied, so lookups made under the stage's
        // roots do not survive into the next test.
        engine::FileUtils::getInstance()->setResourceRoots(_roots);
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    PopupStage(const PopupStage&) = delete;
    PopupStage& operator=(const PopupStage&) = delete;

    static frame::cloud::ShopCatalogue& catalogue() {
        return frame::cloud::ShopCatalogue::shared();
    }
    static Buzzaria::GameData* data() { return Buzzaria::GameData::getInstance(); }

    // A player "u1" with `gold`, then lives used down to `lives` now.
    void player(int lives, int gold) {
        // Lives are used up through the game's own call instead of being written into the record,
        // so the due time of the next life is set as in play. With lives at or above what the
        // record gives, the loop does nothing.
        data()->synchronizeGameData(progresstest::playerRecord("u1", "", {3}, gold).c_str());
        while (data()->getEnergy() > lives) data()->consumeAnEnergy();
        // Calls made while setting the player up are dropped, so hostCalls() starts empty. The
        // recorded events are kept; a test that counts them from here clears them itself.
        host->clear();
    }
    // Saga packages "p0", "p1", ... of 100, 200, ... gold at status 1, priced "$1", "$2", ...
    static void packages(int count) {
        // The items go in before the prices, since the price list names its packages and those
        // must exist to be priced. The first, p0, has 100 gold, and p1 has 200.
        auto& list = catalogue().listBZInAppItems;
        list.clear();
        for (int i = 0; i < count; ++i)
            list.push_back(std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, 100u * (i + 1),
                                                       "p" + std::to_string(i),
                                                       "Pack " + std::to_string(i), "", "", false));
        // Builds the store's answer as JSON. For a count of 2 it is [{"packageName": "p0",
        // "price": "$1"}, {"packageName": "p1", "price": "$2"}], and for 0 it is an empty array.
        std::string prices = "[";
        for (int i = 0; i < count; ++i)
            prices += std::string(i ? ", " : "") + R"({"packageName": "p)" + std::to_string(i) +
                      R"(", "price": "$)" + std::to_string(i + 1) + R"("})";
        catalogue().onSuccessGetSagaInAppInfo((prices + "]").c_str());
    }

    static void send(GAME_EVENT_ID id, const char* payload = nullptr) {
        CommonFunction::SendBroadCastGameEvent(id, payload);
    }
    // The calls that ask the cloud account, the store, the ads or Facebook for something.
    std::vector<std::string> hostCalls() const {
        // A filter by method name: other recorded calls are left out, so a new kind of request has
        // to be added here before tests can see it.
        static const std::set<std::string> asking = {"consumeGem",
                                                     "purchaseSuccess",
                                                     "showRewardedVideo",
                                                     "loginToFacebook",
                                                     "getInAppPackageInformation",
                                                     "buyInAppPackage"};
        std::vector<std::string> calls;
        for (const RecordingHostBridge::Call& call : host->calls())
            if (asking.count(call.method)) calls.push_back(progresstest::describe(call));
        return calls;
    }
    // How many events `id` were sent, with `payload` when given.
    std::size_t countEvents(int id, std::optional<std::string> payload = std::nullopt) const {
        std::size_t n = 0;
        // The bracketed test is a bool added as 0 or 1. Without a payload the id alone decides, so
        // two events with one id and different payloads count as 2; with one, the text must match
        // exactly.
        for (const auto& [sent, text] : events) n += sent == id && (!payload || text == payload);
        return n;
    }
    // A node's centre in design (touch) coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        // Node space starts at the lower left corner of the content, so half the size is the
        // centre whatever the anchor point.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tapOn(const engine::Node* node) {
        // The centre is worked out at the moment of the call, so a sliding node is hit where it is
        // now. The frame after it lets the effects of the tap start.
        driver.tap(centreOf(node));
        driver.step();
    }
    std::size_t countSound(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& played : audio->playedEffects())
            n += std::filesystem::path(played.file).filename() == file ? 1 : 0;
        return n;
    }
    // Whether `node` is a child of `parent` (pointers compared only).
    static bool holds(const engine::Node* parent, const engine::Node* node) {
        // Looks at direct children only; a node deeper in the tree counts as not held.
        for (engine::Node* child : parent->getChildren())
            if (child == node) return true;
        return false;
    }

private:
    ScreenGlobals _screen;  // before the driver, which needs its design size

public:
    engine::testing::HeadlessDriver driver;
    storagetest::InstalledSettings settings;
    // Holds the database file, and is removed with the stage, so no progress carries over to
    // another test.
    platform_test::TempDir folder;
    bool drawing = false;
    // This and the two pointers after it are borrowed: the objects belong to whatever they were
    // installed in, and the destructor ends them there.
    RecordingHostBridge* host = nullptr;
    progresstest::StandInFacebook* facebook = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    progresstest::Events events;
    // Scene and screen are engine nodes kept alive by the running director, so these pointers are
    // not released here and mean nothing once it is destroyed.
    engine::Scene* scene = nullptr;
    Buzzaria::BZGameBaseLayer* screen = nullptr;

private:
    std::vector<std::string> _roots, _searchPaths;
};

}  // namespace popuptest
