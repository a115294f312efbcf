#include "saga/progress/saga_installation.h"

#include <climits>
#include <memory>

#include "frame/cloud/level_score_cache.h"
#include "frame/events/saga_progress.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {
namespace {

class GameDataProgress : public SagaProgress {
public:
    void synchronizeGameData(const char* json) override {
        GameData::getInstance()->synchronizeGameData(json);
    }
    void synchronizeGoldInfo(unsigned int gold) override {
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
};

// The database's cache, looked up at each call: the database may be reopened elsewhere.
class DatabaseLevelScoreCache : public frame::cloud::LevelScoreCache {
public:
    std::optional<std::string> getCachedLevelScore(const std::string& facebookId,
                                                   int level) override {
        return cache().getCachedLevelScore(facebookId, level);
    }
    void saveCachedLevelScore(const std::string& facebookId, int level,
                              const std::string& json) override {
        cache().saveCachedLevelScore(facebookId, level, json);
    }

private:
    static frame::cloud::LevelScoreCache& cache() {
        return BZSQLiteManager::getInstance()->levelScoreCache();
    }
};

}  // namespace

void installSagaProgress() {
    static DatabaseLevelScoreCache levelScores;
    SagaProgress::install(std::make_unique<GameDataProgress>());
    frame::cloud::setLevelScoreCache(&levelScores);
}

void uninstallSagaProgress() {
    SagaProgress::install(nullptr);
    frame::cloud::setLevelScoreCache(nullptr);
    GameData::getInstance()->logOut();
    BZSQLiteManager::destroyInstance();
}

}  // namespace Buzzaria
