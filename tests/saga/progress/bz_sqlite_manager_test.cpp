// The saga database on a real file: its tables, the lives records, the inbox messages and the
// level-score cache, and what each operation does when a row or the file is unusable.
#include "saga/progress/bz_sqlite_manager.h"

#include <gtest/gtest.h>

#include "frame/cloud/friend_scores.h"
#include "engine/platform/file_utils.h"
#include "frame/ui/game_utils.h"
#include "saga/progress/bz_level_score.h"
#include "saga/progress/bz_support_game_info.h"
#include "saga/social/message_info.h"
#include "tests/saga/progress/progress_support.h"

namespace Buzzaria {
namespace {

using progresstest::DatabaseFixture;
using progresstest::NOW;
using progresstest::RawDatabase;

// Spends 5 - live lives from a full default record: for live = 3 the loop runs with i = 3 and 4.
// At live = 5 nothing is spent and no countdown starts. Booster 0 takes firstBooster, a mark by
// which a test can tell one stored record from another.
std::string livesRecord(int live, int firstBooster) {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createDefaultInfo();
    for (int i = live; i < 5; ++i) info->consumeAnEnergy(NOW);
    info->setBoosterEnergy(0, firstBooster);
    return info->toJSONString();
}

class BZSQLiteManagerTest : public DatabaseFixture {
protected:
    // EXPECT is used because ASSERT returns without a value, which a function with a result cannot
    // do. The caller owns the manager; dropping the result destroys it at the end of the
    // statement.
    std::unique_ptr<BZSQLiteManager> openDatabase() {
        auto manager = std::make_unique<BZSQLiteManager>(databasePath());
        EXPECT_TRUE(manager->open());
        return manager;
    }
    // Reads the row over a connection of its own and decrypts it, so the check does not depend on
    // the manager's own reading. The userId is pasted into the SQL unescaped and must hold no
    // quote.
    std::string storedLives(const std::string& userId) {
        RawDatabase raw(databasePath());
        std::optional<std::string> data =
            raw.text("SELECT data FROM supportInfo WHERE userId = '" + userId + "'");
        return data ? GameUtils::blowFishDecrypt(*data) : "<no row>";
    }
};

TEST_F(BZSQLiteManagerTest, MakesTheThreeTablesWithTheirStatements) {
    openDatabase();
    RawDatabase raw(databasePath());
    // Ordering by rowid lists the tables as they were created. The type filter leaves out the
    // indexes SQLite makes by itself for the primary keys. Any change to a statement's text, even
    // in spacing, fails here.
    EXPECT_EQ(raw.text("SELECT group_concat(sql, '|') FROM (SELECT sql FROM sqlite_master "
                       "WHERE type = 'table' ORDER BY rowid)"),
              "CREATE TABLE supportInfo(userId TEXT PRIMARY KEY, data TEXT)|"
              "CREATE TABLE inboxMessage(requestId TEXT PRIMARY KEY, receiverId TEXT, data TEXT)|"
              "CREATE TABLE levelScore(facebookId TEXT, level INTEGER, data TEXT, "
              "PRIMARY KEY (facebookId, level))");
    // WAL mode is stored in the file, so if the manager had switched to it this second connection
    // would report it.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "delete");
}

TEST_F(BZSQLiteManagerTest, FirstLoadStoresTheDefaultRowAndTheSecondReadsItBack) {
    // Capturing starts before the open because the path is logged during it.
    storagetest::CapturedLog log;
    {
        auto db = openDatabase();
        std::unique_ptr<BZSupportGameInfo> first = db->getSuportInfo("u1");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->toJSONString(), BZSupportGameInfo::createDefaultInfo()->toJSONString());
    }
    EXPECT_EQ(log.count("database path:" + databasePath()), 1u);
    {
        RawDatabase raw(databasePath());
        EXPECT_EQ(raw.count("supportInfo"), 1);
        std::string data = raw.text("SELECT data FROM supportInfo").value_or("");
        // The plain JSON has a "live" key, so finding that word would mean the record was stored
        // as readable text.
        EXPECT_EQ(data.find("live"), std::string::npos) << "the row is encrypted";
    }
    // Nothing but a load has happened so far, so the load itself must have written this row.
    EXPECT_EQ(storedLives("u1"), BZSupportGameInfo::createDefaultInfo()->toJSONString());

