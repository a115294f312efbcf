#include "classic/scenes/game_app_delegate.h"

#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/loading_scene.h"

namespace Corundex {

void GameAppDelegate::applicationDidEnterBackground() {
    // A game killed in the background can then be resumed from the main menu.
    if (ClassicPlayScene* game = ClassicPlayScene::current()) game->saveGameInBackground();
    AppDelegate::applicationDidEnterBackground();
}

engine::Scene* GameAppDelegate::createFirstScene() {
    return LoadingScene::createScene();
}

}  // namespace Corundex
