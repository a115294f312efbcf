/*
 * Connects the frame's hooks to the saga's own classes. GameDataProgress holds no state and
 * forwards each call to the GameData singleton, BZCommonFunction or GameLoadingScene. Installing
 * registers it together with the two scene factories and the level score cache; uninstalling
 * clears those same four hooks before it logs the player out and destroys the database manager.
 */
#include "saga/progress/saga_installation.h"

#include <climits>
#include <memory>

#include "frame/cloud/level_score_cache.h"
#include "frame/events/saga_progress.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/game_data.h"
#include "saga/progress/game_loading_scene.h"
#include "saga/progress/level_map_scene.h"
#include "saga/play/map_scene_factory.h"
#include "saga/play/play_scene.h"
#include "saga/play/play_scene_factory.h"

namespace Buzzaria {
namespace {

class GameDataProgress : public SagaProgress {
public:
    void synchronizeGameData(const char* json) override {
        GameData::getInstance()->synchronizeGameData(json);
    }
    void synchronizeGoldInfo(unsigned int gold) override {
        // The frame counts gold unsigned while GameData takes an int. 3,000,000,000 becomes
        // 2,147,483,647 here, where a plain cast would give a negative balance.
        GameData::getInstance()->synchronizeGoldInfo(
            gold > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(gold));
    }
    int getCurrentLevel() override { return GameData::getInstance()->getCurrentLevel(); }
    int getCurrentChapter() override { return GameData::getInstance()->getCurrentChapter(); }
    MessageInfo* addMessageInfo(const char* json) override {
        return GameData::getInstance()->addMessageInfo(json);
    }
    std::string getMyScoreInfoForLevel(int level) override {
        return GameData::getInstance()->getMyScoreInfoForLevel(level);
    }
    void checkForUpdateInstalledFriends() override {
        GameData::getInstance()->checkForUpdateInstalledFriends();
    }
    void setIsKeepFacebookLogin(bool keep) override {
        BZCommonFunction::setIsKeepFacebookLogin(keep);
    }
    engine::Scene* createLoadingScene(bool logOutFirst, bool newAccount) override {
        return GameLoadingScene::createScene(logOutFirst, newAccount);
    }
    bool isLevelMap(engine::Layer* layer) const override {
        // The cast yields null for a null layer or one that is not a GameBaseLayer, and both
        // answer false. The match is on the reported kind, not on the LevelMapScene class.
        const auto* screen = dynamic_cast<const GameBaseLayer*>(layer);
        return screen && screen->getLayerKind() == GameBaseLayer::LayerKind::SagaLevelMap;
    }
};

}  // namespace

void installSagaProgress() {
    SagaProgress::install(std::make_unique<GameDataProgress>());
    setMapSceneFactory([](bool levelUp) { return LevelMapScene::createScene(levelUp); });
    setPlaySceneFactory([](int level) { return PlayScene::createScene(level); });
    frame::cloud::setLevelScoreCache(&BZSQLiteManager::sharedLevelScoreCache());
}

void uninstallSagaProgress() {
    SagaProgress::install(nullptr);
    setMapSceneFactory(nullptr);
    setPlaySceneFactory(nullptr);
    // The cache was obtained through BZSQLiteManager, so the frame lets go of it before the
    // manager is destroyed below.
    frame::cloud::setLevelScoreCache(nullptr);
    GameData::getInstance()->logOut();
    BZSQLiteManager::destroyInstance();
}

}  // namespace Buzzaria
