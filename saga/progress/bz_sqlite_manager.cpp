/*
 * Keeps three kinds of record in one SQLite file: a user's lives record, inbox messages and
 * friends' level scores. Each row holds plain key columns and a data column with the record's
 * JSON, which passes through encrypt on the way in and decrypt on the way out. SQL runs through
 * Statement, which turns a failed step into a false or empty result for the caller. open must
 * succeed before anything is stored; it checks the file, replaces a damaged one and creates the
 * tables. The shared instance opens itself on first use, and a level-score cache adapter forwards
 * to whichever instance is current.
 */
#include "saga/progress/bz_sqlite_manager.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "frame/ui/game_utils.h"
#include "saga/progress/bz_level_score.h"
#include "saga/progress/bz_support_game_info.h"
#include "saga/social/message_info.h"

namespace Buzzaria {
namespace {

constexpr const char* CREATE_SUPPORT_INFO =
    "CREATE TABLE IF NOT EXISTS supportInfo(userId TEXT PRIMARY KEY, data TEXT);";
// requestId is the key, so a request is stored once; receiverId is an ordinary column used to list
// one receiver's messages.
constexpr const char* CREATE_INBOX_MESSAGE =
    "CREATE TABLE IF NOT EXISTS inboxMessage(requestId TEXT PRIMARY KEY, receiverId TEXT, "
    "data TEXT);";
constexpr const char* CREATE_LEVEL_SCORE =
    "CREATE TABLE IF NOT EXISTS levelScore(facebookId TEXT, level INTEGER, data TEXT, "
    "PRIMARY KEY (facebookId, level));";
// A rollback journal, and every commit synced before it reports success.
constexpr const char* USE_ROLLBACK_JOURNAL = "PRAGMA journal_mode=DELETE;";
constexpr const char* SYNC_FULLY = "PRAGMA synchronous=FULL;";

constexpr const char* SELECT_SUPPORT_INFO = "SELECT data FROM supportInfo WHERE userId = ?";
constexpr const char* INSERT_SUPPORT_INFO = "INSERT INTO supportInfo(userId, data) VALUES(? , ?)";
// Unlike the plain insert above, this overwrites the user's row, so saving needs no check for an
// earlier record.
constexpr const char* STORE_SUPPORT_INFO =
    "INSERT OR REPLACE INTO supportInfo(userId, data) VALUES(?, ?)";
constexpr const char* SELECT_MESSAGES = "SELECT data FROM inboxMessage WHERE receiverId = ?";
constexpr const char* INSERT_MESSAGE =
    "INSERT INTO inboxMessage(requestId, receiverId, data) VALUES(? , ?, ?)";
constexpr const char* DELETE_MESSAGE = "DELETE FROM inboxMessage WHERE requestId = ?";
constexpr const char* SELECT_LEVEL_SCORE =
    "SELECT data FROM levelScore WHERE facebookId = ? AND level = ?";
constexpr const char* DELETE_LEVEL_SCORE =
    "DELETE FROM levelScore WHERE facebookId = ? AND level = ?";
constexpr const char* INSERT_LEVEL_SCORE =
    "INSERT INTO levelScore(facebookId, level, data) VALUES(? , ?, ?)";
constexpr const char* UPDATE_LEVEL_SCORE =
    "UPDATE levelScore SET data = ? WHERE facebookId = ? AND level = ?";
// Takes the write lock at once, so a busy database fails here and not halfway through the deletes.
constexpr const char* BEGIN = "BEGIN IMMEDIATE;";
constexpr const char* COMMIT = "COMMIT;";
constexpr const char* ROLLBACK = "ROLLBACK;";

std::string& configuredPath() {
    static std::string path;
    return path;
}

std::unique_ptr<BZSQLiteManager>& instance() {
    static std::unique_ptr<BZSQLiteManager> manager;
    return manager;
}

bool isDamageCode(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff = 11, which is SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

// One prepared statement, finalised when it goes out of scope. A failure to prepare, bind or
// step is logged once with SQLite's message.
class BZSQLiteManager::Statement {
public:
    Statement(BZSQLiteManager& owner, const char* sql) : _owner(owner), _sql(sql) {
        // Without an open database the statement starts out failed, so bind and step do nothing
        // and run returns false. This lets callers skip their own check for a database.
        if (!owner._db) {
            _failed = true;
            return;
        }
        if (sqlite3_prepare_v2(owner._db, sql, -1, &_statement, nullptr) != SQLITE_OK)
            fail("prepare");
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary
    // string may be passed. After a failure the rest of a bind chain is skipped, and the failure
    // shows up in step or run.
    Statement& bind(int index, const std::string& text) {
        if (!_failed && sqlite3_bind_text(_statement, index, text.data(),
                                          static_cast<int>(text.size()),
                                          SQLITE_TRANSIENT) != SQLITE_OK)
            fail("bind");
        return *this;
    }
    Statement& bind(int index, int number) {
        if (!_failed && sqlite3_bind_int(_statement, index, number) != SQLITE_OK) fail("bind");
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE, or an error (logged).
    int step() {
        if (_failed) return SQLITE_ERROR;
        const int code = sqlite3_step(_statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            // Set before fail, which then keeps this code and doesn't ask the connection for one.
            _lastError = code;
            fail("step");
        }
        return code;
    }
    // Steps to the end; true when it completes.
    bool run() {
        int code = SQLITE_ROW;
        while (code == SQLITE_ROW) code = step();
        return code == SQLITE_DONE;
    }
    // Column 0 of the current row; false when it is null.
    bool text(std::string& out) const {
        const unsigned char* value = sqlite3_column_text(_statement, 0);
        if (!value) return false;
        // The length is asked for after the text, since fetching the text may convert the value
        // and change its byte count. Using the count keeps any zero bytes inside the data.
        out.assign(reinterpret_cast<const char*>(value),
                   static_cast<std::size_t>(sqlite3_column_bytes(_statement, 0)));
        return true;
    }
    int lastError() const { return _lastError; }

private:
    void fail(const char* step) {
        _failed = true;
        if (!_lastError) _lastError = sqlite3_errcode(_owner._db);
        engine::log("BZSQLiteManager: %s of \"%s\" failed: %s", step, _sql,
                    sqlite3_errmsg(_owner._db));
    }

    BZSQLiteManager& _owner;
    const char* _sql;
    sqlite3_stmt* _statement = nullptr;
    bool _failed = false;
    int _lastError = 0;
};

// The frame's level-score cache over the levelScore table.
class BZSQLiteManager::LevelScoreTable : public frame::cloud::LevelScoreCache {
public:
    explicit LevelScoreTable(BZSQLiteManager& owner) : _owner(owner) {}

    std::optional<std::string> getCachedLevelScore(const std::string& facebookId,
                                                   int level) override {
        Statement select(_owner, SELECT_LEVEL_SCORE);
        select.bind(1, facebookId).bind(2, level);
        std::string stored;
        // A missing row, a failed statement, a null column and text that does not decrypt all read
        // as a cache miss.
        if (select.step() != SQLITE_ROW || !select.text(stored)) return std::nullopt;
        std::string json = _owner.decrypt(stored);
        if (json.empty()) return std::nullopt;
        return json;
    }

    void saveCachedLevelScore(const std::string& facebookId, int level,
                              const std::string& json) override {
        const std::string data = _owner.encrypt(json);
        if (data.empty()) return;
        Statement update(_owner, UPDATE_LEVEL_SCORE);
        update.bind(1, data).bind(2, facebookId).bind(3, level);
        // sqlite3_changes counts matched rows even if the new data equals the old, so 0 means that
        // the row does not exist and must be inserted. A failed update stops here and does not try
        // the insert.
        if (!update.run() || sqlite3_changes(_owner._db) > 0) return;
        Statement insert(_owner, INSERT_LEVEL_SCORE);
        insert.bind(1, facebookId).bind(2, level).bind(3, data).run();
    }

private:
    BZSQLiteManager& _owner;
};

namespace {

// Forwards to the process-wide database of the moment, so that it may be replaced.
class SharedLevelScoreCache : public frame::cloud::LevelScoreCache {
public:
    // The instance is looked up on every call, so a caller may keep this object while the database
    // behind it is destroyed or replaced.
    std::optional<std::string> getCachedLevelScore(const std::string& facebookId,
                                                   int level) override {
        return BZSQLiteManager::getInstance()->levelScoreCache().getCachedLevelScore(facebookId,
                                                                                   level);
    }
    void saveCachedLevelScore(const std::string& facebookId, int level,
                              const std::string& json) override {
        BZSQLiteManager::getInstance()->levelScoreCache().saveCachedLevelScore(facebookId, level,
                                                                               json);
    }
};

}  // namespace

frame::cloud::LevelScoreCache& BZSQLiteManager::sharedLevelScoreCache() {
    static SharedLevelScoreCache cache;
    return cache;
}

BZSQLiteManager* BZSQLiteManager::getInstance() {
    std::unique_ptr<BZSQLiteManager>& manager = instance();
    if (!manager) {
        const std::string& path = configuredPath();
        manager = std::make_unique<BZSQLiteManager>(path.empty() ? defaultPath() : path);
        // The result is not passed on: the manager is kept even when opening fails, and its
        // statements then fail because there is no connection. A later getInstance does not try
        // again; that takes destroyInstance or useDatabaseFile first.
        manager->open();
    }
    return manager.get();
}

void BZSQLiteManager::destroyInstance() {
    instance().reset();
}

// The old instance goes first, so the next getInstance opens the new path. Pointers from earlier
// getInstance calls are invalid afterwards. An empty path selects the default file.
void BZSQLiteManager::useDatabaseFile(const std::string& path) {
    destroyInstance();
    configuredPath() = path;
}

std::string BZSQLiteManager::defaultPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + FILE_NAME;
}

// The table receives *this before the manager is fully built, which works because its constructor
// only stores the reference.
BZSQLiteManager::BZSQLiteManager(std::string path)
    : _path(std::move(path)), _levelScoreTable(std::make_unique<LevelScoreTable>(*this)) {}

BZSQLiteManager::~BZSQLiteManager() {
    close();
}

bool BZSQLiteManager::open() {
    close();
    engine::log("database path:%s", _path.c_str());
    if (!openFile()) return false;
    if (isDamaged()) {
        close();
        if (!moveAside() || !openFile()) return false;
        if (isDamaged()) {
            close();
            return false;
        }
    }
    if (!executeCommand(USE_ROLLBACK_JOURNAL) || !executeCommand(SYNC_FULLY) ||
        !executeCommand(CREATE_SUPPORT_INFO) || !executeCommand(CREATE_INBOX_MESSAGE) ||
        !executeCommand(CREATE_LEVEL_SCORE)) {
        close();
        return false;
    }
    return true;
}

void BZSQLiteManager::close() {
    if (!_db) return;
    sqlite3_close_v2(_db);
    // Clearing the handle makes a second close harmless and puts new statements in their failed
    // state.
    _db = nullptr;
}

bool BZSQLiteManager::openFile() {
    const int code = sqlite3_open_v2(_path.c_str(), &_db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It supplies the error
        // message, so it is logged first and closed afterwards.
        engine::log("BZSQLiteManager: cannot open the database: %s",
                    _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
        close();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    return true;
}

// Not a database, or one whose quick check finds faults. Other failures (a file that cannot be
// read, a journal that cannot be rolled back) are logged by the check and leave the file as it
// is.
bool BZSQLiteManager::isDamaged() {
    Statement check(*this, "PRAGMA quick_check;");
    std::string verdict;
    // A file that is not a database gives no row at all, so the error code has to decide. A lock
    // or read error is not damage, and the file stays in place.
    if (check.step() != SQLITE_ROW) return isDamageCode(check.lastError());
    check.text(verdict);
    // The check answers with a single "ok" row or with rows describing faults, so the first row is
    // enough.
    if (verdict == "ok") return false;
    engine::log("BZSQLiteManager: the quick check finds the database damaged");
    return true;
}

// Must run after close, so that the file is not renamed under an open connection. It returns false
// when the database itself could not be moved, and open then gives up.
bool BZSQLiteManager::moveAside() {
    namespace fs = std::filesystem;
    const std::string stamp = std::to_string(engine::Clocks::wall().nowSeconds());
    std::string aside = _path + ".corrupt-" + stamp;
    std::error_code error;
    // Looks for a name that is free for both the database and its journal, so the pair keeps
    // matching names. With stamp 1000 it tries ".corrupt-1000", then ".corrupt-1000-1", then
    // ".corrupt-1000-2".
    for (int n = 1; fs::exists(aside, error) || fs::exists(aside + "-journal", error); ++n)
        aside = _path + ".corrupt-" + stamp + "-" + std::to_string(n);
    fs::rename(_path, aside, error);
    if (error) {
        engine::log("BZSQLiteManager: cannot move the damaged database aside: %s",
                    error.message().c_str());
        return false;
    }
    // A journal left beside the damaged file belongs to it, not to the fresh one.
    const std::string journal = _path + "-journal";
    if (fs::exists(journal, error)) {
        fs::rename(journal, aside + "-journal", error);
        if (error)
            engine::log("BZSQLiteManager: cannot move the damaged database's journal aside: %s",
                        error.message().c_str());
    }
    engine::log("BZSQLiteManager: the damaged database is kept as %s; a new one is made",
                aside.c_str());
    return true;
}

bool BZSQLiteManager::executeCommand(const char* sql) {
    Statement statement(*this, sql);
    return statement.run();
}

std::string BZSQLiteManager::encrypt(const std::string& plain) {
    std::string data = GameUtils::blowFishEncrypt(plain);
    // An empty result means failure, and the storing methods stop on it, so an earlier row is left
    // as it was.
    if (data.empty()) engine::log("BZSQLiteManager: the record cannot be encrypted; not stored");
    return data;
}

std::string BZSQLiteManager::decrypt(const std::string& stored) {
    return GameUtils::blowFishDecrypt(stored);
}

// Each path returns a record. A user with no row gets the default one, which is also stored; a row
// that cannot be read or decoded gives the default without touching what is stored.
std::unique_ptr<BZSupportGameInfo> BZSQLiteManager::getSuportInfo(const std::string& userId) {
    if (!_db) {
        engine::log("BZSQLiteManager: no database; the lives record is the default one");
        return BZSupportGameInfo::createDefaultInfo();
    }
    Statement select(*this, SELECT_SUPPORT_INFO);
    select.bind(1, userId);
    const int code = select.step();
    // SQLITE_DONE on the first step means the query worked and found nothing; an error must not be
    // taken for a new user.
    if (code == SQLITE_DONE) return initDefaultSupportInfo(userId);
    std::unique_ptr<BZSupportGameInfo> info;
    std::string stored;
    if (code == SQLITE_ROW && select.text(stored))
        info = BZSupportGameInfo::createFromJSON(decrypt(stored));
    if (!info) {
        engine::log("BZSQLiteManager: the stored lives record cannot be read; the default one "
                    "is used");
        return BZSupportGameInfo::createDefaultInfo();
    }
    return info;
}

std::unique_ptr<BZSupportGameInfo> BZSQLiteManager::initDefaultSupportInfo(
    const std::string& userId) {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createDefaultInfo();
    const std::string data = encrypt(info->toJSONString());
    if (!data.empty()) {
        // The caller gets the default record even if it could not be encrypted or inserted.
        Statement insert(*this, INSERT_SUPPORT_INFO);
        insert.bind(1, userId).bind(2, data).run();
    }
    return info;
}

bool BZSQLiteManager::updateSupportInfo(const std::string& userId, const std::string& json) {
    const std::string data = encrypt(json);
    if (data.empty()) return false;
    Statement store(*this, STORE_SUPPORT_INFO);
    return store.bind(1, userId).bind(2, data).run();
}

engine::RefVector<MessageInfo> BZSQLiteManager::getListOfflineMessage(
    const std::string& receiverId) {
    engine::RefVector<MessageInfo> messages;
    Statement select(*this, SELECT_MESSAGES);
    select.bind(1, receiverId);
    std::string stored;
    // The loop ends at the last row or at an error, so after a failure the messages read so far
    // are still returned. An unreadable row is passed over and stays in the table.
    while (select.step() == SQLITE_ROW) {
        MessageInfo* message = nullptr;
        if (select.text(stored)) message = MessageInfo::createFromJSON(decrypt(stored).c_str());
        if (message)
            messages.pushBack(message);
        else
            engine::log("BZSQLiteManager: a stored inbox message cannot be read; skipped");
    }
    return messages;
}

bool BZSQLiteManager::saveMessageInfo(MessageInfo* message) {
    if (!message) return false;
    // The request id is the row's key and the only thing deletion goes by, so a message needs one
    // to be stored.
    if (message->getRequestId().empty()) {
        engine::log("BZSQLiteManager: a message without a request id is not stored");
        return false;
    }
    const std::string data = encrypt(message->toJSONString());
    if (data.empty()) return false;
    // A plain insert: a request id already in the table makes this return false and keeps the
    // first row.
    Statement insert(*this, INSERT_MESSAGE);
    return insert.bind(1, message->getRequestId())
        .bind(2, message->getReceiverId())
        .bind(3, data)
        .run();
}

bool BZSQLiteManager::deleteMessageInfo(MessageInfo* message) {
    if (!message) return false;
    Statement remove(*this, DELETE_MESSAGE);
    // Deleting an id that is not stored also completes, so true means the message is not in the
    // table now.
    return remove.bind(1, message->getRequestId()).run();
}

// Deletes all the messages or none of them, in one transaction. Null entries are skipped, and an
// empty list commits an empty transaction and returns true.
bool BZSQLiteManager::deleteMessageInfos(const std::vector<MessageInfo*>& messages) {
    if (!executeCommand(BEGIN)) return false;
    bool deleted = true;
    for (MessageInfo* message : messages) {
        if (!message) continue;
        // Declared inside the loop so that each statement is finalised before the commit or
        // rollback.
        Statement remove(*this, DELETE_MESSAGE);
        if (!remove.bind(1, message->getRequestId()).run()) {
            deleted = false;
            break;
        }
    }
    if (deleted && executeCommand(COMMIT)) return true;
    // Some errors make SQLite roll back by itself. Autocommit is then on again and a ROLLBACK
    // would fail, so it is sent only while the transaction is still open.
    if (!sqlite3_get_autocommit(_db)) executeCommand(ROLLBACK);
    return false;
}

BZLevelScore* BZSQLiteManager::getCachedLevelScore(const std::string& facebookId, int level) {
    std::optional<std::string> json = _levelScoreTable->getCachedLevelScore(facebookId, level);
    // Null stands both for a cache miss and for stored text that does not parse. Age is not
    // checked here; the record's isExpire tells that.
    return json ? BZLevelScore::createFromJSON(json->c_str()) : nullptr;
}

bool BZSQLiteManager::deleteCachedLevelScore(const std::string& facebookId, int level) {
    Statement remove(*this, DELETE_LEVEL_SCORE);
    return remove.bind(1, facebookId).bind(2, level).run();
}

bool BZSQLiteManager::insertNewCachedLevelScore(BZLevelScore* record) {
    if (!record) return false;
    const std::string data = encrypt(record->toJSONString());
    if (data.empty()) return false;
    // Fails when the friend list's owner already has a row for this level; saveCachedLevelScore
    // handles both cases.
    Statement insert(*this, INSERT_LEVEL_SCORE);
    return insert.bind(1, record->getFacebookId()).bind(2, record->getLevel()).bind(3, data).run();
}

bool BZSQLiteManager::updateCachedLevelScore(BZLevelScore* record) {
    if (!record) return false;
    const std::string data = encrypt(record->toJSONString());
    if (data.empty()) return false;
    Statement update(*this, UPDATE_LEVEL_SCORE);
    // The data is bound first because SET precedes WHERE in the statement. True means the update
    // ran, even if no row matched and nothing was stored.
    return update.bind(1, data).bind(2, record->getFacebookId()).bind(3, record->getLevel()).run();
}

frame::cloud::LevelScoreCache& BZSQLiteManager::levelScoreCache() {
    return *_levelScoreTable;
}

}  // namespace Buzzaria