    // A new manager on the same file has to get the record from disk, not from anything the first
    // one held.
    auto db = openDatabase();
    ASSERT_TRUE(db->updateSupportInfo("u1", livesRecord(3, 40)));
    std::unique_ptr<BZSupportGameInfo> second = db->getSuportInfo("u1");
    EXPECT_EQ(second->toJSONString(), livesRecord(3, 40));
    // The update replaced the default row; a second row for u1 would make this 2.
    EXPECT_EQ(RawDatabase(databasePath()).count("supportInfo"), 1);
}

TEST_F(BZSQLiteManagerTest, UpdatesKeepTheLastAndNeedNoRow) {
    auto db = openDatabase();
    // No load came before this, so the update has to create the row itself.
    ASSERT_TRUE(db->updateSupportInfo("new", livesRecord(2, 7)));
    EXPECT_EQ(storedLives("new"), livesRecord(2, 7));
    ASSERT_TRUE(db->updateSupportInfo("u1", livesRecord(4, 1)));
    ASSERT_TRUE(db->updateSupportInfo("u1", livesRecord(1, 2)));
    EXPECT_EQ(storedLives("u1"), livesRecord(1, 2));
    EXPECT_EQ(db->getSuportInfo("u1")->toJSONString(), livesRecord(1, 2));
    // One row for "new" and one for "u1", although three updates were made.
    EXPECT_EQ(RawDatabase(databasePath()).count("supportInfo"), 2);
}

TEST_F(BZSQLiteManagerTest, AFileOfTheEarlierFormReadsAndTakesUpdates) {
    {
        // The file holds just the lives table, so opening must accept a table that already exists
        // and leave its rows alone. The stored list has two entries where a full one has seven.
        RawDatabase raw(databasePath());
        raw.run("CREATE TABLE supportInfo(userId TEXT PRIMARY KEY, data TEXT);");
        raw.run("INSERT INTO supportInfo(userId, data) VALUES('u1', '" +
                GameUtils::blowFishEncrypt(
                    R"({"live": 2, "lostLiveTime": 1700000300, "listSupport": [0, 5]})") +
                "')");
    }
    auto db = openDatabase();
    std::unique_ptr<BZSupportGameInfo> info = db->getSuportInfo("u1");
    EXPECT_EQ(info->getLive(), 2);
    // 1700000300 is NOW + 300, and it is kept because the record is below five lives and the time
    // is less than 900 seconds ahead.
    EXPECT_EQ(info->getLostLiveTime(), NOW + 300);
    EXPECT_EQ(info->getBoosterEnergy(1), 5);
    ASSERT_TRUE(db->updateSupportInfo("u1", livesRecord(5, 9)));
    EXPECT_EQ(db->getSuportInfo("u1")->toJSONString(), livesRecord(5, 9));
}

// insertedData is pasted into the statement as it stands, so text brings its own quotes and NULL
// can go without them.
struct BadRowCase {
    const char* name;
    std::string insertedData;  // SQL value
};

TEST_F(BZSQLiteManagerTest, AnUnreadableRowReadsAsTheDefaultLoggedAndStaysUntilTheNextChange) {
    // The rows fail at different points of reading: no text, no Base64, a wrong key, text that is
    // not JSON, and JSON that is not an object. The record under the other key is valid in itself,
    // so reading 2 lives from it would show that the key was ignored.
    const BadRowCase cases[] = {
        {"null data", "NULL"},
        {"not Base64", "'%%% not base64 %%%'"},
        {"another key",
         "'" + GameUtils::blowFishEncrypt(livesRecord(2, 1), "another key 0123") + "'"},
        {"not JSON", "'" + GameUtils::blowFishEncrypt("live: 2") + "'"},
        {"not an object", "'" + GameUtils::blowFishEncrypt("[2, 0]") + "'"},
    };
    auto db = openDatabase();
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is changed behind the open manager, whose next load must see it. OR REPLACE is
        // needed because each case after the first finds the row left by the one before.
        RawDatabase(databasePath())
            .run("INSERT OR REPLACE INTO supportInfo(userId, data) VALUES('u1', " +
                 c.insertedData + ")");
        // A log for each case, opened after the row is planted, keeps the expected count at 1.
        storagetest::CapturedLog log;
        std::unique_ptr<BZSupportGameInfo> info = db->getSuportInfo("u1");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->toJSONString(), BZSupportGameInfo::createDefaultInfo()->toJSONString());
        EXPECT_EQ(log.count("cannot be read"), 1u);
        EXPECT_EQ(RawDatabase(databasePath()).count("supportInfo"), 1);
        // An unreadable row must not block later changes: this update overwrites it, and the next
        // load reads the new record.
        ASSERT_TRUE(db->updateSupportInfo("u1", livesRecord(3, 3)));
        EXPECT_EQ(db->getSuportInfo("u1")->toJSONString(), livesRecord(3, 3));
    }
}

