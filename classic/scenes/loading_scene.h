#pragma once
// The first screen of every start: loads the sheets, the cell width and the sounds, reads the
// stored settings and the coin record, then opens the main menu.
#include <memory>

#include "classic/scenes/cx_game_base_layer.h"
#include "frame/events/host_wait.h"

namespace engine {
class Scene;
}

namespace Corundex {

class LoadingScene : public CXGameBaseLayer {
public:
    static constexpr float INIT_DELAY = 0.5f;
    static constexpr float MENU_DELAY = 1.0f;
    static constexpr int WELCOME_COINS = 50000;
    // How long the screen waits for the device id, then for the coin record's answer, before
    // the menu opens without the balance (read later, when it comes).
    static constexpr float DEVICE_RECORD_TIMEOUT = 10;
    static constexpr float COIN_RECORD_TIMEOUT = frame::HostWait::DEFAULT_TIMEOUT;

    // Null when the screen cannot be built.
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onCoinBalanceRead() override;

    void initData(float dt);
    // The sheets, CELL_WIDTH and (while sound is on) the effect files.
    static void preloadResource();
    void gotoMainMenuScene(float dt);

    bool isWaitingForCoinRecord() const { return _coinWait.isWaiting(); }

private:
    void loadFirstRunSettings();
    void loadStoredSettings();
    void waitForCoinAnswer();
    void scheduleMainMenu(float delay);

    frame::HostWait _coinWait{this, "LoadingScene::coinRecordWait"};
    bool _isMenuScheduled = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Corundex
