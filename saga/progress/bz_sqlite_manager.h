#pragma once
// The saga's local database: the lives record of each player, the inbox messages kept between
// runs and the cache of friends' scores per level. Every record is stored as JSON encrypted
// with the settings' default Blowfish key (Base64 text in the "data" column).
//
// Each change is one transaction in rollback-journal mode with synchronous=FULL, so a kill or
// a failed write leaves the last committed record. A file that is not a database or fails its
// quick check at open is renamed aside ("<path>.corrupt-<seconds>") and a fresh one is made.
// When the database cannot be opened or written, reads give their empty result (the lives
// record its default) and changes report false; each failure is logged with SQLite's message.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref_vector.h"
#include "frame/cloud/friend_scores.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Buzzaria {

class BZLevelScore;
class BZSupportGameInfo;
class MessageInfo;

class BZSQLiteManager {
public:
    static constexpr const char* FILE_NAME = "game.dat";

    // The process-wide database, opened on first use at the path set by useDatabaseFile, by
    // default FILE_NAME in the engine's writable folder.
    static BZSQLiteManager* getInstance();
    static void destroyInstance();
    // Closes the process-wide database; the next getInstance() opens `path` (empty: the
    // default).
    static void useDatabaseFile(const std::string& path);
    static std::string defaultPath();

    // Does not open; open() does.
    explicit BZSQLiteManager(std::string path);
    ~BZSQLiteManager();
    BZSQLiteManager(const BZSQLiteManager&) = delete;
    BZSQLiteManager& operator=(const BZSQLiteManager&) = delete;

    // Opens (or creates) the file and its tables; true on success. A broken file is renamed
    // aside first.
    bool open();
    void close();
    bool isOpen() const { return _db != nullptr; }
    const std::string& getPath() const { return _path; }

    // The stored lives record of the user; with no row (or one that does not decrypt or parse,
    // logged) the default record, stored when there was no row. Never null.
    std::unique_ptr<BZSupportGameInfo> getSuportInfo(const std::string& userId);
    // Stores the default record for the user (when there is no row yet) and returns it.
    std::unique_ptr<BZSupportGameInfo> initDefaultSupportInfo(const std::string& userId);
    // Stores `json` for the user, with or without a row; false when it did not reach the disk.
    bool updateSupportInfo(const std::string& userId, const std::string& json);

    // The stored messages addressed to `receiverId`, in row order; rows that give no message
    // are skipped.
    engine::RefVector<MessageInfo> getListOfflineMessage(const std::string& receiverId);
    // False (the stored row unchanged) for a request id already stored, an empty request id or
    // a failed write.
    bool saveMessageInfo(MessageInfo* message);
    bool deleteMessageInfo(MessageInfo* message);
    // Deletes every message of the list in one transaction.
    bool deleteMessageInfos(const std::vector<MessageInfo*>& messages);

    // Autoreleased, or null when there is no usable row.
    BZLevelScore* getCachedLevelScore(const std::string& facebookId, int level);
    bool deleteCachedLevelScore(const std::string& facebookId, int level);
    // False (the stored row unchanged) when the row exists.
    bool insertNewCachedLevelScore(BZLevelScore* record);
    bool updateCachedLevelScore(BZLevelScore* record);

    // The level-score cache of the frame's friends' scores requests over this levelScore table.
    frame::cloud::LevelScoreCache& levelScoreCache();
    // The same over the process-wide database (opened on first use), whichever file it has:
    // the one to install with frame::cloud::setLevelScoreCache. Lives for the whole process.
    static frame::cloud::LevelScoreCache& sharedLevelScoreCache();

private:
    class Statement;
    class LevelScoreTable;

    // Runs one of the constant statements; false (logged) when it fails.
    bool executeCommand(const char* sql);
    bool openFile();
    bool isDamaged();
    bool moveAside();
    std::string encrypt(const std::string& plain);
    std::string decrypt(const std::string& stored);
    bool deleteByRequestIds(const std::vector<std::string>& requestIds);

    std::string _path;
    sqlite3* _db = nullptr;
    std::unique_ptr<LevelScoreTable> _levelScoreTable;
};

}  // namespace Buzzaria