TEST_F(BZSQLiteManagerTest, WithoutADatabaseEveryOperationGivesItsEmptyResultLogged) {
    storagetest::CapturedLog log;
    // A folder stands where the file should be, so SQLite cannot open the path.
    BZSQLiteManager db(_folder.makeFolder("game.dat"));
    EXPECT_FALSE(db.open());
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(log.count("cannot open the database: unable to open database file"), 1u);
    // Callers get a usable lives record even with no database; the other operations report false,
    // null or an empty list.
    EXPECT_EQ(db.getSuportInfo("u1")->toJSONString(),
              BZSupportGameInfo::createDefaultInfo()->toJSONString());
    EXPECT_FALSE(db.updateSupportInfo("u1", livesRecord(2, 2)));
    EXPECT_FALSE(db.saveMessageInfo(MessageInfo::create("r1", "f1", "Ann", 1)));
    EXPECT_EQ(db.getListOfflineMessage("").size(), 0u);
    EXPECT_EQ(db.getCachedLevelScore("me", 1), nullptr);
    EXPECT_FALSE(db.deleteMessageInfos({MessageInfo::create("r1", "f1", "Ann", 1)}));
}

TEST_F(BZSQLiteManagerTest, ATableStatementThatFailsFailsTheOpenWithSQLitesMessage) {
    {
        // Tables and indexes share one set of names in SQLite, so an index called inboxMessage
        // makes creating that table fail. The lives table comes earlier in the order and is made
        // before the failure.
        RawDatabase raw(databasePath());
        raw.run("CREATE TABLE other(a TEXT)");
        raw.run("CREATE INDEX inboxMessage ON other(a)");
    }
    storagetest::CapturedLog log;
    BZSQLiteManager db(databasePath());
    EXPECT_FALSE(db.open());
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(log.count("there is already an index named inboxMessage"), 1u);
    EXPECT_EQ(db.getSuportInfo("u1")->toJSONString(),
              BZSupportGameInfo::createDefaultInfo()->toJSONString());
    // Zero rows also shows that the default record handed out above was not stored.
    EXPECT_EQ(RawDatabase(databasePath()).count("supportInfo"), 0) << "made before the failure";
}

// The sender id is derived from the request id, "from-r2" for "r2", so a test can tell which
// message a row holds. The result is owned by the pool; callers do not delete it.
MessageInfo* message(const char* requestId, const char* receiverId, int type) {
    MessageInfo* made =
        MessageInfo::create(requestId, std::string("from-") + requestId, "Ann", type);
    made->setReceiverId(receiverId);
    return made;
}

// Keeps the order of the list, so comparing the result checks order as well as content.
std::vector<std::string> requestIds(const engine::RefVector<MessageInfo>& messages) {
    std::vector<std::string> ids;
    for (MessageInfo* m : messages) ids.push_back(m->getRequestId());
    return ids;
}

