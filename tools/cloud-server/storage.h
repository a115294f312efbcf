#pragma once
// The server's SQLite store: daily-bonus days per device, push tokens, players with their
// friends and best scores, the friend requests sent, and the saga accounts (accounts()). Every
// statement is prepared and its values bound; every commit is synced. Not thread-safe:
// CloudService serialises access.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/cloud-server/account_storage.h"

struct sqlite3;

namespace cloud_server {

struct Player {
    std::string facebookId;
    std::string userName;
    int level = 1;
    int chapter = 1;
    std::vector<std::string> friends;  // friendship goes both ways
};

struct ScoreEntry {
    std::string facebookId;
    int level = 0;
    int score = 0;
};

struct World {
    std::vector<Player> players;
    std::vector<ScoreEntry> scores;
};

struct FriendLevel {
    std::string facebookId;
    int level = 1;
    int chapter = 1;
};

struct FriendScore {
    std::string facebookId;
    std::string userName;
    int score = 0;
};

struct FacebookFriend {
    std::string facebookId;
    std::string userName;
    int level = 1;
};

struct FriendRequest {
    std::string requestId;
    std::string facebookId;
    std::vector<std::string> recipients;
    std::int64_t receivedAt = 0;
};

class Storage {
public:
    // Opens (creating when needed) the database at `path`; ":memory:" keeps it in memory. Null
    // with a reason in `error` when it cannot be opened or its tables cannot be made.
    static std::unique_ptr<Storage> open(const std::string& path, std::string& error);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Every operation returns false when a statement fails; outputs are then not meaningful.

    // Credits the device for `day` unless it was credited on that day or later.
    bool claimDailyBonus(const std::string& uuid, std::int64_t day, std::int64_t now, bool& credited);
    std::optional<std::int64_t> lastBonusDay(const std::string& uuid);

    // Stores the token; `changed` is false when the device already had exactly this token.
    bool savePushToken(const std::string& uuid, const std::string& token, std::int64_t now,
                       bool& changed);
    std::optional<std::string> pushToken(const std::string& uuid);
    int pushTokenWrites(const std::string& uuid);  // how often the token was stored

    // Adds or replaces the players (and their friendships) and keeps each player's best score
    // per level; all or nothing.
    bool applyWorld(const World& world);

    // Friends of `facebookId` that are known players, by id, `limit` from `start`, at their
    // seeded level and chapter or their bound saga player's when higher.
    bool friendLevels(const std::string& facebookId, int start, int limit,
                      std::vector<FriendLevel>& out);
    // Friends of `facebookId` with a score on `level` (a seeded one or the merged play data of
    // the saga player bound to the friend's id, the better one), best first.
    bool friendScores(const std::string& facebookId, int level, std::vector<FriendScore>& out);

    // The Facebook friends of `facebookId`, by id, `limit` from `start`: installed ones are the
    // players who are friends (at their seeded level, or their saga player's when higher),
    // invitable ones the other players.
    bool facebookFriends(const std::string& facebookId, bool installed, int start, int limit,
                         std::vector<FacebookFriend>& out);

    // Records the request; `recorded` is false when its id was seen before (the first stays).
    bool recordFriendRequest(const FriendRequest& request, bool& recorded);
    bool friendRequests(std::vector<FriendRequest>& out);

    AccountStorage& accounts() { return _accounts; }

private:
    explicit Storage(sqlite3* db) : _db(db), _accounts(db) {}
    bool execute(const char* sql);
    bool applyWorldInside(const World& world);

    sqlite3* _db;
    AccountStorage _accounts;
};

}  // namespace cloud_server
