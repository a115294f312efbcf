/*
 * Drives the step from launch or an account switch to the level map, with one stage variable
 * deciding which cloud and Facebook answers still count. Entering the scene either loads the
 * sprite sheets first or goes straight to the login; waitFor then sets the stage and starts a
 * timeout. The answers arrive as callbacks that move the stage on and animate the bar. The
 * per-frame update only watches the bar and opens the map once it is full. Errors and timeouts
 * meet in fail, whose box leads either to a new login or out of the scene.
 */
#include "saga/progress/game_loading_scene.h"

#include "app/global_constant.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/progress_from_to.h"
#include "engine/graphics/progress_timer.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "frame/events/home_scene.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/play/map_scene_factory.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {

constexpr const char* BACKGROUND_IMAGE = "loading_ip5.png";
constexpr const char* BAR_IMAGE = "loading_bar.png";
constexpr const char* BAR_FILL_IMAGE = "loading_bar_full.png";
constexpr const char* LEVEL_INFO_TEXTURE = "bg_level_info.png";
constexpr const char* KEY_KEEP_FACEBOOK_LOGIN = "keepFbLogin";
constexpr const char* KEY_PLAY_COUNTER = "playCounter";

}  // namespace

engine::Scene* GameLoadingScene::createScene(bool logOutFirst, bool newAccount) {
    // Called for its side effect alone: the local database is opened before the layer exists.
    BZSQLiteManager::getInstance();
    GameLoadingScene* layer = create(logOutFirst, newAccount);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

GameLoadingScene* GameLoadingScene::create(bool logOutFirst, bool newAccount) {
    return engine::createAutoreleased<GameLoadingScene>(logOutFirst, newAccount);
}

bool GameLoadingScene::init(bool logOutFirst, bool newAccount) {
    if (!BZGameBaseLayer::init()) return false;
    _logOutFirst = logOutFirst;
    _newAccount = newAccount;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size window = director->getWinSize();
    // A missing background is tolerated, while a missing bar picture fails init, because the
    // answer handlers and update use _bar without a null check.
    if (engine::Sprite* background = engine::Sprite::create(BACKGROUND_IMAGE)) {
        background->setAnchorPoint({0.5f, 0});
        background->setPosition(origin + engine::Vec2(visible.width / 2, 0));
        addChild(background, -1);
    }
    engine::Sprite* frame = engine::Sprite::create(BAR_IMAGE);
    engine::Sprite* fill = engine::Sprite::create(BAR_FILL_IMAGE);
    if (!frame || !fill) {
        engine::log("GameLoadingScene: the loading bar pictures are missing");
        return false;
    }
    // Share of the window height, measured from the bottom: in a window 1000 high the bar sits at
    // 150 or at 200.
    const float barHeight = BZCommonFunction::isIphone5Template() ? 0.15f : 0.2f;
    frame->setPosition({window.width / 2, window.height * barHeight});
    addChild(frame);
    _bar = engine::ProgressTimer::create(fill);
    _bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint at the left edge and change along x only, so the fill grows from left to right.
    _bar->setMidpoint({0, 0.5f});
    _bar->setBarChangeRate({1, 0});
    // Placed in the frame's own coordinates, so the fill starts at the frame's lower left corner
    // and moves with it.
    _bar->setAnchorPoint({0, 0});
    _bar->setPosition({0, 0});
    _bar->setPercentage(0);
    frame->addChild(_bar);
    scheduleUpdate();
    // Covers a banner received before this scene was made; one that comes later is shown by
    // onSuccessReceivedAds.
    if (GlobalConstant::isShowAdsBanner && GlobalConstant::isReceivedBanner)
        NativeHelper::setShowAdsBanner(true);
    return true;
}

void GameLoadingScene::onEnterTransitionDidFinish() {
    BZGameBaseLayer::onEnterTransitionDidFinish();
    NativeHelper::updateTrackingScreenViewName("BZ_GameLoadingScene");
    // Entering again after the login has begun must not send a second request; only the screen
    // name is reported then.
    if (_stage != Stage::Entering) return;
    if (CommonConstant::isFirstTimeLoading) {
        // Cleared before the delay, so later entries skip the loading until quitGame sets the flag
        // again.
        CommonConstant::isFirstTimeLoading = false;
        scheduleOnce([this](float) { loadingCacheContent(); }, FIRST_ENTRY_DELAY,
                     "GameLoadingScene::loadingCacheContent");
        return;
    }
    startLoginToParse();
}

void GameLoadingScene::loadingCacheContent() {
    // Purging has to come before the loading below, or it could throw out what was just loaded.
    engine::Director::getInstance()->purgeCachedData();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    const AppSettings& settings = AppSettings::current();
    const std::string key = settings.getBuzzariaEncryptKey1() + settings.getBuzzariaEncryptKey2();
    // A sheet that cannot be loaded is only logged; the login still starts.
    if (!GameUtils::loadEncryptedFrameFile(SHEET_FILE, key.c_str()))
        engine::log("GameLoadingScene: the saga sheets \"%s\" could not be loaded", SHEET_FILE);
    frames->addSpriteFramesWithFile(PARTICLE_FRAMES);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // True when nothing is stored yet. LevelMapScene reads this flag to decide whether a
    // signed-out player is logged in to Facebook again.
    CommonConstant::keepMeLoginFacebook = store->getBoolForKey(KEY_KEEP_FACEBOOK_LOGIN, true);
    CommonConstant::playCounter = store->getIntegerForKey(KEY_PLAY_COUNTER, 0);
    engine::Director::getInstance()->getTextureCache()->addImage(LEVEL_INFO_TEXTURE);
    DiamondSprite::preloadAllSkeletonData();
    startLoginToParse();
}

void GameLoadingScene::startLoginToParse() {
    // The stage is set before any request goes out: an answer delivered within the call would
    // otherwise find Entering and be ignored.
    waitFor(Stage::WaitingLogin);
    if (!_logOutFirst) {
        ParseManager::getInstance()->loginToParseCloud();
        return;
    }
    // On this path loginToParseCloud is not called. Both accounts are logged out first, so the
    // player data requested next is not mixed with the old session.
    FacebookManager::getInstance()->logOut();
    GameData::getInstance()->logOut();
    // A new account was asked for by the caller already.
    if (!_newAccount) FacebookManager::getInstance()->loadParseDataForExistedPlayer();
}

// Runs from the box's OK. The Failed check makes a second call do nothing, and the logout of the
// first attempt is not repeated, whatever _logOutFirst says.
void GameLoadingScene::tryInitParseAgain() {
    if (_stage != Stage::Failed) return;
    _bar->stopAllActions();
    _bar->setPercentage(0);
    waitFor(Stage::WaitingLogin);
    ParseManager::getInstance()->loginToParseCloud();
}

void GameLoadingScene::quitGame() {
    if (_stage == Stage::Done) return;
    // Done is set first, so a second quit returns early and answers still on their way are
    // ignored. Ending the wait keeps the timeout from putting up a box during the fade.
    _stage = Stage::Done;
    _wait.end();
    // Only this scene's listeners: the dispatcher is shared with the scene that follows.
    engine::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this,
                                                                                        true);
    // The next loading scene will load the sheets and stored flags again.
    CommonConstant::isFirstTimeLoading = true;
    if (engine::Scene* home = createHomeScene())
        engine::Director::getInstance()->replaceScene(home, QUIT_FADE_SECONDS);
}

