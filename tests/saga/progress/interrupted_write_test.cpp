// A lives update whose n-th write or sync fails, for every n the update makes, once or from
// then on: the record reads whole afterwards (the old one, or the new one when the update
// reported success) after reopening, and in the same connection unless the disk keeps failing;
// the failure is logged.
#include <gtest/gtest.h>

#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/bz_support_game_info.h"
#include "saga/social/message_info.h"
#include "tests/saga/progress/failing_vfs.h"
#include "tests/saga/progress/progress_support.h"

namespace Buzzaria {
namespace {

using progresstest::DatabaseFixture;
using progresstest::FailingVfs;
using progresstest::NOW;
using progresstest::RawDatabase;

std::string record(int live, int booster) {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createDefaultInfo();
    for (int i = live; i < 5; ++i) info->consumeAnEnergy(NOW);
    for (int type = 0; type < BZSupportGameInfo::SUPPORT_COUNT; ++type)
        info->setBoosterEnergy(type, booster + type);
    return info->toJSONString();
}

const std::string OLD = record(2, 100);
const std::string NEW = record(4, 200);

class InterruptedWrite : public DatabaseFixture {
protected:
    void SetUp() override {
        BZSQLiteManager db(databasePath());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.updateSupportInfo("u1", OLD));
    }
    std::string readBack() {
        BZSQLiteManager db(databasePath());
        EXPECT_TRUE(db.open());
        return db.getSuportInfo("u1")->toJSONString();
    }
    // One update with the n-th operation failing; false when the update made fewer.
    bool updateFailing(FailingVfs::Operation operation, int n, FailingVfs::Mode mode) {
        storagetest::CapturedLog log;
        bool failed = false;
        {
            FailingVfs vfs;
            BZSQLiteManager db(databasePath());
            EXPECT_TRUE(db.open());
            vfs.failAt(operation, n, mode);
            const bool stored = db.updateSupportInfo("u1", NEW);
            failed = vfs.failures() > 0;
            if (!failed) return false;
            const std::string sameConnection = db.getSuportInfo("u1")->toJSONString();
            // A disk that keeps failing may leave the connection unable to read at all: that
            // read fails logged and gives the default, and nothing is stored by it.
            const char* failedRead =
                "step of \"SELECT data FROM supportInfo WHERE userId = ?\" failed";
            const bool unreadable =
                mode == FailingVfs::Mode::FromThenOn && log.count(failedRead) == 1 &&
                sameConnection == BZSupportGameInfo::createDefaultInfo()->toJSONString();
            EXPECT_TRUE(sameConnection == OLD || sameConnection == NEW || unreadable)
                << sameConnection;
            if (stored) {
                EXPECT_EQ(sameConnection, NEW);
            } else {
                EXPECT_GE(log.count("disk I/O error"), 1u);
            }
        }
        const std::string reopened = readBack();
        EXPECT_TRUE(reopened == OLD || reopened == NEW) << reopened;
        return true;
    }
};

TEST_F(InterruptedWrite, EveryFailedWriteOrSyncOfAnUpdateLeavesAWholeRecord) {
    int counted = 0;
    {
        FailingVfs vfs;
        BZSQLiteManager db(databasePath());
        ASSERT_TRUE(db.open());
        vfs.failAt(FailingVfs::Operation::Write, 0);
        ASSERT_TRUE(db.updateSupportInfo("u1", OLD));
        counted = vfs.writes() + vfs.syncs();
        // A rollback journal synced before and after the database pages.
        EXPECT_GE(vfs.writes(), 3);
        EXPECT_GE(vfs.syncs(), 2);
    }
    int runs = 0;
    for (FailingVfs::Mode mode : {FailingVfs::Mode::Once, FailingVfs::Mode::FromThenOn}) {
        for (FailingVfs::Operation operation :
             {FailingVfs::Operation::Write, FailingVfs::Operation::Sync}) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE(::testing::Message()
                             << (operation == FailingVfs::Operation::Write ? "write " : "sync ")
                             << n << (mode == FailingVfs::Mode::Once ? " once" : " onwards"));
                {
                    BZSQLiteManager db(databasePath());
                    ASSERT_TRUE(db.open());
                    ASSERT_TRUE(db.updateSupportInfo("u1", OLD));
                }
                if (!updateFailing(operation, n, mode)) break;
                ++runs;
                if (HasFatalFailure()) return;
            }
        }
    }
    EXPECT_EQ(runs, 2 * counted);
}

TEST_F(InterruptedWrite, AcceptAllDeletesEveryMessageOrNone) {
    {
        BZSQLiteManager db(databasePath());
        ASSERT_TRUE(db.open());
        for (const char* id : {"r1", "r2", "r3"}) {
            MessageInfo* message = MessageInfo::create(id, "f", "Ann", 1);
            message->setReceiverId("me");
            ASSERT_TRUE(db.saveMessageInfo(message));
        }
    }
    int failingRuns = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        bool failed = false;
        {
            FailingVfs vfs;
            BZSQLiteManager db(databasePath());
            ASSERT_TRUE(db.open());
            engine::RefVector<MessageInfo> inbox = db.getListOfflineMessage("me");
            ASSERT_EQ(inbox.size(), 3u);
            vfs.failAt(FailingVfs::Operation::Write, n, FailingVfs::Mode::FromThenOn);
            const bool deleted =
                db.deleteMessageInfos({inbox.at(0), inbox.at(1), inbox.at(2)});
            failed = vfs.failures() > 0;
            EXPECT_EQ(deleted, !failed);
        }
        const int left = RawDatabase(databasePath()).count("inboxMessage");
        if (!failed) {
            EXPECT_EQ(left, 0);
            break;
        }
        ++failingRuns;
        EXPECT_EQ(left, 3);
    }
    EXPECT_GE(failingRuns, 2);
}

}  // namespace
}  // namespace Buzzaria
