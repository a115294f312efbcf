// The store kept in a file: what a restarted server still knows.
#include "tools/cloud-server/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Exercises the store on a real file in a scratch folder that is made anew for each test of the
// fixture. Closing a store and opening the same path again stands in for a server restart. Calls
// report success by their return value and hand results back through reference arguments, so the
// tests assert the first before they read the second.
class StorageFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("cloud_storage_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "cloud.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(StorageFile, BonusDayTokenAndRequestsSurviveARestart) {
    std::string error;
    {
        // The inner scope destroys this store at its closing brace, so the second open() reads
        // what reached the file and not live memory.
        auto storage = cloud_server::Storage::open(path, error);
        ASSERT_TRUE(storage) << error;
        bool credited = false;
        // The day matches the time: 1709632800 / 86400 is 19787, with 36000 seconds (10 hours)
        // left over.
        ASSERT_TRUE(storage->claimDailyBonus("dev-1", 19787, 1709632800, credited));
        EXPECT_TRUE(credited);
        bool changed = false;
        ASSERT_TRUE(storage->savePushToken("dev-1", "tok", 1709632800, changed));
        bool recorded = false;
        ASSERT_TRUE(storage->recordFriendRequest({"req-1", "1001", {"2001", "2002"}, 1709632800}, recorded));
        EXPECT_TRUE(recorded);
    }
    auto storage = cloud_server::Storage::open(path, error);
    ASSERT_TRUE(storage) << error;
    // Starts as true so that the false below must have been written by the call. The claim comes
    // 7200 seconds after the first, still on day 19787.
    bool credited = true;
    ASSERT_TRUE(storage->claimDailyBonus("dev-1", 19787, 1709640000, credited));
    EXPECT_FALSE(credited) << "the day was already paid before the restart";
    EXPECT_EQ(storage->lastBonusDay("dev-1"), 19787);
    EXPECT_EQ(storage->pushToken("dev-1"), "tok");
    std::vector<cloud_server::FriendRequest> requests;
    ASSERT_TRUE(storage->friendRequests(requests));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].recipients, (std::vector<std::string>{"2001", "2002"}));
}

TEST_F(StorageFile, OutsideTextIsStoredAsDataOnly) {
    std::string error;
    auto storage = cloud_server::Storage::open(path, error);
    ASSERT_TRUE(storage) << error;
    // Pasted into an SQL statement, the quote would end the literal and the rest would run as a
    // command.
    const std::string hostile = "x'); DROP TABLE player; --";
    // The length 3 is needed, as building from the bare literal would stop at the zero byte and
    // keep just "a".
    const std::string withNul("a\0b", 3);
    cloud_server::World world;
    world.players.push_back({hostile, withNul, 3, 1, {"friend"}});
    // This player lists no friends, yet the lookups below start from it and find the other one, so
    // a friendship given on one side counts for both.
    world.players.push_back({"friend", "F", 1, 1, {}});
    world.scores.push_back({hostile, 2, 70});
    ASSERT_TRUE(storage->applyWorld(world));

    std::vector<cloud_server::FriendLevel> levels;
    ASSERT_TRUE(storage->friendLevels("friend", 0, 10, levels));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].facebookId, hostile);
    std::vector<cloud_server::FriendScore> scores;
    ASSERT_TRUE(storage->friendScores("friend", 2, scores));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].userName, withNul) << "text is bound with its length";
}

TEST(Storage, AFolderThatCannotHoldTheFileIsReported) {
    std::string error;
    // SQLite can create a missing file but not its missing folder, so open() gives null and an
    // error that names the path.
    EXPECT_EQ(cloud_server::Storage::open("/nonexistent-folder/cloud.sqlite", error), nullptr);
    EXPECT_NE(error.find("/nonexistent-folder/cloud.sqlite"), std::string::npos) << error;
}

}  // namespace