TEST_F(BZSQLiteManagerTest, MessagesAreKeptPerReceiverInOrderAndADuplicateLeavesItsRow) {
    auto db = openDatabase();
    // r2 is saved before r1 so that the order of saving differs from the order of the ids; a list
    // sorted by id would fail below.
    ASSERT_TRUE(db->saveMessageInfo(message("r2", "me", 1)));
    ASSERT_TRUE(db->saveMessageInfo(message("r1", "me", 2)));
    ASSERT_TRUE(db->saveMessageInfo(message("r3", "other", 2)));
    storagetest::CapturedLog log;
    // The duplicate has type 2 where the stored row has type 1, which is how the later check knows
    // the row was not overwritten.
    EXPECT_FALSE(db->saveMessageInfo(message("r2", "me", 2)));
    EXPECT_EQ(log.count("UNIQUE constraint failed: inboxMessage.requestId"), 1u);
    EXPECT_FALSE(db->saveMessageInfo(message("", "me", 1)));
    EXPECT_EQ(log.count("without a request id"), 1u);

    engine::RefVector<MessageInfo> mine = db->getListOfflineMessage("me");
    EXPECT_EQ(requestIds(mine), (std::vector<std::string>{"r2", "r1"}));
    EXPECT_EQ(mine.at(0)->getMessageType(), 1) << "the first row stays";
    EXPECT_EQ(mine.at(0)->getSenderId(), "from-r2");
    EXPECT_EQ(mine.at(0)->referenceCount(), 2u) << "retained by the list and the pool";

    ASSERT_TRUE(db->deleteMessageInfo(mine.at(0)));
    EXPECT_EQ(requestIds(db->getListOfflineMessage("me")), std::vector<std::string>{"r1"});
    // The list was read before r1's neighbour was deleted and still holds both messages, so index
    // 1 is r1. The r3 message is built anew, so a row is found by its id and not by the object
    // that was saved. The null entry is passed over without failing the call.
    ASSERT_TRUE(db->deleteMessageInfos({mine.at(1), message("r3", "other", 2), nullptr}));
    EXPECT_EQ(RawDatabase(databasePath()).count("inboxMessage"), 0);
}

TEST_F(BZSQLiteManagerTest, UnreadableStoredMessagesAreSkipped) {
    auto db = openDatabase();
    ASSERT_TRUE(db->saveMessageInfo(message("r1", "me", 1)));
    {
        RawDatabase raw(databasePath());
        // The three rows hold no data, data that was never encrypted, and a proper record with an
        // empty requestId. In the last one the column says r8, so the id inside the record is what
        // counts. Each is logged once, hence 3.
        raw.run("INSERT INTO inboxMessage VALUES('r0', 'me', NULL)");
        raw.run("INSERT INTO inboxMessage VALUES('r9', 'me', 'garbage')");
        raw.run("INSERT INTO inboxMessage VALUES('r8', 'me', '" +
                GameUtils::blowFishEncrypt(R"({"requestId": "", "messageType": 1})") + "')");
    }
    storagetest::CapturedLog log;
    EXPECT_EQ(requestIds(db->getListOfflineMessage("me")), std::vector<std::string>{"r1"});
    EXPECT_EQ(log.count("cannot be read; skipped"), 3u);
}

// Builds a record with one friend whose score serves as a mark: reading 150 or 200 back tells
// which row was found. The creation time is NOW, so the record is fresh on the fixture's clock.
BZLevelScore* levelScore(const char* facebookId, int level, int score) {
    frame::cloud::FriendLevelScores record;
    record.facebookId = facebookId;
    record.level = level;
    record.scores.push_back({"f1", "Ann", score});
    record.createDate = NOW;
    return BZLevelScore::create(record);
}

TEST_F(BZSQLiteManagerTest, LevelScoresAreKeyedByFacebookIdAndLevelAnEmptyIdIncluded) {
    auto db = openDatabase();
    EXPECT_EQ(db->getCachedLevelScore("", 4), nullptr);
    // The three rows differ from one another in just the id or just the level, so a lookup that
    // ignored half of the key would return the wrong score.
    ASSERT_TRUE(db->insertNewCachedLevelScore(levelScore("", 4, 100)));
    ASSERT_TRUE(db->insertNewCachedLevelScore(levelScore("me", 4, 200)));
    ASSERT_TRUE(db->insertNewCachedLevelScore(levelScore("", 5, 300)));
    // An insert does not replace: the key is taken, the call fails and the score stays 100.
    // Changing a stored record is the job of updateCachedLevelScore.
    EXPECT_FALSE(db->insertNewCachedLevelScore(levelScore("", 4, 999)));
    ASSERT_TRUE(db->getCachedLevelScore("", 4));
    EXPECT_EQ(db->getCachedLevelScore("", 4)->getListScores().at(0).getScore(), 100);

    ASSERT_TRUE(db->updateCachedLevelScore(levelScore("", 4, 150)));
    EXPECT_EQ(db->getCachedLevelScore("", 4)->getListScores().at(0).getScore(), 150);
    EXPECT_EQ(db->getCachedLevelScore("me", 4)->getListScores().at(0).getScore(), 200);
    EXPECT_EQ(db->getCachedLevelScore("", 5)->getListScores().at(0).getScore(), 300);
    ASSERT_TRUE(db->deleteCachedLevelScore("", 4));
    EXPECT_EQ(db->getCachedLevelScore("", 4), nullptr);
    // Three rows were inserted and one deleted; the refused insert added none.
    EXPECT_EQ(RawDatabase(databasePath()).count("levelScore"), 2);
}

