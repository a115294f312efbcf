// A program storing lives records one after another, killed (SIGKILL) at random moments: on
// reopening, the record reads whole and is the last one it reported committed, or the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>

#include "saga/progress/bz_sqlite_manager.h"
#include "tests/host/desktop/process_runner.h"
#include "tests/saga/progress/lives_writer/counted_record.h"
#include "tests/saga/progress/progress_support.h"

namespace Buzzaria {
namespace {

using progresstest::countedRecord;
using progresstest::countOf;
using progresstest::KILL_TEST_USER;

// The last whole line's count; `fallback` when no line is whole.
int lastReported(const std::string& out, int fallback) {
    std::istringstream lines(out.substr(0, out.rfind('\n') + 1));
    int last = fallback;
    for (std::string line; std::getline(lines, line);) last = std::stoi(line);
    return last;
}

TEST(KilledLivesWriter, TheRecordIsTheLastReportedCommitOrTheNext) {
    storagetest::InstalledSettings settings;
    platform_test::TempDir folder;
    const std::string path = folder.at("game.dat");
    {
        BZSQLiteManager db(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.updateSupportInfo(KILL_TEST_USER, countedRecord(0)));
    }
    const unsigned seed = std::random_device()();
    std::printf("KilledLivesWriter: seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Odd kills come at any moment of the first 100 ms (opening included), even ones within
    // 20 ms of the first commit.
    std::uniform_int_distribution<int> fromStart(0, 100);
    std::uniform_int_distribution<int> fromFirstCommit(0, 20);

    int stored = 0;
    int runsWithCommits = 0;
    for (int kill = 1; kill <= 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        hosttest::Process writer(SAGA_LIVES_WRITER, {path}, {}, folder.at("out.txt"),
                                 folder.at("err.txt"));
        if (kill % 2 == 0) {
            for (int wait = 0; wait < 2000 && writer.outputSoFar().empty(); ++wait) ::usleep(1000);
            ::usleep(static_cast<useconds_t>(fromFirstCommit(random)) * 1000);
        } else {
            ::usleep(static_cast<useconds_t>(fromStart(random)) * 1000);
        }
        writer.signal(SIGKILL);
        const hosttest::ProcessResult result = writer.wait();
        ASSERT_EQ(result.exitCode, 128 + SIGKILL) << result.err;
        const int reported = lastReported(result.out, stored);
        runsWithCommits += reported > stored;

        BZSQLiteManager db(path);
        ASSERT_TRUE(db.open());
        const int read = countOf(*db.getSuportInfo(KILL_TEST_USER));
        ASSERT_TRUE(read == reported || read == reported + 1)
            << "read " << read << ", last reported " << reported;
        stored = read;
    }
    std::printf("KilledLivesWriter: %d records stored, %d of 50 runs committed some\n", stored,
                runsWithCommits);
    EXPECT_GE(runsWithCommits, 25) << "every even kill comes after a commit";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

}  // namespace
}  // namespace Buzzaria
