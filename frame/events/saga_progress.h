#pragma once
// What the base layer asks of the saga's progress: the player record from the cloud account,
// the gold balance, the current level and chapter, the inbox, the installed friends, the
// keep-login flag and the saga loading scene. The saga's game data installs itself here. Until
// it does, this default holds no player: records, balances and messages are dropped with one
// log line, and there is no loading scene to switch to.
#include <memory>
#include <string>

namespace Buzzaria {
class MessageInfo;
}

namespace engine {
class Layer;
class Scene;
}

class SagaProgress {
public:
    virtual ~SagaProgress();

    // Installs the process-wide progress; null brings back the default. Main thread.
    static void install(std::unique_ptr<SagaProgress> progress);
    // The installed progress, or the default; never null.
    static SagaProgress* get();

    // The cloud account's player record (JSON).
    virtual void synchronizeGameData(const char* json);
    virtual void synchronizeGoldInfo(unsigned int gold);
    // The player's next level to play and its chapter; 0 while there is no player.
    virtual int getCurrentLevel();
    virtual int getCurrentChapter();
    // The inbox message read from `json` (the one already held when its request id is known),
    // or null for no text or one that does not parse. Owned by the inbox.
    virtual Buzzaria::MessageInfo* addMessageInfo(const char* json);
    // My own score record on `level` (the JSON of one EVENT_RECEIVED_FRIEND_SCORES), or empty
    // while there is none.
    virtual std::string getMyScoreInfoForLevel(int level);
    // Tells the cloud account about installed friends it does not know yet.
    virtual void checkForUpdateInstalledFriends();
    virtual void setIsKeepFacebookLogin(bool keep);
    // A new saga loading scene (autoreleased), or null.
    virtual engine::Scene* createLoadingScene(bool logOutFirst, bool newAccount);
    // Whether `layer` is the saga's level map (returning to the foreground there syncs the
    // cloud account); never while no saga is installed.
    virtual bool isLevelMap(engine::Layer* layer) const;
};
