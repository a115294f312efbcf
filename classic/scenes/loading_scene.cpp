/*
 * Runs the start-up sequence and then hands over to the main menu. Once the entry transition ends,
 * default settings are installed and, a little later, initData empties the caches, fills them
 * again and picks either first-run values or stored ones. It then asks for the coin record, with
 * _coinWait bounding how long the screen stays. The balance arriving, a timeout and an answer that
 * is already there lead alike to scheduleMainMenu, whose flag lets the first of them win.
 */
#include "classic/scenes/loading_scene.h"

#include <memory>

#include "app/global_constant.h"
#include "classic/board/classic_coin_purse.h"
#include "classic/board/classic_coin_record.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/menu_title.h"
#include "classic/scenes/result_panel.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/bm_font_config.h"
#include "frame/events/device_record_wait.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/game_settings.h"
#include "frame/storage/stored_text_excerpt.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/save_life_layer.h"

namespace Corundex {

namespace {

// Handed one by one to preloadEffect at the end of preloadResource, and skipped as a whole while
// isSoundOn is false.
constexpr const char* PRELOADED_EFFECTS[] = {
    "A_New_High_Score.mp3",
    "bombexplode.mp3",
    "combo12.mp3",
    "combo22.mp3",
    "combo32.mp3",
    "combo42.mp3",
    "combo52.mp3",
    "electro_explode.mp3",
    "electro_path.mp3",
    "electro_start.mp3",
    "excellent1.mp3",
    "explode2.mp3",
    "galaxymapbutton.mp3",
    "Game_Over.mp3",
    "gemongem2.mp3",
    "Get_ready.mp3",
    "Go.mp3",
    "Good.mp3",
    "hypergem_creation.mp3",
    "hypergem_destroyed.mp3",
    "Level_Complete.mp3",
    "mainmenu_gamestart.mp3",
    "menuclick.mp3",
    "No_More_Moves.mp3",
    "select.mp3",
    "Time_Up.mp3",
};

// The pictures the end of a game shows (its banners, the save-life offer over its dimmer, both
// result screens), loaded here with the rest so that a game's end loads nothing: a key names a
// picture that carries text in the player's language.
struct PreloadedPicture {
    // Null for a picture without text; preloadResource then uses the file name as it stands.
    const char* key;
    // For an entry with a key this is the default that goes to localizedString along with it.
    const char* file;
};
constexpr PreloadedPicture END_OF_GAME_PICTURES[] = {
    {"IMG_NO_MORE_MOVE_TEXT", "NOMOREMOVE.png"},
    {"IMG_TIME_UP_TEXT", "TimeUp.png"},
    {nullptr, GraySprite::IMAGE},
    {nullptr, SaveLifeLayer::PANEL_IMAGE},
    {nullptr, SaveLifeLayer::BAR_BACKGROUND_IMAGE},
    {nullptr, SaveLifeLayer::BAR_IMAGE},
    {nullptr, SaveLifeLayer::BUTTON_IMAGE},
    {nullptr, SaveLifeLayer::COIN_IMAGE},
    {nullptr, SaveLifeLayer::VIDEO_ICON_IMAGE},
    {nullptr, "RESULT_SCREEN_BGR.png"},
    {nullptr, "Khung_INFO.png"},
    {"IMG_GAME_OVER_TEXT", "GAMEOVER_TEXT.png"},
    {"IMG_CONGRATUATION_TEXT", "congratulation_TEXT.png"},
    {"IMG_YOUR_HIGHEST_SCORE_TEXT", "yourhighestscore.png"},
    {nullptr, "Hypercupe.png"},
    {nullptr, "StarGEM.png"},
    {nullptr, "FlameGEM.png"},
    {"IMG_HYPER_CUBE_TEXT", "Hypercupe_TEXT.png"},
    {"IMG_STAR_GEM_TEXT", "StarGEM_TEXT.png"},
    {"IMG_FLAME_GEM_TEXT", "FlameGEM_TEXT.png"},
    {nullptr, "Button.png"},
    {nullptr, "Button_BE.png"},
    {nullptr, "game_services.png"},
    {"IMG_PLAY_AGAIN_TEXT", "PlayAgain_TEXT.png"},
    {"IMG_OK_TEXT", "Ok_TEXT.png"},
};

// loadFirstRunSettings writes under these keys and loadStoredSettings reads them back, so a
// renamed key loses the player's value and the default in the getter takes its place.
constexpr const char* KEY_SOUND_ON = "isSoundOn";
constexpr const char* KEY_SOUND_VALUE = "SoundValue";
constexpr const char* KEY_MUSIC_VALUE = "MusicValue";
constexpr const char* KEY_BRIGHTNESS_VALUE = "BrightnessValue";

}  // namespace

engine::Scene* LoadingScene::createScene() {
    return sceneOf(create());
}

LoadingScene* LoadingScene::create() {
    return engine::createAutoreleased<LoadingScene>();
}

// Puts up the pictures and nothing more; the loading itself waits for onEnterTransitionDidFinish.
// A missing caption does not make init fail, as the screen works without it.
bool LoadingScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    addMenuTitle(this);
    if (engine::Sprite* loading = localizedPicture("IMG_LOADING_TEXT", "text_loading.png")) {
        // Centred, 15 % of the way up the visible area: with a visible height of 800 and an origin
        // of 0, y is 120.
        loading->setPosition(origin + engine::Vec2(w / 2, 0.15f * h));
        addChild(loading, 1);
    }
    return true;
}

