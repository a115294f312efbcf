#pragma once
// The saga accounts in the server's SQLite store: one player per device, its best scores and
// stars per level, its gold with every gold operation by request id, its installed friends and
// push record, and the online inbox by receiver. Each change is one transaction; every value is
// bound. Not thread-safe: CloudService serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace cloud_server {

struct PlayerRecord {
    std::string userId;
    std::string facebookId;
    std::string facebookName;
    int level = 1;
    int chapter = 1;
    int gold = 0;
    std::vector<int> scores;  // best score of level i + 1 at index i
    std::vector<int> stars;   // as long as scores
    std::vector<std::string> friends;  // installed friends' Facebook ids, in id order
};

// What a level result hands over; its gold is not taken.
struct PlayData {
    int chapter = 0;
    std::vector<int> scores;
    std::vector<int> stars;  // as long as scores
};

struct InboxMessage {
    std::string requestId;
    std::string senderId;
    std::string senderName;
    std::string receiverId;
    int messageType = 0;
};

enum class GoldOperation { Consume, Add };

// Binding a player to a Facebook id.
enum class FacebookLink {
    Bound,            // the player has the id now (or had it already)
    IdTaken,          // another player has the id; nothing changed
    PlayerTaken,      // the player has another id; nothing changed
    UnknownPlayer,
};

struct GoldOutcome {
    enum Kind {
        Applied,        // `gold` is the new balance
        Repeated,       // the request id was applied before; `gold` is the balance it made
        NotEnoughGold,  // nothing changed; `gold` is the balance
        OtherOperation, // the request id was used for another operation or amount
        UnknownPlayer,
    };
    Kind kind = UnknownPlayer;
    int gold = 0;
};

class AccountStorage {
public:
    // The statements that make the tables (IF NOT EXISTS), for Storage::open.
    static const std::vector<const char*>& schema();

    explicit AccountStorage(sqlite3* db) : _db(db) {}

    // Every operation returns false when a statement fails (nothing is then changed).

    // The device's player, made at its first login (`created`).
    bool logInDevice(const std::string& uuid, std::int64_t now, std::string& userId,
                     bool& created);
    // Nothing in `out` for an unknown player.
    bool player(const std::string& userId, std::optional<PlayerRecord>& out);
    // Per level the higher score and the higher stars; levels beyond the stored ones are added.
    // The level becomes (levels stored) + 1 if that is higher, the chapter the higher one.
    bool mergePlayData(const std::string& userId, const PlayData& play, bool& known);
    // Consumes or adds `amount` (0..INT_MAX) under `requestId`, at most once per id. Adding
    // saturates at INT_MAX.
    bool applyGold(const std::string& userId, const std::string& requestId, GoldOperation operation,
                   int amount, GoldOutcome& outcome);
    // Messages for `receiverId`, in arrival order.
    bool inbox(const std::string& receiverId, std::vector<InboxMessage>& out);
    // Removes the listed messages of `receiverId`; `removed` counts them.
    bool acknowledge(const std::string& receiverId, const std::vector<std::string>& requestIds,
                     int& removed);
    // Adds the messages; one already held (same receiver and request id) stays as it was.
    bool addMessages(const std::vector<InboxMessage>& messages, std::int64_t now, int& added);
    // Numbers for the lives a player sends, one more each call (1, 2, ...).
    bool nextGiftNumber(const std::string& userId, std::int64_t& number);
    bool addInstalledFriends(const std::string& userId, const std::vector<std::string>& ids,
                             int& added);
    bool savePushInfo(const std::string& userId, const std::string& pushInfo, bool& known);
    std::optional<std::string> pushInfo(const std::string& userId);
    // The name known for a Facebook id: a saga player's Facebook name, else a seeded player's
    // name; empty when none.
    bool nameOf(const std::string& facebookId, std::string& name);
    // Gives the player a Facebook account (the admin request).
    bool bindFacebook(const std::string& userId, const std::string& facebookId,
                      const std::string& facebookName, bool& known);

    // Facebook players, each one transaction.
    // Binds an unbound player to an id no other player has.
    bool linkFacebook(const std::string& userId, const std::string& facebookId,
                      const std::string& facebookName, FacebookLink& outcome);
    // The device uses the player bound to the id from now on; nothing when none is.
    bool switchToFacebookPlayer(const std::string& uuid, const std::string& facebookId,
                                std::optional<std::string>& userId);
    // A new player bound to an id no player has, used by the device from now on; nothing when
    // a player has the id.
    bool signUpFacebookPlayer(const std::string& uuid, const std::string& facebookId,
                              const std::string& facebookName, std::int64_t now,
                              std::optional<std::string>& userId);

private:
    bool execute(const char* sql);
    // Runs `work` inside BEGIN IMMEDIATE ... COMMIT; rolls back when it returns false.
    template <class Work>
    bool transaction(Work&& work);

    sqlite3* _db;
};

}  // namespace cloud_server
