#pragma once
// Classic mode: endless levels on one board with a score target each, the level-up interlude,
// a saved life when no move is left, and leaving with or without saving the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classic/board/diamond_types.h"
#include "frame/ui/button_press.h"
#include "classic/scenes/cx_game_base_layer.h"
#include "classic/scenes/play_scene_delegate.h"
#include "frame/events/host_wait.h"
#include "frame/ui/save_life_delegate.h"

namespace engine {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

namespace Corundex {

class DiamondDisplayLayer;

class ClassicPlayScene : public CXGameBaseLayer, public PlaySceneDelegate, public SaveLifeDelegate {
public:
    static constexpr int SAVE_LIFE_BASE_PRICE = 10000;
    static constexpr int FREE_VIDEO_LIVES = 3;
    static constexpr float INTERSTITIAL_FALLBACK = 5;
    // A saving video the host never answers counts as failed after this long.
    static constexpr float VIDEO_TIMEOUT = frame::HostWait::DEFAULT_TIMEOUT;

    // An empty text starts a level; otherwise the saved game record to resume.
    static engine::Scene* createScene(const std::string& saved);
    static ClassicPlayScene* create(const std::string& saved);
    using CXGameBaseLayer::init;
    bool init(const std::string& saved);
    ~ClassicPlayScene() override;

    // The score at which level n starts (capped at the largest int).
    static int caculateLevel(int n);
    // 10000 x 2^lives, capped at the largest int.
    static int saveLifePrice(int livesSaved);
    // The Classic game on screen, or null.
    static ClassicPlayScene* current() { return _current; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // PlaySceneDelegate
    void addCoin(int coins) override;
    void addScore(int points) override;
    void goToLevelUpScene() override;
    void classicNoMoreMove() override;

    // SaveLifeDelegate
    void onSelectedUsingGem(int price) override;
    void onSelectedViewFreeVideo() override;
    void onTimeOut() override;

    void onReadyShowInterstitial() override;
    void onNotReadyShowInterstitial() override;
    void onCloseInterstitial() override;
    void onReceivedRewardWatchVideo(const char* text) override;
    void onCloseRewardWatchVideo() override;
    void onFailToShowWatchVideo() override;

    void buttonBackToMenuClicked();
    void buttonSettingClicked();
    void buttonHintClicked();
    void agreeSaveGame();
    void notAgreeSaveGame();
    void doSaveLife();
    // The application goes to the background: the game is saved as save-and-quit saves it,
    // and play goes on.
    void saveGameInBackground();

    void updateDisplayScore(float dt);
    void timeCounter(float dt);

    DiamondDisplayLayer* getBoardView() const { return _boardView; }
    engine::Sprite* getBoardBackground() const { return _boardBackground; }
    engine::ProgressTimer* getProgressBar() const { return _progressBar; }
    int getDisplayedScore() const { return _displayedScore; }
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    int getDisplayedCoins() const { return _displayedCoins; }
    int getLevelTargetScore() const { return _levelTargetScore; }
    bool isResumed() const { return _isResumed; }
    // Menu, Setting, Hint.
    const std::vector<engine::Node*>& getButtons() const { return _buttons->getButtons(); }

private:
    void buildScreen();
    void onButton(engine::Node* button);
    void logEvent(const char* name, long long count);
    void openLevelUpScene();
    // The saved-life offer is over (a life saved or the game over); false when it was already.
    bool endSaveLifeOffer();
    void onVideoFailed();

    static ClassicPlayScene* _current;

    DiamondDisplayLayer* _boardView = nullptr;
    engine::Sprite* _boardBackground = nullptr;
    engine::Label* _scoreLabel = nullptr;
    engine::Label* _levelLabel = nullptr;
    engine::Label* _coinLabel = nullptr;
    engine::ProgressTimer* _progressBar = nullptr;
    std::unique_ptr<ButtonPress> _buttons;
    int _levelStartScore = 0;
    int _levelTargetScore = 0;
    int _displayedScore = 0;
    float _scoreWidth = 0;  // the widest the score label may be
    int _displayedCoins = 0;
    int _rewardAmount = 0;
    bool _isResumed = false;
    bool _isSaveLifeOffered = false;
    frame::HostWait _videoWait{this, "ClassicPlayScene::videoWait"};
    frame::HostWait _interstitialWait{this, "ClassicPlayScene::interstitialWait"};
    bool _isLevelUpSceneOpened = false;
};

}  // namespace Corundex
