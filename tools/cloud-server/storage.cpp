/*
 * Keeps the server's data in one SQLite connection. open() must succeed first: it makes the
 * connection and the tables before handing out a Storage. Single-statement writes let an upsert's
 * WHERE clause decide whether anything changes and read the outcome from sqlite3_changes, while
 * applyWorld and recordFriendRequest group several statements in a transaction that is rolled back
 * if one fails. The level and score queries start from the friendship rows and combine seeded
 * values with those in the account and levelResult tables, taking the better one.
 */
#include "tools/cloud-server/storage.h"

#include <sqlite3.h>

#include "tools/cloud-server/sqlite_statement.h"

namespace cloud_server {
namespace {

// The primary keys carry behaviour as well as speed: the ON CONFLICT clauses below name these
// columns and fail to prepare without a matching key. IF NOT EXISTS keeps the data of an existing
// database, but it also means that editing a column here does not alter a table already on disk.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS dailyBonus(uuid TEXT PRIMARY KEY, lastDay INTEGER NOT NULL, "
    "creditedAt INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS pushToken(uuid TEXT PRIMARY KEY, token TEXT NOT NULL, "
    "updatedAt INTEGER NOT NULL, writes INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS player(facebookId TEXT PRIMARY KEY, userName TEXT NOT NULL, "
    "level INTEGER NOT NULL, chapter INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS friendship(playerId TEXT NOT NULL, friendId TEXT NOT NULL, "
    "PRIMARY KEY(playerId, friendId))",
    "CREATE TABLE IF NOT EXISTS score(facebookId TEXT NOT NULL, level INTEGER NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY(facebookId, level))",
    "CREATE TABLE IF NOT EXISTS friendRequest(requestId TEXT PRIMARY KEY, facebookId TEXT NOT NULL, "
    "receivedAt INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS friendRequestRecipient(requestId TEXT NOT NULL, "
    "position INTEGER NOT NULL, recipientId TEXT NOT NULL, PRIMARY KEY(requestId, position))",
};

}  // namespace

std::unique_ptr<Storage> Storage::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the error message and has to be
        // closed. It is null only when SQLite could not allocate it, and sqlite3_close accepts
        // null.
        error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // From here the Storage owns the handle, so the early return below closes it. The error text
    // is built before that return because it comes from the same handle.
    std::unique_ptr<Storage> storage(new Storage(db));
    // This setting belongs to the connection and is not stored in the file, so it is made on every
    // open. It returns no row, which is why execute() can run it.
    std::vector<const char*> statements = {"PRAGMA synchronous = FULL"};
    statements.insert(statements.end(), std::begin(kSchema), std::end(kSchema));
    statements.insert(statements.end(), AccountStorage::schema().begin(), AccountStorage::schema().end());
    for (const char* sql : statements) {
        if (!storage->execute(sql)) {
            error = "cannot create the tables in " + path + ": " + sqlite3_errmsg(db);
            return nullptr;
        }
    }
    return storage;
}

Storage::~Storage() { sqlite3_close(_db); }

bool Storage::execute(const char* sql) { return Statement(_db, sql).run(); }

bool Storage::claimDailyBonus(const std::string& uuid, std::int64_t day, std::int64_t now,
                              bool& credited) {
    // The WHERE clause makes a claim succeed once per day. With lastDay 100, a claim for day 100
    // or 99 changes no row and gives credited = false, and one for day 101 updates the row and
    // gives true. Check and write are one statement, so nothing can come between them.
    Statement statement(_db,
                        "INSERT INTO dailyBonus(uuid, lastDay, creditedAt) VALUES(?, ?, ?) "
                        "ON CONFLICT(uuid) DO UPDATE SET lastDay = excluded.lastDay, "
                        "creditedAt = excluded.creditedAt WHERE dailyBonus.lastDay < excluded.lastDay");
    if (!statement.bind(1, uuid).bind(2, day).bind(3, now).run()) return false;
    // Counts the rows of the latest write on this connection, so it must be read before another
    // write runs.
    credited = sqlite3_changes(_db) == 1;
    return true;
}

std::optional<std::int64_t> Storage::lastBonusDay(const std::string& uuid) {
    Statement statement(_db, "SELECT lastDay FROM dailyBonus WHERE uuid = ?");
    // A failed query also ends here, so nullopt does not prove that the device has no row.
    if (statement.bind(1, uuid).step() != SQLITE_ROW) return std::nullopt;
    return statement.integer(0);
}

bool Storage::savePushToken(const std::string& uuid, const std::string& token, std::int64_t now,
                            bool& changed) {
    // Sending the stored token again changes nothing, not even updatedAt. The tokens A, A, B in
    // turn leave writes at 1, 1 and 2, with `changed` true, false and true.
    Statement statement(_db,
                        "INSERT INTO pushToken(uuid, token, updatedAt, writes) VALUES(?, ?, ?, 1) "
                        "ON CONFLICT(uuid) DO UPDATE SET token = excluded.token, "
                        "updatedAt = excluded.updatedAt, writes = pushToken.writes + 1 "
                        "WHERE pushToken.token <> excluded.token");
    if (!statement.bind(1, uuid).bind(2, token).bind(3, now).run()) return false;
    changed = sqlite3_changes(_db) == 1;
    return true;
}

