#pragma once
// The saga's entry: logs the player into the cloud account, waits for the player record and
// then opens the level map. The bar fills to 30 % at the login and to 100 % at the record; the
// map opens once, when the bar is full. The first entry of a process waits a moment, then
// loads the saga's sheets before asking. Answers that come before the scene has asked (or after
// it gave up) are ignored. A failure, or no answer in LOGIN_TIMEOUT seconds, shows a box whose
// OK logs in again and whose QUIT goes back to the classic game.
#include "frame/events/host_wait.h"
#include "saga/progress/bz_game_base_layer.h"

namespace engine {
class ProgressTimer;
class Scene;
}  // namespace engine

namespace Buzzaria {

class GameLoadingScene : public BZGameBaseLayer {
public:
    static constexpr float FIRST_ENTRY_DELAY = 3;
    static constexpr float LOGIN_PERCENT = 30;
    static constexpr float LOGIN_FILL_SECONDS = 0.3f;
    static constexpr float MAP_FADE_SECONDS = 0.2f;
    static constexpr float QUIT_FADE_SECONDS = 0.5f;
    // How long the scene waits for the login, and then for the record.
    static constexpr float LOGIN_TIMEOUT = frame::HostWait::DEFAULT_TIMEOUT;
    static constexpr const char* SHEET_FILE = "bz_assets";
    static constexpr const char* PARTICLE_FRAMES = "BZParticles/Particles.plist";

    enum class Stage {
        Entering,      // not asked yet (the first entry's wait and the sheets included)
        WaitingLogin,  // the login was asked for
        WaitingRecord, // logged in; the record was asked for
        Filling,       // the record came; the bar fills
        Failed,        // a failure box is up
        Done,          // the map was opened, or the player quit
    };

    // The loading scene in a new scene; the local database is opened.
    static engine::Scene* createScene(bool logOutFirst, bool newAccount);
    static GameLoadingScene* create(bool logOutFirst, bool newAccount);
    using BZGameBaseLayer::init;
    bool init(bool logOutFirst, bool newAccount);

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // Purges the caches, loads the saga sheets and the stored flags, then logs in.
    void loadingCacheContent();
    void startLoginToParse();
    void tryInitParseAgain();
    void quitGame();

    void onParseCloudAuthenticated() override;
    void onParseGetGameInfoSuccess() override;
    void onParseCloudFailToLogin() override;
    void onFacebookFailToLogIn() override;
    void onSuccessReceivedAds() override;
    void onFailReceivedAds() override;

    engine::ProgressTimer* getLoadingBar() const { return _bar; }
    Stage getStage() const { return _stage; }

private:
    bool isWaitingForAnswer() const;
    void waitFor(Stage stage);
    // Ends the wait and shows the OK / QUIT box with `messageKey`.
    void fail(const char* messageKey, const char* defaultMessage);
    void openMap();

    bool _logOutFirst = false;
    bool _newAccount = false;
    Stage _stage = Stage::Entering;
    engine::ProgressTimer* _bar = nullptr;  // a child of the bar's frame
    frame::HostWait _wait{this, "GameLoadingScene::answerWait"};
};

}  // namespace Buzzaria
