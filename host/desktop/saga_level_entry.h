#pragma once
// `--saga-level N`: the game starts on level N of the saga. The entry logs in to the cloud
// account as the saga's loading scene does, then opens the level; without an answer within
// a few seconds it opens the level on the local record.
#include "saga/progress/bz_game_base_layer.h"

namespace engine {
class Scene;
}

namespace desktop {

class SagaLevelEntry : public Buzzaria::BZGameBaseLayer {
public:
    static constexpr float LOGIN_WAIT_SECONDS = 5;

    // A scene that opens `level` once logged in.
    static engine::Scene* createScene(int level);
    static SagaLevelEntry* create(int level);
    using Buzzaria::BZGameBaseLayer::init;
    bool init(int level);

    void onEnterTransitionDidFinish() override;
    void onParseGetGameInfoSuccess() override;
    void onParseCloudFailToLogin() override;

private:
    void openLevel(const char* why);

    int _level = 0;
    bool _opened = false;
};

}  // namespace desktop