// Gates the record and both failure callbacks. The login answer uses the narrower WaitingLogin
// test, so a repeated one cannot restart the bar while the record is awaited.
bool GameLoadingScene::isWaitingForAnswer() const {
    return _stage == Stage::WaitingLogin || _stage == Stage::WaitingRecord;
}

// Called once for the login and again for the record, so each gets the full LOGIN_TIMEOUT. Running
// out of time takes the same path as a reported failure.
void GameLoadingScene::waitFor(Stage stage) {
    _stage = stage;
    _wait.start([this] {
        engine::log("GameLoadingScene: no answer from the cloud account after %.0f s",
                    LOGIN_TIMEOUT);
        fail("STR_ERR_INIT_PARSE_DATA", "Fail to init data. Please check your network & try again.");
    }, LOGIN_TIMEOUT);
}

void GameLoadingScene::onParseCloudAuthenticated() {
    engine::log("GameLoadingScene::onParseCloudAuthenticated");
    if (_stage != Stage::WaitingLogin) {
        engine::log("GameLoadingScene: a login answer nobody waits for is ignored");
        return;
    }
    // Nothing is requested here; the scene now just expects the record, with a new timeout.
    waitFor(Stage::WaitingRecord);
    _bar->stopAllActions();
    _bar->setPercentage(0);
    _bar->runAction(engine::ProgressFromTo::create(LOGIN_FILL_SECONDS, 0, LOGIN_PERCENT));
}