// Deserializing an empty JSON object gives a GameSettings without any server or file input. It is
// handed over before the base handler runs, so that handler already finds settings in place. After
// the move the local pointer is empty and must not be used.
void LoadingScene::onEnterTransitionDidFinish() {
    auto settings = std::make_unique<GameSettings>();
    Json::Value empty(Json::objectValue);
    settings->Deserialize(empty);
    GameBaseLayer::setGameSettings(std::move(settings));
    CXGameBaseLayer::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { initData(dt); }, INIT_DELAY, "LoadingScene::initData");
}

// The order matters: the caches are purged before preloadResource fills them, FacebookManager is
// installed before its instance is used, and the settings branch comes before the coin request,
// whose answer reads _isFirstRun.
void LoadingScene::initData(float) {
    engine::Director::getInstance()->purgeCachedData();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    FacebookManager::install();
    FacebookManager::getInstance()->clearAllData();
    ClassicCoinPurse::install();
    preloadResource();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Back from the saga game before the first run's marker could be stored: not again.
    _isFirstRun = store->getBoolForKey(CommonConstant::STR_IS_FIRST_TIME, true) &&
                  !ClassicCoinRecord::hasGivenWelcomeCoins();
    if (_isFirstRun) {
        loadFirstRunSettings();
    } else {
        loadStoredSettings();
    }
    requestCoinRecord();
    // Gameplay randomness is seeded from whole seconds of wall time, so separate starts get
    // different sequences, but two starts within the same second share one.
    engine::RandomSource::gameplay().seed(
        static_cast<std::uint32_t>(engine::Clocks::wall().nowSeconds()));
}

// Static, so it relies on no state of the screen: its results go to the shared caches and to
// CommonConstant::CELL_WIDTH.
void LoadingScene::preloadResource() {
    GameUtils::loadEncryptedFrameFile("Assets");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("AssetsEffect.plist");
    // The frame comes out of the sheets loaded just above, so this lookup has to follow them. If
    // it is not found, CELL_WIDTH keeps the value it had.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("selecting_icon.png"))
        CommonConstant::CELL_WIDTH = icon->getBoundingBox().size.width;
    for (const PreloadedPicture& picture : END_OF_GAME_PICTURES)
        preloadPicture(picture.key ? LocalizedString::localizedString(picture.key, picture.file)
                                   : std::string(picture.file));
    // The result screens' Log In caption in English.
    if (engine::BMFontConfig* font = engine::BMFontConfig::load(LOG_IN_FONT))
        for (const std::string& page : font->pageFiles())
            engine::Director::getInstance()->getTextureCache()->addImage(page);
    // Pictures and font pages are loaded whatever the sound setting; what follows is effects
    // alone, so a muted start leaves here.
    if (!GlobalConstant::isSoundOn) return;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* effect : PRELOADED_EFFECTS) audio->preloadEffect(effect);
}

