/*
 * Keeps the server's players in SQLite: accounts, level results, gold, friends, inbox messages,
 * and which player a device logs in as. The methods share one connection, _db, and need the tables
 * of schema() to exist. A lookup that finds no player is in general not a failure: the method
 * returns true and says so in an out parameter, while false stands for a database error. Work
 * whose statements must hold together runs inside transaction(). A device enters through
 * logInDevice, which follows the switches that the Facebook methods at the end write to
 * devicePlayer.
 */
#include "tools/cloud-server/account_storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>

#include "tools/cloud-server/checksum.h"
#include "tools/cloud-server/sqlite_statement.h"

namespace cloud_server {
namespace {

// These words are stored in goldOperation and compared when a request comes again. Changing one
// would make applyGold answer OtherOperation for repeats of requests already recorded.
const char* operationName(GoldOperation operation) {
    return operation == GoldOperation::Consume ? "consume" : "add";
}

}  // namespace

// IF NOT EXISTS lets the statements run on a store already in use, but it also means that a column
// added here does not reach a table that exists.
const std::vector<const char*>& AccountStorage::schema() {
    static const std::vector<const char*> kSchema = {
        "CREATE TABLE IF NOT EXISTS account(userId TEXT PRIMARY KEY, uuid TEXT NOT NULL UNIQUE, "
        "facebookId TEXT NOT NULL, facebookName TEXT NOT NULL, level INTEGER NOT NULL, "
        "chapter INTEGER NOT NULL, gold INTEGER NOT NULL, pushInfo TEXT, "
        "giftsSent INTEGER NOT NULL, createdAt INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS levelResult(userId TEXT NOT NULL, level INTEGER NOT NULL, "
        "score INTEGER NOT NULL, stars INTEGER NOT NULL, PRIMARY KEY(userId, level))",
        "CREATE TABLE IF NOT EXISTS goldOperation(userId TEXT NOT NULL, requestId TEXT NOT NULL, "
        "operation TEXT NOT NULL, amount INTEGER NOT NULL, goldAfter INTEGER NOT NULL, "
        "PRIMARY KEY(userId, requestId))",
        "CREATE TABLE IF NOT EXISTS installedFriend(userId TEXT NOT NULL, friendId TEXT NOT NULL, "
        "PRIMARY KEY(userId, friendId))",
        "CREATE TABLE IF NOT EXISTS inboxMessage(receiverId TEXT NOT NULL, requestId TEXT NOT NULL, "
        "senderId TEXT NOT NULL, senderName TEXT NOT NULL, messageType INTEGER NOT NULL, "
        "receivedAt INTEGER NOT NULL, PRIMARY KEY(receiverId, requestId))",
        // A device switched to another player (a Facebook player) logs in as that one.
        "CREATE TABLE IF NOT EXISTS devicePlayer(uuid TEXT PRIMARY KEY, userId TEXT NOT NULL)",
    };
    return kSchema;
}

bool AccountStorage::execute(const char* sql) { return Statement(_db, sql).run(); }

// Commits when work returns true and rolls back when it returns false, so work returns true for
// refusals too, as long as the database did its part. BEGIN IMMEDIATE takes the write lock at
// once: what work reads cannot be changed by another connection before it writes. SQLite does not
// nest BEGIN, so work must not call a method that opens a transaction itself. Out parameters set
// by work count only if this returns true, as the commit can still fail.
template <class Work>
bool AccountStorage::transaction(Work&& work) {
    if (!execute("BEGIN IMMEDIATE")) return false;
    if (!work()) {
        execute("ROLLBACK");
        return false;
    }
    if (execute("COMMIT")) return true;
    // A commit that fails, for instance because the database is busy, can leave the transaction
    // open; the rollback ends it so that the next BEGIN can succeed.
    execute("ROLLBACK");
    return false;
}

// A row in devicePlayer wins over the device's own account. Without one, the id is derived from
// the uuid and the account is inserted if it is not there yet, so first and later logins take the
// same path.
bool AccountStorage::logInDevice(const std::string& uuid, std::int64_t now, std::string& userId,
                                 bool& created) {
    Statement switched(_db, "SELECT userId FROM devicePlayer WHERE uuid = ?");
    const int found = switched.bind(1, uuid).step();
    if (found == SQLITE_ROW) {
        userId = switched.text(0);
        created = false;
        return true;
    }
    if (found != SQLITE_DONE) return false;
    // The same device always gets the same id, also from a fresh store.
    userId = "p" + md5Hex("player:" + uuid).substr(0, 20);
    Statement insert(_db,
                     "INSERT INTO account(userId, uuid, facebookId, facebookName, level, chapter, "
                     "gold, giftsSent, createdAt) VALUES(?, ?, '', '', 1, 1, 0, 0, ?) "
                     "ON CONFLICT DO NOTHING");
    if (!insert.bind(1, userId).bind(2, uuid).bind(3, now).run()) return false;
    // ON CONFLICT DO NOTHING turns an existing account into zero changed rows instead of an error,
    // so one changed row means a new account. The count belongs to the last write on the
    // connection and must be read before another one.
    created = sqlite3_changes(_db) == 1;
    return true;
}

// An unknown player gives true with an empty out. The record is moved to out only after all three
// queries have ended well, so a caller never sees half a player.
bool AccountStorage::player(const std::string& userId, std::optional<PlayerRecord>& out) {
    out.reset();
    Statement account(_db,
                      "SELECT facebookId, facebookName, level, chapter, gold FROM account "
                      "WHERE userId = ?");
    int result = account.bind(1, userId).step();
    if (result == SQLITE_DONE) return true;
    if (result != SQLITE_ROW) return false;
    PlayerRecord record;
    record.userId = userId;
    record.facebookId = account.text(0);
    record.facebookName = account.text(1);
    record.level = account.smallInteger(2);
    record.chapter = account.smallInteger(3);
    record.gold = account.smallInteger(4);

    // The level numbers are not returned: the position in the lists stands for them. That holds
    // because mergePlayData writes levels 1 to n without gaps.
    Statement results(_db,
                      "SELECT score, stars FROM levelResult WHERE userId = ? ORDER BY level");
    results.bind(1, userId);
    while ((result = results.step()) == SQLITE_ROW) {
        record.scores.push_back(results.smallInteger(0));
        record.stars.push_back(results.smallInteger(1));
    }
    // The loop also stops on an error; anything but SQLITE_DONE means that the list may be cut
    // short.
    if (result != SQLITE_DONE) return false;

    Statement friends(_db,
                      "SELECT friendId FROM installedFriend WHERE userId = ? ORDER BY friendId");
    friends.bind(1, userId);
    while ((result = friends.step()) == SQLITE_ROW) record.friends.push_back(friends.text(0));
    if (result != SQLITE_DONE) return false;
    out = std::move(record);
    return true;
}

// Merges a device's results into the stored ones so that nothing gets worse, whatever the order in
// which devices report. play.stars must be at least as long as play.scores, since both are read
// with the same index.
bool AccountStorage::mergePlayData(const std::string& userId, const PlayData& play, bool& known) {
    return transaction([&] {
        Statement exists(_db, "SELECT 1 FROM account WHERE userId = ?");
        int found = exists.bind(1, userId).step();
        if (found != SQLITE_ROW && found != SQLITE_DONE) return false;
        known = found == SQLITE_ROW;
        if (!known) return true;
        for (std::size_t i = 0; i < play.scores.size(); ++i) {
            // Score and stars are kept as separate maxima: 500 points with 2 stars stored and 400
            // points with 3 stars reported leave 500 points with 3 stars. Index 0 is level 1.
            Statement best(_db,
                           "INSERT INTO levelResult(userId, level, score, stars) VALUES(?, ?, ?, ?) "
                           "ON CONFLICT(userId, level) DO UPDATE SET "
                           "score = max(score, excluded.score), stars = max(stars, excluded.stars)");
            if (!best.bind(1, userId)
                     .bind(2, static_cast<std::int64_t>(i + 1))
                     .bind(3, play.scores[i])
                     .bind(4, play.stars[i])
                     .run())
                return false;
        }
        // The level is one past the number of levels with a result, so 3 results give level 4.
        // This runs after the loop so that the new results are counted, and max keeps a higher
        // stored level or chapter.
        Statement progress(_db,
                           "UPDATE account SET level = max(level, 1 + (SELECT COUNT(*) FROM "
                           "levelResult WHERE levelResult.userId = account.userId)), "
                           "chapter = max(chapter, ?) WHERE userId = ?");
        return progress.bind(1, play.chapter).bind(2, userId).run();
    });
}

// Applies a gold request at most once per player and requestId, so a client can send it again when
// an answer got lost. The earlier request is looked up first, then the balance; the new balance
// and the record of the request are written together.
bool AccountStorage::applyGold(const std::string& userId, const std::string& requestId,
                               GoldOperation operation, int amount, GoldOutcome& outcome) {
    return transaction([&] {
        Statement earlier(_db,
                          "SELECT operation, amount, goldAfter FROM goldOperation "
                          "WHERE userId = ? AND requestId = ?");
        int result = earlier.bind(1, userId).bind(2, requestId).step();
        if (result == SQLITE_ROW) {
            // A repeat gets the balance as it was after the first time, not today's: 30 consumed
            // from 100 answers 70 again, even if gold was added since. The same id with another
            // operation or amount changes nothing.
            const bool same = earlier.text(0) == operationName(operation) &&
                              earlier.integer(1) == amount;
            outcome = {same ? GoldOutcome::Repeated : GoldOutcome::OtherOperation,
                       earlier.smallInteger(2)};
            return true;
        }
        if (result != SQLITE_DONE) return false;

        Statement balance(_db, "SELECT gold FROM account WHERE userId = ?");
        result = balance.bind(1, userId).step();
        if (result == SQLITE_DONE) {
            outcome = {GoldOutcome::UnknownPlayer, 0};
            return true;
        }
        if (result != SQLITE_ROW) return false;
        const std::int64_t gold = balance.integer(0);
        // A refusal is not recorded in goldOperation, so the same requestId can still succeed once
        // the player has enough gold.
        if (operation == GoldOperation::Consume && amount > gold) {
            outcome = {GoldOutcome::NotEnoughGold, static_cast<int>(gold)};
            return true;
        }
        // The sum is made in 64 bits and then capped, so the balance still fits an int: 2147483600
        // + 100 becomes 2147483647.
        const std::int64_t after = operation == GoldOperation::Consume
                                       ? gold - amount
                                       : std::min<std::int64_t>(INT_MAX, gold + amount);
        Statement update(_db, "UPDATE account SET gold = ? WHERE userId = ?");
        Statement record(_db,
                         "INSERT INTO goldOperation(userId, requestId, operation, amount, goldAfter) "
                         "VALUES(?, ?, ?, ?, ?)");
        // Both writes share the transaction: a new balance without its record would let a repeated
        // request be applied again.
        if (!update.bind(1, after).bind(2, userId).run() ||
            !record.bind(1, userId)
                 .bind(2, requestId)
                 .bind(3, std::string_view(operationName(operation)))
                 .bind(4, amount)
                 .bind(5, after)
                 .run())
            return false;
        outcome = {GoldOutcome::Applied, static_cast<int>(after)};
        return true;
    });
}

// Messages added in one call share receivedAt, so rowid breaks the tie. After false, out may hold
// the messages read before the error.
bool AccountStorage::inbox(const std::string& receiverId, std::vector<InboxMessage>& out) {
    out.clear();
    Statement messages(_db,
                       "SELECT requestId, senderId, senderName, messageType FROM inboxMessage "
                       "WHERE receiverId = ? ORDER BY receivedAt, rowid");
    messages.bind(1, receiverId);
    int result;
    while ((result = messages.step()) == SQLITE_ROW)
        out.push_back({messages.text(0), messages.text(1), messages.text(2), receiverId,
                       messages.smallInteger(3)});
    return result == SQLITE_DONE;
}

// Deletes only within the receiver's own inbox. An id that is unknown, or listed twice, adds
// nothing to removed the second time and is no error. If one delete fails, all are undone, and
// removed then has no meaning.
bool AccountStorage::acknowledge(const std::string& receiverId,
                                 const std::vector<std::string>& requestIds, int& removed) {
    removed = 0;
    return transaction([&] {
        for (const std::string& id : requestIds) {
            Statement remove(_db, "DELETE FROM inboxMessage WHERE receiverId = ? AND requestId = ?");
            if (!remove.bind(1, receiverId).bind(2, id).run()) return false;
            removed += sqlite3_changes(_db);
        }
        return true;
    });
}

// The key is receiver and requestId, so a message sent again is skipped and not counted while it
// is still in the inbox: three messages of which one is already there give added = 2.
bool AccountStorage::addMessages(const std::vector<InboxMessage>& messages, std::int64_t now,
                                 int& added) {
    added = 0;
    return transaction([&] {
        for (const InboxMessage& message : messages) {
            Statement insert(_db,
                             "INSERT INTO inboxMessage(receiverId, requestId, senderId, senderName, "
                             "messageType, receivedAt) VALUES(?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT DO NOTHING");
            if (!insert.bind(1, message.receiverId)
                     .bind(2, message.requestId)
                     .bind(3, message.senderId)
                     .bind(4, message.senderName)
                     .bind(5, message.messageType)
                     .bind(6, now)
                     .run())
                return false;
            added += sqlite3_changes(_db);
        }
        return true;
    });
}

// Counts up and reads back in one transaction, so two callers cannot get the same number. Accounts
// start at 0, so the first number is 1. An unknown player has no row to read and gives false, just
// as a database error does.
bool AccountStorage::nextGiftNumber(const std::string& userId, std::int64_t& number) {
    return transaction([&] {
        Statement count(_db, "UPDATE account SET giftsSent = giftsSent + 1 WHERE userId = ?");
        Statement read(_db, "SELECT giftsSent FROM account WHERE userId = ?");
        if (!count.bind(1, userId).run() || read.bind(1, userId).step() != SQLITE_ROW) return false;
        number = read.integer(0);
        return true;
    });
}

// The SELECT yields a row only if the account exists, so an unknown player stores nothing and ends
// with true and added = 0. Friends already stored are not counted. The link is written in one
// direction, from userId to the friend.
bool AccountStorage::addInstalledFriends(const std::string& userId,
                                         const std::vector<std::string>& ids, int& added) {
    added = 0;
    return transaction([&] {
        for (const std::string& id : ids) {
            Statement insert(_db,
                             "INSERT INTO installedFriend(userId, friendId) SELECT ?, ? "
                             "WHERE EXISTS(SELECT 1 FROM account WHERE userId = ?) "
                             "ON CONFLICT DO NOTHING");
            if (!insert.bind(1, userId).bind(2, id).bind(3, userId).run()) return false;
            added += sqlite3_changes(_db);
        }
        return true;
    });
}

bool AccountStorage::savePushInfo(const std::string& userId, const std::string& pushInfo,
                                  bool& known) {
    Statement update(_db, "UPDATE account SET pushInfo = ? WHERE userId = ?");
    if (!update.bind(1, pushInfo).bind(2, userId).run()) return false;
    // SQLite counts the rows an UPDATE matches, even when the value stays the same, so saving the
    // same text again still reports the player as known.
    known = sqlite3_changes(_db) == 1;
    return true;
}

// An unknown player, a player with nothing saved and a database error all give nullopt.
std::optional<std::string> AccountStorage::pushInfo(const std::string& userId) {
    Statement read(_db, "SELECT pushInfo FROM account WHERE userId = ? AND pushInfo IS NOT NULL");
    if (read.bind(1, userId).step() != SQLITE_ROW) return std::nullopt;
    return read.text(0);
}

// An id without a name gives true and an empty name. The query also reads the table player, which
// schema() does not create, so it must already be in the same database.
bool AccountStorage::nameOf(const std::string& facebookId, std::string& name) {
    name.clear();
    Statement read(_db,
                   "SELECT facebookName FROM account WHERE facebookId = ? AND facebookId <> '' "
                   "UNION ALL SELECT userName FROM player WHERE facebookId = ? LIMIT 1");
    int result = read.bind(1, facebookId).bind(2, facebookId).step();
    if (result == SQLITE_ROW) name = read.text(0);
    return result == SQLITE_ROW || result == SQLITE_DONE;
}

// Overwrites the Facebook id and name without looking at the present ones or at other accounts;
// linkFacebook is the one that checks both.
bool AccountStorage::bindFacebook(const std::string& userId, const std::string& facebookId,
                                  const std::string& facebookName, bool& known) {
    Statement update(_db, "UPDATE account SET facebookId = ?, facebookName = ? WHERE userId = ?");
    if (!update.bind(1, facebookId).bind(2, facebookName).bind(3, userId).run()) return false;
    known = sqlite3_changes(_db) == 1;
    return true;
}

// ---- Facebook players -------------------------------------------------------------------

bool AccountStorage::linkFacebook(const std::string& userId, const std::string& facebookId,
                                  const std::string& facebookName, FacebookLink& outcome) {
    // Links only if the player has no other Facebook id and no other account has this one. The
    // column has no UNIQUE constraint, so these checks and the write share a transaction. Linking
    // the same id again passes and refreshes the name.
    return transaction([&] {
        Statement own(_db, "SELECT facebookId FROM account WHERE userId = ?");
        const int found = own.bind(1, userId).step();
        if (found == SQLITE_DONE) {
            outcome = FacebookLink::UnknownPlayer;
            return true;
        }
        if (found != SQLITE_ROW) return false;
        const std::string current = own.text(0);
        if (!current.empty() && current != facebookId) {
            outcome = FacebookLink::PlayerTaken;
            return true;
        }
        // The player's own row is left out, or linking the same id again would count as taken.
        Statement other(_db, "SELECT 1 FROM account WHERE facebookId = ? AND userId <> ?");
        const int taken = other.bind(1, facebookId).bind(2, userId).step();
        if (taken == SQLITE_ROW) {
            outcome = FacebookLink::IdTaken;
            return true;
        }
        if (taken != SQLITE_DONE) return false;
        outcome = FacebookLink::Bound;
        Statement update(_db, "UPDATE account SET facebookId = ?, facebookName = ? WHERE userId = ?");
        return update.bind(1, facebookId).bind(2, facebookName).bind(3, userId).run();
    });
}

// Makes the device log in as the player bound to this Facebook id; from then on logInDevice finds
// the devicePlayer row first. The device's own account stays stored. True with an empty userId
// means that no account has the id. If several have it, the oldest is taken.
bool AccountStorage::switchToFacebookPlayer(const std::string& uuid, const std::string& facebookId,
                                            std::optional<std::string>& userId) {
    userId.reset();
    return transaction([&] {
        Statement bound(_db, "SELECT userId FROM account WHERE facebookId = ? ORDER BY createdAt LIMIT 1");
        const int found = bound.bind(1, facebookId).step();
        if (found == SQLITE_DONE) return true;
        if (found != SQLITE_ROW) return false;
        const std::string id = bound.text(0);
        Statement use(_db,
                      "INSERT INTO devicePlayer(uuid, userId) VALUES(?, ?) "
                      "ON CONFLICT(uuid) DO UPDATE SET userId = excluded.userId");
        if (!use.bind(1, uuid).bind(2, id).run()) return false;
        userId = id;
        return true;
    });
}

// Creates a player for a Facebook id that no account has yet and switches the device to it. True
// with an empty userId means that the id is already bound and nothing was written.
bool AccountStorage::signUpFacebookPlayer(const std::string& uuid, const std::string& facebookId,
                                          const std::string& facebookName, std::int64_t now,
                                          std::optional<std::string>& userId) {
    userId.reset();
    return transaction([&] {
        Statement bound(_db, "SELECT 1 FROM account WHERE facebookId = ?");
        const int found = bound.bind(1, facebookId).step();
        if (found == SQLITE_ROW) return true;
        if (found != SQLITE_DONE) return false;
        const std::string id = "p" + md5Hex("facebook:" + facebookId).substr(0, 20);
        // The uuid column is unique and the device may already have its own account under its
        // uuid, so this account gets one made from the Facebook id. There is no ON CONFLICT here:
        // a clash of userId or uuid fails and rolls the sign-up back.
        Statement insert(_db,
                         "INSERT INTO account(userId, uuid, facebookId, facebookName, level, "
                         "chapter, gold, giftsSent, createdAt) VALUES(?, ?, ?, ?, 1, 1, 0, 0, ?)");
        if (!insert.bind(1, id).bind(2, "facebook:" + facebookId).bind(3, facebookId)
                 .bind(4, facebookName).bind(5, now).run())
            return false;
        // A device has one row, so a later switch replaces the player instead of adding a second.
        // If this fails, the new account is undone too.
        Statement use(_db,
                      "INSERT INTO devicePlayer(uuid, userId) VALUES(?, ?) "
                      "ON CONFLICT(uuid) DO UPDATE SET userId = excluded.userId");
        if (!use.bind(1, uuid).bind(2, id).run()) return false;
        userId = id;
        return true;
    });
}

}  // namespace cloud_server
