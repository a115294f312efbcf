// The database file damaged in the ways a device damages it, then opened: no crash, a usable
// lives record (the default where the stored one cannot be read), and the damaged file kept,
// renamed aside when it is no database any more.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "frame/ui/game_utils.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/bz_support_game_info.h"
#include "tests/saga/progress/progress_support.h"

namespace Buzzaria {
namespace {

namespace fs = std::filesystem;
using progresstest::DatabaseFixture;
using progresstest::NOW;
using progresstest::RawDatabase;

std::string storedRecord() {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createDefaultInfo();
    info->consumeAnEnergy(NOW);
    info->consumeAnEnergy(NOW);
    info->setBoosterEnergy(3, 300);
    return info->toJSONString();
}

std::string defaultRecord() {
    return BZSupportGameInfo::createDefaultInfo()->toJSONString();
}

std::string readBytes(const std::string& path) {
    return platform_test::readFile(path);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

enum class Outcome {
    StoredRecord,    // the damage missed the record
    DefaultInPlace,  // the row is unreadable; the file stays where it is
    DefaultAside,    // the file is no database: kept as game.dat.corrupt-<seconds>, a new one made
};

struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
    Outcome outcome;
};

void randomBytes(const std::string& path) {
    std::mt19937 random(26);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    writeBytes(path, bytes);
}

void truncated(const std::string& path) {
    fs::resize_file(path, 4096 + 100);
}

// The first byte of page 2, the lives table's page: its page type.
void flippedPageByte(const std::string& path) {
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 4096u);
    bytes[4096] = static_cast<char>(bytes[4096] ^ 0x5a);
    writeBytes(path, bytes);
}

void changedBase64Character(const std::string& path) {
    RawDatabase raw(path);
    std::string data = raw.text("SELECT data FROM supportInfo").value_or("");
    ASSERT_FALSE(data.empty());
    data[0] = data[0] == 'A' ? 'B' : 'A';
    raw.run("UPDATE supportInfo SET data = '" + data + "'");
}

void nullData(const std::string& path) {
    RawDatabase(path).run("UPDATE supportInfo SET data = NULL");
}

void emptyFile(const std::string& path) {
    writeBytes(path, "");
}

const DamageCase DAMAGE_CASES[] = {
    {"random bytes", randomBytes, Outcome::DefaultAside},
    {"truncated file", truncated, Outcome::DefaultAside},
    {"flipped page byte", flippedPageByte, Outcome::DefaultAside},
    {"one changed Base64 character", changedBase64Character, Outcome::DefaultInPlace},
    {"null data", nullData, Outcome::DefaultInPlace},
    // SQLite takes an empty file for a new database.
    {"empty file", emptyFile, Outcome::DefaultInPlace},
};

class DamagedDatabase : public DatabaseFixture {
protected:
    void storeRecord() {
        BZSQLiteManager db(databasePath());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.updateSupportInfo("u1", storedRecord()));
        // Friends' scores after it, so that the file has pages beyond the lives table's.
        for (int level = 1; level <= 40; ++level)
            db.levelScoreCache().saveCachedLevelScore("me", level, std::string(200, 'x'));
    }
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("game.dat.corrupt-", 0) == 0) names.push_back(name);
        }
        return names;
    }
};

TEST_F(DamagedDatabase, EveryDamageGivesAUsableRecordAndKeepsTheDamagedFile) {
    for (const DamageCase& c : DAMAGE_CASES) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_folder.path());
        fs::create_directories(_folder.path());
        storeRecord();
        c.damage(databasePath());
        if (HasFatalFailure()) return;
        const std::string damaged = readBytes(databasePath());

        storagetest::CapturedLog log;
        BZSQLiteManager db(databasePath());
        EXPECT_TRUE(db.open());
        std::unique_ptr<BZSupportGameInfo> info = db.getSuportInfo("u1");
        ASSERT_TRUE(info);
        switch (c.outcome) {
            case Outcome::StoredRecord: EXPECT_EQ(info->toJSONString(), storedRecord()); break;
            case Outcome::DefaultInPlace:
                EXPECT_EQ(info->toJSONString(), defaultRecord());
                EXPECT_EQ(asideFiles(), std::vector<std::string>{});
                break;
            case Outcome::DefaultAside: {
                EXPECT_EQ(info->toJSONString(), defaultRecord());
                const std::string aside = "game.dat.corrupt-" + std::to_string(NOW);
                EXPECT_EQ(asideFiles(), std::vector<std::string>{aside});
                EXPECT_EQ(readBytes(_folder.at(aside)), damaged) << "kept as it was";
                EXPECT_EQ(log.count("kept as " + _folder.at(aside)), 1u);
                break;
            }
        }
        // Usable: the next change is stored and read back.
        ASSERT_TRUE(db.updateSupportInfo("u1", storedRecord()));
        db.close();
        BZSQLiteManager again(databasePath());
        ASSERT_TRUE(again.open());
        EXPECT_EQ(again.getSuportInfo("u1")->toJSONString(), storedRecord());
    }
}

TEST_F(DamagedDatabase, ASecondDamagedFileInTheSameSecondIsKeptBesideTheFirst) {
    for (int round = 0; round < 2; ++round) {
        randomBytes(databasePath());
        BZSQLiteManager db(databasePath());
        EXPECT_TRUE(db.open());
    }
    std::vector<std::string> aside = asideFiles();
    std::sort(aside.begin(), aside.end());
    const std::string first = "game.dat.corrupt-" + std::to_string(NOW);
    EXPECT_EQ(aside, (std::vector<std::string>{first, first + "-1"}));
}

// In a folder the game may not write: the stored record still reads, a change fails logged and
// the file stays as it was. Root writes anywhere, so the check runs as nobody when the tests
// run as root.
void checkReadOnlyFolder(const std::string& folder, const std::string& path,
                         const std::string& before) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::fprintf(stderr, "cannot become nobody\n");
        std::_Exit(3);
    }
    storagetest::CapturedLog log;
    bool good = true;
    {
        BZSQLiteManager db(path);
        db.open();
        good &= db.getSuportInfo("u1")->toJSONString() == storedRecord();
        good &= !db.updateSupportInfo("u1", defaultRecord());
        good &= db.getSuportInfo("u1")->toJSONString() == storedRecord();
        good &= log.count("failed: ") >= 1;
        // A first start in such a folder: no database, the default record.
        BZSQLiteManager fresh(folder + "/other.dat");
        good &= !fresh.open();
        good &= fresh.getSuportInfo("u1")->toJSONString() == defaultRecord();
    }
    good &= readBytes(path) == before;
    std::fprintf(stderr, good ? "read-only folder: as expected\n" : "read-only folder: wrong\n");
    std::_Exit(good ? 0 : 1);
}

TEST_F(DamagedDatabase, AReadOnlyFolderReadsTheRecordAndRefusesChanges) {
    storeRecord();
    const std::string before = readBytes(databasePath());
    ::chmod(databasePath().c_str(), 0444);
    ::chmod(_folder.path().c_str(), 0555);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkReadOnlyFolder(_folder.path(), databasePath(), before),
                ::testing::ExitedWithCode(0), "read-only folder: as expected");
    ::chmod(_folder.path().c_str(), 0755);
    EXPECT_EQ(readBytes(databasePath()), before);
}

}  // namespace
}  // namespace Buzzaria