// Sets the globals first and stores from them, so that memory and store hold the same values.
// Volumes and brightness are percentages: 100 for effects, 50 for music, 10 for brightness.
void LoadingScene::loadFirstRunSettings() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(KEY_SOUND_ON, true);
    GlobalConstant::soundValue = 100;
    GlobalConstant::isSoundOn = true;
    GlobalConstant::musicValue = 50;
    CommonConstant::brightnessValue = 10;
    CommonConstant::isAutoHint = true;
    // Given only when the record says there is no balance stored at all.
    ClassicCoinRecord::offerWelcomeCoins(WELCOME_COINS);
    store->setBoolForKey(CommonConstant::STR_HINT_ON, CommonConstant::isAutoHint);
    store->setFloatForKey(KEY_SOUND_VALUE, GlobalConstant::soundValue);
    store->setFloatForKey(KEY_MUSIC_VALUE, GlobalConstant::musicValue);
    store->setIntegerForKey(KEY_BRIGHTNESS_VALUE, CommonConstant::brightnessValue);
    store->flush();
    NativeHelper::closeSplashScreen();
}

// The defaults in these getters repeat the values of loadFirstRunSettings (on, on, 100, 50, 10),
// so a key that was never written behaves like a first run. Change both places together.
void LoadingScene::loadStoredSettings() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    GlobalConstant::isSoundOn = store->getBoolForKey(KEY_SOUND_ON, true);
    CommonConstant::isAutoHint = store->getBoolForKey(CommonConstant::STR_HINT_ON, true);
    GlobalConstant::soundValue = store->getFloatForKey(KEY_SOUND_VALUE, 100);
    GlobalConstant::musicValue = store->getFloatForKey(KEY_MUSIC_VALUE, 50);
    CommonConstant::brightnessValue = store->getIntegerForKey(KEY_BRIGHTNESS_VALUE, 10);
    // The engine takes a fraction while the setting is a percentage: a stored 70 becomes 0.7.
    engine::AudioEngine::getInstance()->setEffectsVolume(GlobalConstant::soundValue / 100);
}

// Waits in up to two stages: for the device id if it is not known yet, then for the record's
// answer. Both stages use _coinWait, so onCoinBalanceRead can end whichever one is running.
void LoadingScene::requestCoinRecord() {
    // The record is read whenever its answer comes; this screen waits only so long.
    ClassicCoinRecord::request();
    // With the id known the first stage is skipped and the answer's own timeout starts at once.
    if (frame::isDeviceIdKnown()) {
        waitForCoinAnswer();
        return;
    }
    _coinWait.start(
        [this] {
            engine::log(
                "LoadingScene: no device record after %.0f s; the coin record is read when it "
                "comes",
                DEVICE_RECORD_TIMEOUT);
            scheduleMainMenu(MENU_DELAY);
        },
        DEVICE_RECORD_TIMEOUT);
    // The wait may outlive the screen.
    frame::runWhenDeviceIdKnown([this, alive = std::weak_ptr<bool>(_alive)] {
        // The weak pointer expires with the screen, so `this` is not touched after its
        // destruction. A wait that is no longer running means the timeout or the balance has
        // already scheduled the menu, and a second stage would be pointless.
        if (!alive.expired() && _coinWait.isWaiting()) waitForCoinAnswer();
    });
}

// Second stage. The request may have been answered while the device id was awaited, in which case
// no further answer would come to end a new wait.
void LoadingScene::waitForCoinAnswer() {
    if (!ClassicCoinRecord::isRequested()) {
        // Answered already.
        _coinWait.end();
        scheduleMainMenu(MENU_DELAY);
        return;
    }
    _coinWait.start([this] { scheduleMainMenu(MENU_DELAY); }, COIN_RECORD_TIMEOUT);
}

// end() tells whether a wait was still running. A balance that comes after the timeout is
// therefore logged but schedules nothing. On a first run the menu follows with no delay, otherwise
// after MENU_DELAY.
void LoadingScene::onCoinBalanceRead() {
    engine::log("LoadingScene: %i coins", CommonConstant::totalCoin);
    if (_coinWait.end()) scheduleMainMenu(_isFirstRun ? 0 : MENU_DELAY);
}

// The flag is never cleared, so the menu is scheduled once per screen, with the delay of the first
// caller; later calls are ignored.
void LoadingScene::scheduleMainMenu(float delay) {
    if (_isMenuScheduled) return;
    _isMenuScheduled = true;
    scheduleOnce([this](float dt) { gotoMainMenuScene(dt); }, delay,
                 "LoadingScene::gotoMainMenuScene");
}

// If the menu cannot be built, the loading screen simply stays up.
void LoadingScene::gotoMainMenuScene(float) {
    if (engine::Scene* menu = MainMenuScene::createScene())
        engine::Director::getInstance()->replaceScene(menu, 0.5f);
}

}  // namespace Corundex
