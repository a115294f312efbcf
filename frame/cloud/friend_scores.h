#pragma once
// Friends' levels (paged "/getFbFriendScores" replies) and friends' scores on one saga level
// (the "/getFbFriendScoresForLevel" reply, kept in the local level-score cache).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

namespace frame::cloud {

// The Facebook account as the friend-level replies need it.
class FriendLevelDirectory {
public:
    virtual ~FriendLevelDirectory() = default;
    // Empty when nobody is logged in.
    virtual std::string getMyFacebookId() const = 0;
    // Sets an installed friend's level and chapter (announcing it); unknown ids are ignored.
    virtual void updateCurrentLevelOfFriend(const char* facebookId, int level, int chapter) = 0;
};

struct FriendScoresPage {
    std::string facebookId;
    int start = 0;
    int limit = 0;
};

struct FriendLevelsOutcome {
    bool accepted = false;                     // the reply was for me
    int friends = 0;                           // entries in "listFriends"
    std::optional<FriendScoresPage> nextPage;  // ask for it with requestGetFBFriendScores
};

// onSuccessGetFacebookFriendScores. A full page asks for the next one, but never for friends
// past `maxInstalledFriends` (GameSettings::getMaxInstalledFriends): the last page asked is
// cut to end there, so a service answering full pages forever is asked a bounded number of
// times.
FriendLevelsOutcome applyFriendLevels(const char* data, FriendLevelDirectory& directory,
                                      int maxInstalledFriends);

// One friend's best score on a level.
struct FriendLevelScore {
    std::string facebookId;
    std::string userName;
    int score = 0;
};

// Friends' scores on one level as the service sent them and the cache keeps them.
struct FriendLevelScores {
    static constexpr std::int64_t EXPIRY_SECONDS = 1800;

    std::string facebookId;  // whose friends these are
    int level = 0;
    std::vector<FriendLevelScore> scores;
    std::uint64_t createDate = 0;  // seconds since 1970

    // Null for a text that does not parse; a missing or null "createDate" is `now`.
    static std::optional<FriendLevelScores> createFromJSON(const std::string& text,
                                                           std::uint64_t now);
    // The record read from a parsed object (members through the checked accessors).
    static FriendLevelScores fromValue(const Json::Value& root, std::uint64_t now);
    // Writes "facebookId", "level", "scores" and "createDate" into `root`.
    void toValue(Json::Value& root) const;
    // Styled text with "facebookId", "level", "scores" and "createDate".
    std::string toJSONString() const;
    bool isExpire(std::uint64_t now) const;
    // The payload of one EVENT_RECEIVED_FRIEND_SCORES: styled text of "facebookId",
    // "userName", "score" and "level".
    static std::string scoreEntryJSON(const FriendLevelScore& entry, int level);
};

// The local level-score cache (the saga database's "levelScore" table), records as JSON text.
class LevelScoreCache {
public:
    virtual ~LevelScoreCache() = default;
    virtual std::optional<std::string> getCachedLevelScore(const std::string& facebookId,
                                                           int level) = 0;
    // Updates the record for (facebookId, level) when there is one, else inserts it.
    virtual void saveCachedLevelScore(const std::string& facebookId, int level,
                                      const std::string& json) = 0;
};

struct FriendScoresForLevelPlan {
    std::vector<std::string> announcements;  // EVENT_RECEIVED_FRIEND_SCORES payloads, in order
    bool sendRequest = false;                // "/getFbFriendScoresForLevel" is needed
};

// requestGetFriendScoresForLevel before anything is sent: my own score (`myScoreJSON`,
// GameData::getMyScoreInfoForLevel; empty for none), then the cached friends' scores; the
// request goes out unless the cached record is still fresh.
FriendScoresForLevelPlan planFriendScoresForLevel(const std::string& myScoreJSON,
                                                  const std::string& facebookId, int level,
                                                  LevelScoreCache& cache);

// onReceivedFriendScoresForLevel: the record is cached under its own facebookId and level and
// its entries are returned for announcing. Nothing for data that does not parse.
std::vector<std::string> receiveFriendScoresForLevel(const char* data, LevelScoreCache& cache);

// Sends each payload as EVENT_RECEIVED_FRIEND_SCORES.
void announceFriendScores(const std::vector<std::string>& payloads);

}  // namespace frame::cloud