void GameLoadingScene::onParseGetGameInfoSuccess() {
    // The base class gets the record even when this scene then ignores it.
    BZGameBaseLayer::onParseGetGameInfoSuccess();
    // The record may follow the login so closely that no login answer came first.
    if (!isWaitingForAnswer()) {
        engine::log("GameLoadingScene: a player record nobody waits for is ignored");
        return;
    }
    _wait.end();
    _stage = Stage::Filling;
    const float from = _bar->getPercentage();
    _bar->stopAllActions();
    // The duration keeps a pace of 100 % per second, the same as the login fill: from 30 the rest
    // takes 0.7 s, from 0, when no login answer came, a full second. Starting at the current
    // percentage avoids a jump if the first fill was cut short.
    _bar->runAction(engine::ProgressFromTo::create((100 - from) / 100, from, 100));
}

void GameLoadingScene::onParseCloudFailToLogin() {
    if (!isWaitingForAnswer()) {
        engine::log("GameLoadingScene: a login failure nobody waits for is ignored");
        return;
    }
    fail("STR_ERR_INIT_PARSE_DATA", "Fail to init data. Please check your network & try again.");
}

void GameLoadingScene::onFacebookFailToLogIn() {
    engine::log("GameLoadingScene::onFacebookFailToLogIn");
    if (!isWaitingForAnswer()) return;
    fail("STR_ERR_FACEBOOK_CONNECT",
         "Have a problem when connec to Facebook.\nPlease try again later.");
}

void GameLoadingScene::fail(const char* messageKey, const char* defaultMessage) {
    // Ending the wait first prevents a second box from the timeout; with the stage at Failed, late
    // answers are dropped until OK is pressed.
    _wait.end();
    _stage = Stage::Failed;
    _bar->stopAllActions();
    // Kept in local strings so that the c_str() pointers stay valid through the call below.
    const std::string title = LocalizedString::localizedString("STR_ERROR", "Error");
    const std::string message = LocalizedString::localizedString(messageKey, defaultMessage);
    showPopUpMessage(title.c_str(), message.c_str(), this,
                     engine::CallFunc::create([this] { tryInitParseAgain(); }), "OK",
                     engine::CallFunc::create([this] { quitGame(); }), "QUIT");
}

void GameLoadingScene::update(float) {
    // The map waits for the animation, not just for the record, so the player sees the bar reach
    // its end.
    if (_stage != Stage::Filling || _bar->getPercentage() < 100) return;
    openMap();
}

void GameLoadingScene::openMap() {
    // Leaving Filling before the scene is replaced ensures that the map is opened only once, even
    // if update still runs during the fade.
    _stage = Stage::Done;
    unscheduleUpdate();
    if (engine::Scene* map = createMapScene(false))
        engine::Director::getInstance()->replaceScene(map, MAP_FADE_SECONDS);
}

void GameLoadingScene::onSuccessReceivedAds() {
    NativeHelper::setShowAdsBanner(true);
}

void GameLoadingScene::onFailReceivedAds() {}

}  // namespace Buzzaria