std::optional<std::string> Storage::pushToken(const std::string& uuid) {
    Statement statement(_db, "SELECT token FROM pushToken WHERE uuid = ?");
    if (statement.bind(1, uuid).step() != SQLITE_ROW) return std::nullopt;
    return statement.text(0);
}

int Storage::pushTokenWrites(const std::string& uuid) {
    Statement statement(_db, "SELECT writes FROM pushToken WHERE uuid = ?");
    // Zero stands for a device without a token and for a failed query alike.
    if (statement.bind(1, uuid).step() != SQLITE_ROW) return 0;
    return statement.smallInteger(0);
}

bool Storage::applyWorld(const World& world) {
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here and not
    // halfway through the inserts.
    if (!execute("BEGIN IMMEDIATE")) return false;
    if (!applyWorldInside(world)) {
        execute("ROLLBACK");
        return false;
    }
    return execute("COMMIT");
}

bool Storage::applyWorldInside(const World& world) {
    for (const Player& player : world.players) {
        // Unlike scores, a player's name, level and chapter are overwritten even by lower values.
        // Friendships are only ever added: leaving a friend out of a later world does not remove
        // the link.
        Statement upsert(_db,
                         "INSERT INTO player(facebookId, userName, level, chapter) VALUES(?, ?, ?, ?) "
                         "ON CONFLICT(facebookId) DO UPDATE SET userName = excluded.userName, "
                         "level = excluded.level, chapter = excluded.chapter");
        if (!upsert.bind(1, player.facebookId)
                 .bind(2, player.userName)
                 .bind(3, player.level)
                 .bind(4, player.chapter)
                 .run())
            return false;
        for (const std::string& friendId : player.friends) {
            if (friendId == player.facebookId) continue;
            // Each friendship is stored as two rows, A to B and B to A, so the queries need to
            // filter on playerId alone. When both players list each other, the second pair hits
            // the primary key and is ignored.
            for (int direction = 0; direction < 2; ++direction) {
                Statement link(_db,
                               "INSERT INTO friendship(playerId, friendId) VALUES(?, ?) "
                               "ON CONFLICT DO NOTHING");
                const std::string& from = direction == 0 ? player.facebookId : friendId;
                const std::string& to = direction == 0 ? friendId : player.facebookId;
                if (!link.bind(1, from).bind(2, to).run()) return false;
            }
        }
    }
    for (const ScoreEntry& entry : world.scores) {
        // Only a higher score replaces the stored one: after 500, a 300 or another 500 leaves the
        // row alone and a 700 overwrites it.
        Statement best(_db,
                       "INSERT INTO score(facebookId, level, score) VALUES(?, ?, ?) "
                       "ON CONFLICT(facebookId, level) DO UPDATE SET score = excluded.score "
                       "WHERE excluded.score > score.score");
        if (!best.bind(1, entry.facebookId).bind(2, entry.level).bind(3, entry.score).run()) return false;
    }
    return true;
}

bool Storage::friendLevels(const std::string& facebookId, int start, int limit,
                           std::vector<FriendLevel>& out) {
    out.clear();
    // The outer max() with two arguments compares values, while the inner one is an aggregate over
    // the accounts bound to that friend. COALESCE is needed because the two-argument max() yields
    // NULL if either side is NULL. Seeded level 5 with an account at 12 gives 12; without an
    // account it is max(5, 0) = 5. The fixed order by id keeps consecutive pages from overlapping
    // while the data stays the same.
    Statement statement(_db,
                        "SELECT p.facebookId, max(p.level, COALESCE((SELECT max(a.level) FROM "
                        "account a WHERE a.facebookId = p.facebookId), 0)), max(p.chapter, "
                        "COALESCE((SELECT max(a.chapter) FROM account a WHERE a.facebookId = "
                        "p.facebookId), 0)) FROM friendship f "
                        "JOIN player p ON p.facebookId = f.friendId WHERE f.playerId = ? "
                        "ORDER BY p.facebookId LIMIT ? OFFSET ?");
    // The bind results are not checked here because a failed bind makes the first step() return
    // SQLITE_ERROR, which ends the loop and returns false.
    statement.bind(1, facebookId).bind(2, limit).bind(3, start);
    int result;
    while ((result = statement.step()) == SQLITE_ROW)
        out.push_back({statement.text(0), statement.smallInteger(1), statement.smallInteger(2)});
    return result == SQLITE_DONE;
}

