/*
 * Checks how GameData records level results and reads them back, and how it takes over player
 * records. One test plays a table of results against a single player, where each step builds on
 * the scores and stars left by the step before. After each result the play data sent to the host
 * is parsed and compared, as is the level and chapter given to the Facebook account. The other
 * tests cover the chapter gate, reads inside and outside the passed levels, texts that are no
 * record, and the lives record that every player gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/storage/json_access.h"
#include "saga/progress/bz_common_function.h"
#include "tests/saga/progress/game_data_stage.h"

namespace {

using Buzzaria::BZCommonFunction;
using Buzzaria::GameData;
using progresstest::GameDataStage;
using progresstest::playerRecord;

// A text that does not parse marks the test as failed but does not stop it; the caller goes on
// with whatever value is there.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(frame::json::parse(text, value)) << text;
    return value;
}

// The play data of every mergeToGetHighestScoreForUser call, parsed.
std::vector<Json::Value> playDataSent(const GameDataStage& stage) {
    std::vector<Json::Value> sent;
    // The play data is expected as the first argument and as text; an absent argument or another
    // type throws.
    for (const RecordingHostBridge::Call& call : stage.host->callsTo("mergeToGetHighestScoreForUser"))
        sent.push_back(parsed(*std::get<std::optional<std::string>>(call.args.at(0))));
    return sent;
}

struct ResultStep {
    const char* name;
    int level, score, stars;
    // 1 only when a replay raises the stars of a level that was already passed; a first pass
    // answers 0.
    int answer;
    bool refused;  // logged and not stored
    // The complete lists after the step, with level 1 at index 0.
    std::vector<int> scores, starList;
};

// One player's results in order, from a record with one level passed (100 points, 1 star).
const ResultStep RESULT_STEPS[] = {
    {"first pass of the next level answers 0", 2, 300, 2, 0, false, {100, 300}, {1, 2}},
    {"a replay with more stars answers 1", 2, 250, 3, 1, false, {100, 300}, {1, 3}},
    {"a higher score with the same stars answers 0", 1, 900, 1, 0, false, {900, 300}, {1, 3}},
    {"a lower score and fewer stars change nothing", 2, 10, 1, 0, false, {900, 300}, {1, 3}},
    {"a level beyond the next one is not stored", 4, 500, 3, 0, true, {900, 300}, {1, 3}},
    {"level 0 is not stored", 0, 500, 3, 0, true, {900, 300}, {1, 3}},
    {"stars beyond 3 count as 3", 3, 200, 9, 0, false, {900, 300, 200}, {1, 3, 3}},
};

TEST(GameDataResults, EachResultIsRecordedAndItsPlayDataSent) {
    GameDataStage stage;
    GameData* data = stage.data();
    // One level passed with 1 star gives scores {100} and stars {1}. Score and stars are then kept
    // as separate bests: in the second step 250 does not replace 300, but 3 stars replace 2. A
    // step added or moved changes the lists expected from all later ones.
    data->synchronizeGameData(playerRecord("u1", "f1", {1}).c_str());
    for (const ResultStep& step : RESULT_STEPS) {
        SCOPED_TRACE(step.name);
        stage.clearRecords();
        EXPECT_EQ(data->updatePlayScore(step.level, step.score, step.stars), step.answer);
        EXPECT_EQ(data->getUser()->getGameInfo()->getScores(), step.scores);
        EXPECT_EQ(data->getUser()->getGameInfo()->getStars(), step.starList);
        // The current level is the one after the last passed: scores {900, 300} mean level 3,
        // which is why a result for level 4 is refused.
        const int level = static_cast<int>(step.scores.size()) + 1;
        EXPECT_EQ(data->getCurrentLevel(), level);
        // The log is cleared for each step, so an earlier refusal cannot show up here.
        EXPECT_EQ(stage.driver.hasLogLine("not stored"), step.refused);
        // The play data goes to the cloud even when the result was not stored.
        const std::vector<Json::Value> sent = playDataSent(stage);
        // Has to stop the test on a mismatch, as the lines below read sent[0].
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["level"].asInt(), level);
        EXPECT_EQ(sent[0]["gameInfo"]["scores"].size(), step.scores.size());
        EXPECT_EQ(sent[0]["gameInfo"]["stars"].size(), step.scores.size());
        // 50 is the default gold of playerRecord; results do not change it.
        EXPECT_EQ(sent[0]["gameInfo"]["gold"].asInt(), 50);
        EXPECT_EQ(stage.facebook->myLevels,
                  (std::vector<std::pair<int, int>>{{level, data->getCurrentChapter()}}));
    }
}

TEST(GameDataResults, ChapterGateOpensWithTheFiftiethStar) {
    GameDataStage stage;
    GameData* data = stage.data();
    // 21 levels with 2 stars each (42), then level 22 with 3: 45 stars. Replays reach 49.
    data->synchronizeGameData(playerRecord("u1", "", std::vector<int>(21, 2)).c_str());
    EXPECT_EQ(data->updatePlayScore(22, 100, 3), 0);
    // Each replay takes one level from 2 to 3 stars, so four of them lead from 45 to 49. The score
    // of 1 is below the stored ones and changes nothing.
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(data->updatePlayScore(level, 1, 3), 1);
    EXPECT_EQ(data->getSumOfStars(1, 22), 49);
    EXPECT_EQ(data->getCurrentLevel(), 23);
    // Passing level 22 is not enough for the next chapter: level 23 still counts as chapter 1
    // while one star is lacking.
    EXPECT_EQ(data->getCurrentChapter(), 1);

    EXPECT_EQ(data->updatePlayScore(5, 1, 3), 1);
    EXPECT_EQ(data->getSumOfStars(1, 22), 50);
    EXPECT_EQ(data->getCurrentChapter(), 2);
    // The replay of level 5 leaves the current level at 23, yet the new chapter still reaches the
    // Facebook account.
    EXPECT_EQ(stage.facebook->myLevels.back(), std::make_pair(23, 2));
}

TEST(GameDataResults, ReadsFollowThePlayerRecord) {
    GameDataStage stage;
    GameData* data = stage.data();
    // With no player the reads answer 0 or an empty text.
    EXPECT_EQ(data->getCurrentLevel(), 0);
    EXPECT_EQ(data->getTotalGems(), 0);
    EXPECT_EQ(data->getMyScoreInfoForLevel(1), "");

    data->synchronizeGameData(playerRecord("u1", "f1", {1, 3, 2}, 40).c_str());
    EXPECT_EQ(stage.facebook->myLevels, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_EQ(data->getCurrentLevel(), 4);
    EXPECT_EQ(data->getLevelScore(2), 200);
    EXPECT_EQ(data->getLevelStar(2), 3);
    EXPECT_EQ(data->getLevelStar(4), 0);
    EXPECT_EQ(data->getSumOfStars(1, 3), 6);
    // Levels not passed yet add nothing: 2 to 9 gives 3 + 2 = 5. A range that runs backwards gives
    // 0.
    EXPECT_EQ(data->getSumOfStars(2, 9), 5);
    EXPECT_EQ(data->getSumOfStars(3, 1), 0);
    EXPECT_EQ(data->getTotalGems(), 40);
    data->usingGems(15);
    EXPECT_EQ(data->getTotalGems(), 25);
    // Spending more than there is stops at 0: 25 - 100 does not go negative.
    data->usingGems(100);
    EXPECT_EQ(data->getTotalGems(), 0);
    data->synchronizeGoldInfo(70);
    EXPECT_EQ(data->getTotalGems(), 70);

    const Json::Value mine = parsed(data->getMyScoreInfoForLevel(3));
    EXPECT_EQ(mine["level"].asInt(), 3);
    EXPECT_EQ(mine["facebookId"].asString(), "f1");
    EXPECT_EQ(mine["userName"].asString(), "Ann");
    EXPECT_EQ(mine["score"].asInt(), 300);
    // Level 4 is the next one but has no score yet, and there is no level 0; both answer an empty
    // text, not JSON.
    EXPECT_EQ(data->getMyScoreInfoForLevel(4), "");
    EXPECT_EQ(data->getMyScoreInfoForLevel(0), "");

    EXPECT_TRUE(data->isMe("f1"));
    EXPECT_FALSE(data->isMe("f2"));
    EXPECT_FALSE(data->isMe(""));
    data->synchronizeGameData(playerRecord("u2", "", {}).c_str());
    // This player's own Facebook id is empty too, so a plain comparison would answer true.
    EXPECT_FALSE(data->isMe(""));
}

TEST(GameDataRecord, TextsThatAreNoPlayerRecordChangeNothing) {
    GameDataStage stage;
    GameData* data = stage.data();
    data->synchronizeGameData(playerRecord("u1", "f1", {2, 2}).c_str());
    stage.clearRecords();
    // Covers an empty text, broken JSON and valid JSON that is not an object.
    for (const char* text : {"", "{", "[1, 2]", "17", "\"text\"", "null"}) {
        SCOPED_TRACE(text);
        data->synchronizeGameData(text);
        EXPECT_EQ(data->getUser()->getUserId(), "u1");
        EXPECT_EQ(data->getCurrentLevel(), 3);
    }
    data->synchronizeGameData(nullptr);
    EXPECT_EQ(data->getUser()->getUserId(), "u1");
    // A rejected text must not report a level to the Facebook account either.
    EXPECT_TRUE(stage.facebook->myLevels.empty());

    // The event passed in is sent even when the text is rejected. The exact comparison below also
    // shows that the calls without an event sent none.
    data->synchronizeGameData("{", EVENT_PARSE_SYNCHRONIZED_GAME_INFO);
    data->synchronizeGameData(playerRecord("u2", "", {}).c_str(), EVENT_PARSE_GET_GAME_INFO_SUCCESS);
    EXPECT_EQ(data->getUser()->getUserId(), "u2");
    EXPECT_EQ(stage.events, (progresstest::Events{{EVENT_PARSE_SYNCHRONIZED_GAME_INFO, std::nullopt},
                                                  {EVENT_PARSE_GET_GAME_INFO_SUCCESS, std::nullopt}}));
}

TEST(GameDataRecord, APlayerAlwaysHasALivesRecord) {
    // The cloud's own lives record is replaced by the stored one, or the default.
    GameDataStage stage;
    GameData* data = stage.data();
    // The record brings 1 life and values for the boosters, so the 5 lives and the locked booster
    // below cannot come from it.
    data->synchronizeGameData(
        R"({"userId": "u1", "supportInfo": {"live": 1, "listSupport": [3, 3, 3, 3, 3, 3, 3]}})");
    ASSERT_NE(data->getUser()->getSupportInfo(), nullptr);
    EXPECT_EQ(data->getEnergy(), 5);
    EXPECT_FALSE(data->isBoosterUnlocked(0));

    // Without a usable database the player still gets the default record.
    Buzzaria::BZSQLiteManager::useDatabaseFile(stage.folder.at("missing/folder/game.dat"));
    // SQLite creates a database file but not the folders above it, so opening this path fails.
    data->synchronizeGameData(R"({"userId": "u2"})");
    ASSERT_NE(data->getUser()->getSupportInfo(), nullptr);
    EXPECT_EQ(data->getEnergy(), 5);
    // Lives still change in memory when they cannot be stored.
    data->consumeAnEnergy();
    EXPECT_EQ(data->getEnergy(), 4);
}

}  // namespace
