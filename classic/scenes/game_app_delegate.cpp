#include "classic/scenes/game_app_delegate.h"

#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/loading_scene.h"
#include "frame/events/home_scene.h"
#include "frame/events/saga_foreground_sync.h"

namespace Corundex {

GameAppDelegate::GameAppDelegate(engine::Size frameSize) : AppDelegate(frameSize) {
    setForegroundSync(std::make_unique<SagaForegroundSync>());
    setHomeSceneFactory([] { return LoadingScene::createScene(); });
}

void GameAppDelegate::applicationDidEnterBackground() {
    // A game killed in the background can then be resumed from the main menu.
    if (ClassicPlayScene* game = ClassicPlayScene::current()) game->saveGameInBackground();
    AppDelegate::applicationDidEnterBackground();
}

engine::Scene* GameAppDelegate::createFirstScene() {
    return LoadingScene::createScene();
}

}  // namespace Corundex
