#pragma once
// The first screen of every start: loads the sheets, the cell width and the sounds, reads the
// stored settings and the coin record, then opens the main menu.
#include <memory>

#include "classic/scenes/cx_game_base_layer.h"

namespace engine {
class Scene;
}

namespace Corundex {

class LoadingScene : public CXGameBaseLayer {
public:
    static constexpr float INIT_DELAY = 0.5f;
    static constexpr float MENU_DELAY = 1.0f;
    // How long the coin record waits for the device id before the menu opens without it.
    static constexpr float DEVICE_RECORD_TIMEOUT = 10;

    // Null when the screen cannot be built.
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onReceivedGameData(const char* text) override;

    void initData(float dt);
    // The sheets, CELL_WIDTH and (while sound is on) the effect files.
    static void preloadResource();
    void gotoMainMenuScene(float dt);

    bool isWaitingForCoinRecord() const { return _isWaitingForCoinRecord; }

private:
    void loadFirstRunSettings();
    void loadStoredSettings();
    void requestCoinRecord();
    void scheduleMainMenu(float delay);

    bool _isWaitingForCoinRecord = false;
    bool _isMenuScheduled = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Corundex