TEST_F(BZSQLiteManagerTest, TheFramesFriendScoreRequestsUseTheTableAsTheirCache) {
    auto db = openDatabase();
    const char* reply = R"({"facebookId": "me", "level": 7,
                            "scores": [{"facebookId": "f1", "userName": "Ann", "score": 50}]})";
    // The reply has no createDate, so the stored record is dated by the clock, as the check on
    // getCreateDate shows. One friend in the reply gives one payload.
    std::vector<std::string> payloads =
        frame::cloud::receiveFriendScoresForLevel(reply, db->levelScoreCache());
    ASSERT_EQ(payloads.size(), 1u);
    ASSERT_TRUE(db->getCachedLevelScore("me", 7));
    EXPECT_EQ(db->getCachedLevelScore("me", 7)->getCreateDate(), static_cast<std::uint64_t>(NOW));
    frame::cloud::receiveFriendScoresForLevel(reply, db->levelScoreCache());
    EXPECT_EQ(RawDatabase(databasePath()).count("levelScore"), 1) << "the second is an update";

    // While the stored record is fresh, the plan announces the same payloads from the table and
    // asks for no request.
    frame::cloud::FriendScoresForLevelPlan fresh =
        frame::cloud::planFriendScoresForLevel("", "me", 7, db->levelScoreCache());
    EXPECT_EQ(fresh.announcements, payloads);
    EXPECT_FALSE(fresh.sendRequest);
    // At exactly 1800 seconds the record counts as expired, and the same plan now wants a request.
    _time.clock().setWallSeconds(NOW + 1800);
    EXPECT_TRUE(frame::cloud::planFriendScoresForLevel("", "me", 7, db->levelScoreCache())
                    .sendRequest);
}

TEST_F(BZSQLiteManagerTest, TheProcessWideDatabaseOpensTheConfiguredFile) {
    BZSQLiteManager::useDatabaseFile(databasePath());
    BZSQLiteManager* db = BZSQLiteManager::getInstance();
    EXPECT_EQ(db, BZSQLiteManager::getInstance());
    EXPECT_EQ(db->getPath(), databasePath());
    EXPECT_TRUE(db->isOpen());
    // Written before the file is switched twice; the last check on u1 finds it in the first file.
    EXPECT_TRUE(db->updateSupportInfo("u1", livesRecord(4, 0)));
    BZSQLiteManager::sharedLevelScoreCache().saveCachedLevelScore("me", 2, R"({"level": 2})");

    // The shared cache follows the process-wide database to another file.
    const std::string second = _folder.at("second.dat");
    BZSQLiteManager::useDatabaseFile(second);
    // The second file has no such row; a result here would mean the cache still used the first
    // file.
    EXPECT_FALSE(BZSQLiteManager::sharedLevelScoreCache().getCachedLevelScore("me", 2));
    EXPECT_EQ(BZSQLiteManager::getInstance()->getPath(), second);
    BZSQLiteManager::useDatabaseFile(databasePath());
    // The text comes back exactly as it was saved, without being rebuilt as a full record.
    EXPECT_EQ(BZSQLiteManager::sharedLevelScoreCache().getCachedLevelScore("me", 2),
              R"({"level": 2})");
    BZSQLiteManager::useDatabaseFile("");
    EXPECT_EQ(storedLives("u1"), livesRecord(4, 0));
    EXPECT_EQ(BZSQLiteManager::defaultPath(),
              engine::FileUtils::getInstance()->getWritablePath() + "game.dat");
}

}  // namespace
}  // namespace Buzzaria
