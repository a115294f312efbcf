/*
 * Logs in to the cloud account once its scene is fully shown, then replaces itself with the play
 * scene of the chosen level. Received game info, a failed login and a timer all lead to openLevel,
 * and whichever comes first opens the level.
 */
#include "host/desktop/saga_level_entry.h"

#include <string>

#include "classic/scenes/main_menu_scene.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "saga/board/piece_skeletons.h"
#include "saga/play/play_scene.h"

namespace desktop {

engine::Scene* SagaLevelEntry::createScene(int level) {
    SagaLevelEntry* entry = create(level);
    if (!entry) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(entry);
    return scene;
}

SagaLevelEntry* SagaLevelEntry::create(int level) {
    return engine::createAutoreleased<SagaLevelEntry>(level);
}

bool SagaLevelEntry::init(int level) {
    if (!BZGameBaseLayer::init()) return false;
    _level = level;
    // What the saga's loading scene prepares: the sheet and the pieces' skeletons.
    const AppSettings& settings = AppSettings::current();
    const std::string key = settings.getBuzzariaEncryptKey1() + settings.getBuzzariaEncryptKey2();
    // A sheet that fails to load is only logged; init carries on and the level is still opened.
    if (!GameUtils::loadEncryptedFrameFile("bz_assets", key.c_str()))
        engine::log("desktop: the saga sheet is missing");
    Buzzaria::PieceSkeletons::preloadAll();
    return true;
}

void SagaLevelEntry::onEnterTransitionDidFinish() {
    BZGameBaseLayer::onEnterTransitionDidFinish();
    Buzzaria::ParseManager::getInstance()->loginToParseCloud();
    // Covers a login that brings neither callback, which would otherwise leave the game on this
    // scene.
    scheduleOnce([this](float) { openLevel("no answer from the cloud account"); },
                 LOGIN_WAIT_SECONDS, "login_wait");
}

void SagaLevelEntry::onParseGetGameInfoSuccess() {
    BZGameBaseLayer::onParseGetGameInfoSuccess();
    openLevel("logged in");
}

void SagaLevelEntry::onParseCloudFailToLogin() {
    BZGameBaseLayer::onParseCloudFailToLogin();
    openLevel("the cloud login failed");
}

void SagaLevelEntry::openLevel(const char* why) {
    // The timer and a login answer can both arrive, so the flag lets only the first call replace
    // the scene.
    if (_opened) return;
    _opened = true;
    unschedule("login_wait");
    engine::log("desktop: saga level %d (%s)", _level, why);
    engine::Scene* play = Buzzaria::PlayScene::createScene(_level);
    // When the level's scene cannot be made, the game goes to the main menu.
    if (!play) {
        engine::Director::getInstance()->replaceScene(Corundex::MainMenuScene::createScene());
        return;
    }
    engine::Director::getInstance()->replaceScene(play);
}

}  // namespace desktop