bool Storage::friendScores(const std::string& facebookId, int level, std::vector<FriendScore>& out) {
    out.clear();
    // levelScore stacks seeded scores and positive account results, so a friend may appear twice;
    // GROUP BY with MAX keeps the better, for example 450 out of 300 and 450. The name comes from
    // the player row, then from an account, then falls back to an empty string, so a friend
    // without a player row is still listed. Equal scores are ordered by id.
    Statement statement(_db,
                        "WITH levelScore(facebookId, score) AS ("
                        "  SELECT facebookId, score FROM score WHERE level = ?1"
                        "  UNION ALL SELECT a.facebookId, r.score FROM account a"
                        "  JOIN levelResult r ON r.userId = a.userId"
                        "  WHERE a.facebookId <> '' AND r.level = ?1 AND r.score > 0) "
                        "SELECT s.facebookId, COALESCE((SELECT userName FROM player p"
                        "  WHERE p.facebookId = s.facebookId), (SELECT facebookName FROM account a"
                        "  WHERE a.facebookId = s.facebookId LIMIT 1), ''), MAX(s.score) AS best "
                        "FROM levelScore s JOIN friendship f ON f.friendId = s.facebookId "
                        "WHERE f.playerId = ?2 GROUP BY s.facebookId ORDER BY best DESC, s.facebookId");
    statement.bind(1, level).bind(2, facebookId);
    int result;
    while ((result = statement.step()) == SQLITE_ROW)
        out.push_back({statement.text(0), statement.text(1), statement.smallInteger(2)});
    return result == SQLITE_DONE;
}

bool Storage::facebookFriends(const std::string& facebookId, bool installed, int start, int limit,
                              std::vector<FacebookFriend>& out) {
    out.clear();
    // Both queries take the same three parameters and return the same columns, so one bind and
    // read loop serves either. The numbered ?1 lets the second query use the id three times with a
    // single bind: to leave out the player and to find players with no friendship row.
    const char* sql = installed
        ? "SELECT p.facebookId, p.userName, max(p.level, COALESCE((SELECT max(a.level) FROM "
          "account a WHERE a.facebookId = p.facebookId), 0)) FROM friendship f "
          "JOIN player p ON p.facebookId = f.friendId WHERE f.playerId = ?1 "
          "ORDER BY p.facebookId LIMIT ?2 OFFSET ?3"
        : "SELECT p.facebookId, p.userName, p.level FROM player p WHERE p.facebookId <> ?1 "
          "AND NOT EXISTS(SELECT 1 FROM friendship f WHERE f.playerId = ?1 "
          "AND f.friendId = p.facebookId) ORDER BY p.facebookId LIMIT ?2 OFFSET ?3";
    Statement statement(_db, sql);
    statement.bind(1, facebookId).bind(2, limit).bind(3, start);
    int result;
    while ((result = statement.step()) == SQLITE_ROW)
        out.push_back({statement.text(0), statement.text(1), statement.smallInteger(2)});
    return result == SQLITE_DONE;
}

bool Storage::recordFriendRequest(const FriendRequest& request, bool& recorded) {
    if (!execute("BEGIN IMMEDIATE")) return false;
    // The lambda gives the several exits one common end: false leads to the rollback, true to the
    // commit.
    bool ok = [&] {
        Statement insert(_db,
                         "INSERT INTO friendRequest(requestId, facebookId, receivedAt) VALUES(?, ?, ?) "
                         "ON CONFLICT(requestId) DO NOTHING");
        if (!insert.bind(1, request.requestId).bind(2, request.facebookId).bind(3, request.receivedAt).run())
            return false;
        recorded = sqlite3_changes(_db) == 1;
        // A repeated id counts as success with nothing added. Returning before the recipients
        // matters, since inserting position 0 again would break their primary key and turn the
        // repeat into a failure.
        if (!recorded) return true;
        for (size_t i = 0; i < request.recipients.size(); ++i) {
            Statement recipient(_db,
                                "INSERT INTO friendRequestRecipient(requestId, position, recipientId) "
                                "VALUES(?, ?, ?)");
            // The index is stored as the position, so friendRequests can give the recipients back
            // in their original order.
            if (!recipient.bind(1, request.requestId)
                     .bind(2, static_cast<std::int64_t>(i))
                     .bind(3, request.recipients[i])
                     .run())
                return false;
        }
        return true;
    }();
    if (!ok) {
        execute("ROLLBACK");
        return false;
    }
    return execute("COMMIT");
}

bool Storage::friendRequests(std::vector<FriendRequest>& out) {
    out.clear();
    Statement requests(_db,
                       "SELECT requestId, facebookId, receivedAt FROM friendRequest "
                       "ORDER BY receivedAt, requestId");
    int result;
    while ((result = requests.step()) == SQLITE_ROW)
        out.push_back({requests.text(0), requests.text(1), {}, requests.integer(2)});
    if (result != SQLITE_DONE) return false;
    // The first query has finished by now, with each recipient list left empty; this pass fills
    // them with one query per request. A failure midway returns false with `out` partly filled.
    for (FriendRequest& request : out) {
        Statement recipients(_db,
                             "SELECT recipientId FROM friendRequestRecipient WHERE requestId = ? "
                             "ORDER BY position");
        recipients.bind(1, request.requestId);
        while ((result = recipients.step()) == SQLITE_ROW) request.recipients.push_back(recipients.text(0));
        if (result != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace cloud_server
