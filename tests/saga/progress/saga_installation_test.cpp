/*
 * Checks that calls made through the global saga entry point and the global level-score cache
 * reach the game data and the database while the saga is installed, and that the cache answers
 * nothing after it is uninstalled. The fixture's stage is built before the installation and
 * destroyed after the removal, so the installed objects have it around them for the whole test.
 * Results are read back from the stage's data, database and recorded host calls.
 */
#include "saga/progress/saga_installation.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "frame/cloud/level_score_cache.h"
#include "frame/events/saga_progress.h"
#include "saga/progress/bz_level_score.h"
#include "tests/saga/progress/game_data_stage.h"

namespace {

using progresstest::GameDataStage;

class SagaInstallation : public ::testing::Test {
protected:
    void SetUp() override { Buzzaria::installSagaProgress(); }
    void TearDown() override { Buzzaria::uninstallSagaProgress(); }

    GameDataStage stage;
};

TEST_F(SagaInstallation, TheBaseLayersCallsReachTheGameData) {
    SagaProgress* saga = SagaProgress::get();
    saga->synchronizeGameData(progresstest::playerRecord("u1", "me", {3, 1}, 10).c_str());
    Buzzaria::GameData* data = stage.data();
    ASSERT_NE(data->getUser(), nullptr);
    EXPECT_EQ(saga->getCurrentLevel(), 3);
    EXPECT_EQ(saga->getCurrentChapter(), 1);

    saga->synchronizeGoldInfo(25);
    EXPECT_EQ(data->getTotalGems(), 25);
    // The gold arrives unsigned but the total is an int, so a value above INT_MAX must stop there
    // and not turn negative.
    saga->synchronizeGoldInfo(UINT_MAX);
    EXPECT_EQ(data->getTotalGems(), INT_MAX);

    Buzzaria::MessageInfo* message = saga->addMessageInfo(
        R"({"requestId": "r1", "senderId": "A", "receiverId": "me", "messageType": 1})");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(data->getListInboxMessages().size(), 1u);
    EXPECT_EQ(saga->getMyScoreInfoForLevel(2), data->getMyScoreInfoForLevel(2));
    EXPECT_FALSE(saga->getMyScoreInfoForLevel(2).empty());

    stage.facebook->friendIds = {"f9"};
    saga->checkForUpdateInstalledFriends();
    EXPECT_EQ(stage.hostCalls(),
              (std::vector<std::string>{"updateNewInstalledFriends(\"me\", \"f9\")"}));
}

TEST_F(SagaInstallation, FriendsScoresAreCachedInTheDatabase) {
    const std::string record =
        R"({"facebookId": "me", "level": 4, "createDate": 1700000000,
            "scores": [{"facebookId": "f1", "userName": "B", "score": 70}]})";
    frame::cloud::levelScoreCache()->saveCachedLevelScore("me", 4, record);
    // Reopening shows that the record reached the file and was not just kept in memory.
    stage.reopenDatabase();
    Buzzaria::BZLevelScore* cached = stage.database()->getCachedLevelScore("me", 4);
    ASSERT_NE(cached, nullptr);
    ASSERT_EQ(cached->getListScores().size(), 1u);
    EXPECT_EQ(cached->getListScores()[0].getScore(), 70);
    EXPECT_TRUE(frame::cloud::levelScoreCache()->getCachedLevelScore("me", 4).has_value());

    // TearDown uninstalls once more after this, so uninstalling twice has to work.
    Buzzaria::uninstallSagaProgress();
    EXPECT_FALSE(frame::cloud::levelScoreCache()->getCachedLevelScore("me", 4).has_value());
}

}  // namespace
