#pragma once
// The saga's one holder of the player's progress: the player record from the cloud (with the
// lives and boosters kept in the local database), and the inbox of life requests and gifts.
// Every saga screen reads progress here and changes lives, boosters and scores only here; each
// change of lives or boosters is stored at once. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/ref_vector.h"
#include "engine/scene/node.h"
#include "frame/events/game_event_id.h"
#include "saga/progress/bz_user.h"
#include "saga/social/message_info.h"

namespace Buzzaria {

class GameData : public engine::Node {
public:
    // Made on first use; lives until the process ends.
    static GameData* getInstance();

    // Null until a cloud record arrives, and after logOut.
    BZUser* getUser() { return _user.get(); }

    // Reads; 0 (or false, or empty) without a player.
    int getCurrentLevel() const;
    int getCurrentChapter() const;
    int getTotalGems() const;
    int getEnergy() const;
    // When the next life comes back, seconds since 1970; 0 while lives are full.
    std::int64_t getTimeCountDown() const;
    int getLevelScore(int level) const;
    int getLevelStar(int level) const;
    // The stars of levels from..to; 0 when from > to.
    int getSumOfStars(int from, int to) const;
    bool isFullEnergy() const;
    bool isOutOfEnergy() const;
    // `type` is a SupportItemType.
    bool isBoosterUnlocked(int type) const;
    int getBoosterEnergy(int type) const;
    std::string getMyScoreInfoForLevel(int level) const;
    // A copy of the inbox, each message retained by the copy.
    engine::RefVector<MessageInfo> getListInboxMessages() const { return _listInboxMessages; }
    // The player's Facebook id is `facebookId` (never for an empty id).
    bool isMe(const std::string& facebookId) const;

    // Records a result and sends the play data to the cloud; 1 when the level's stars went
    // up, else 0 (also for a level beyond the next one, which is not stored).
    int updatePlayScore(int level, int score, int stars);
    // Installs the player of a cloud record (a JSON object) with the lives record stored for
    // its user id; any other text changes nothing.
    void synchronizeGameData(const char* json);
    // The same, then `id` is broadcast without payload.
    void synchronizeGameData(const char* json, GAME_EVENT_ID id);
    void synchronizeGoldInfo(int gold);
    // Gold goes down by `amount`, not below 0.
    void usingGems(int amount);

    // The life rules, each stored at once and followed by its notification and event steps.
    // Without a player they do nothing.
    void consumeAnEnergy();
    void restoreAnEnergy();
    void refillAnEnergy();
    void refillFullEnergy();
    void addAnEnergyFromInbox();
    void setBoosterUnlocked(int type);
    void setBoosterEnergy(int type, int energy);
    // Progress is stored where it changes; these do nothing.
    void savePlayInfoData() {}
    void resetTimerCountDown() {}

    // The message read from `json`, appended and stored; the inbox's own message when its
    // request id is known already; null for no text or one that gives no message.
    MessageInfo* addMessageInfo(const char* json);
    // Deletes the stored message and takes it out of the inbox; EVENT_RELOAD_INBOX_MESSAGE.
    void deleteMessageInfo(MessageInfo* message);
    // deleteMessageInfo, then EVENT_ACCEPT_TO_RECEIVE_A_LIFE with "1".
    void acceptLife(MessageInfo* message);
    // Sends lives back to every requester at once, accepts every gift, and empties the inbox
    // and its stored rows.
    void acceptAllMessage();
    // Once per login, for a player with a Facebook id: the stored messages join the inbox
    // (request ids already there are skipped); EVENT_ADD_INBOX_MESSAGE when any joined.
    void getLocalInboxContent();
    bool isInboxLoaded() const { return _isInboxLoaded; }
    // Tells the cloud which installed Facebook friends the player record does not know yet.
    void checkForUpdateInstalledFriends();
    // Forgets the player and the inbox.
    void logOut();

private:
    GameData() = default;
    // The player's lives record, or null (logged with `operation`) without a player.
    BZSupportGameInfo* supportInfoFor(const char* operation) const;
    void saveSupportInfo();
    // Schedules the notification for when every life is back, or removes it at full lives.
    void updateLocalNotification();
    bool isInInbox(const std::string& requestId) const;

    std::unique_ptr<BZUser> _user;
    engine::RefVector<MessageInfo> _listInboxMessages;
    bool _isInboxLoaded = false;
};

}  // namespace Buzzaria
