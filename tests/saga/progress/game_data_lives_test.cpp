/*
 * Checks how GameData changes lives and boosters, and what it stores, schedules and announces
 * along with them. Each table row brings a new player down to a number of lives, moves the clock
 * on by 900 s, runs one operation and compares the state in memory, the host calls, the events and
 * the database. The remaining tests cover a restart, a change of player and calls made with no
 * player.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "saga/progress/bz_support_game_info.h"
#include "tests/saga/progress/game_data_stage.h"

namespace {

using Buzzaria::GameData;
using progresstest::Events;
using progresstest::GameDataStage;

constexpr int REFILL = EVENT_REFILL_AN_ENERGY;

struct LifeCase {
    const char* name;
    int startLives;                    // reached by consuming lives at the start time
    // Holds a pointer to a GameData method; std::function calls it on the object passed as the
    // argument.
    std::function<void(GameData*)> operation;  // run 900 s later
    int lives;
    // When the next life is due, in seconds after the start time; -1 for none (0).
    int dueAfterStart;
    // The delay is 900 s for each life short of five, whatever the due time is. With 3 lives it is
    // 2 x 900 = 1800, even in the row where the next life is due at that very moment.
    std::vector<std::string> hostCalls;
    Events events;
};

// The rows differ mainly in what happens to the due time. Consuming from five lives sets it 900 s
// ahead, so 1800 after the start, and further consuming keeps it. Restoring a life or taking one
// from the inbox keeps it too, while a refill at 3 moves it from 900 to 1800. Reaching five clears
// it. Lives from the inbox are the only gain without an event.
const std::vector<LifeCase>& lifeCases() {
    static const std::vector<LifeCase> cases = {
        {"consume at full lives starts the countdown", 5, &GameData::consumeAnEnergy, 4, 1800,
         {"scheduleLocalNotification(900)"}, {}},
        {"consume again keeps the due time", 4, &GameData::consumeAnEnergy, 3, 900,
         {"scheduleLocalNotification(1800)"}, {}},
        {"consume at no lives stays at none", 0, &GameData::consumeAnEnergy, 0, 900,
         {"scheduleLocalNotification(4500)"}, {}},
        {"restore at 4 fills and clears", 4, &GameData::restoreAnEnergy, 5, -1,
         {"removeLocalNotification()"}, {{REFILL, std::nullopt}}},
        {"restore at 2 keeps the due time", 2, &GameData::restoreAnEnergy, 3, 900,
         {"scheduleLocalNotification(1800)"}, {{REFILL, std::nullopt}}},
        {"restore at full stays full", 5, &GameData::restoreAnEnergy, 5, -1,
         {"removeLocalNotification()"}, {{REFILL, std::nullopt}}},
        {"refill at 4 fills and clears", 4, &GameData::refillAnEnergy, 5, -1,
         {"removeLocalNotification()"}, {{REFILL, std::nullopt}}},
        {"refill at 3 moves the due time on by 900", 3, &GameData::refillAnEnergy, 4, 1800,
         {"scheduleLocalNotification(900)"}, {{REFILL, std::nullopt}}},
        {"refill full at 1", 1, &GameData::refillFullEnergy, 5, -1,
         {"removeLocalNotification()"}, {{REFILL, std::nullopt}}},
        {"a life from the inbox at 4 fills, no event", 4, &GameData::addAnEnergyFromInbox, 5, -1,
         {"removeLocalNotification()"}, {}},
        {"a life from the inbox at 1", 1, &GameData::addAnEnergyFromInbox, 2, 900,
         {"scheduleLocalNotification(2700)"}, {}},
    };
    return cases;
}

TEST(GameDataLives, EachRuleIsStoredWithItsNotificationAndEvent) {
    for (const LifeCase& c : lifeCases()) {
        SCOPED_TRACE(c.name);
        // A new stage for each row means a new database. With a shared one, u1 would start with
        // the lives stored by the previous row.
        GameDataStage stage;
        GameData* data = stage.data();
        data->synchronizeGameData(progresstest::playerRecord("u1", "", {3}).c_str());
        const std::int64_t start = stage.now();
        // For a start at 3 the loop runs with i = 3 and 4, taking two lives from five. The first
        // of them starts the countdown, so a running countdown is due at start + 900.
        for (int i = c.startLives; i < 5; ++i) data->consumeAnEnergy();
        ASSERT_EQ(data->getEnergy(), c.startLives);
        // This is exactly when a running countdown falls due. The rows show that moving the clock
        // alone adds no life: consuming at 4 still gives 3.
        stage.driver.clock().setWallSeconds(start + 900);
        stage.clearRecords();

        c.operation(data);

        // The game keeps 0 as the due time when no countdown runs.
        const std::int64_t due = c.dueAfterStart < 0 ? 0 : start + c.dueAfterStart;
        EXPECT_EQ(data->getEnergy(), c.lives);
        EXPECT_EQ(data->getTimeCountDown(), due);
        EXPECT_EQ(data->isFullEnergy(), c.lives == 5);
        EXPECT_EQ(data->isOutOfEnergy(), c.lives == 0);
        EXPECT_EQ(stage.hostCalls(), c.hostCalls);
        EXPECT_EQ(stage.events, c.events);
        // What the database holds is what the game holds.
        stage.reopenDatabase();
        auto stored = stage.database()->getSuportInfo("u1");
        EXPECT_EQ(stored->getLive(), c.lives);
        EXPECT_EQ(stored->getLostLiveTime(), due);
    }
}

TEST(GameDataLives, ARestartReadsTheLivesStoredForThePlayer) {
    GameDataStage stage;
    GameData* data = stage.data();
    // The Facebook id is left empty, so what comes back after the restart is found by the user id.
    const std::string record = progresstest::playerRecord("u7", "", {});
    data->synchronizeGameData(record.c_str());
    data->consumeAnEnergy();
    data->consumeAnEnergy();
    // Booster 2 is only unlocked and keeps 0 energy, while booster 4 is only given energy, which
    // unlocks it as well. Both paths are checked after the restart.
    data->setBoosterUnlocked(2);
    data->setBoosterEnergy(4, 300);
    data->logOut();
    stage.reopenDatabase();

    data->synchronizeGameData(record.c_str());
    EXPECT_EQ(data->getEnergy(), 3);
    // The clock has not moved, and the second life consumed kept the countdown of the first, so
    // one full wait of 900 s is left.
    EXPECT_EQ(data->getTimeCountDown(), stage.now() + 900);
    EXPECT_TRUE(data->isBoosterUnlocked(2));
    EXPECT_EQ(data->getBoosterEnergy(2), 0);
    EXPECT_TRUE(data->isBoosterUnlocked(4));
    EXPECT_EQ(data->getBoosterEnergy(4), 300);
    EXPECT_FALSE(data->isBoosterUnlocked(0));

    // Another player starts from the default record.
    data->synchronizeGameData(progresstest::playerRecord("u8", "", {}).c_str());
    // u8 logs in without a logOut in between, so this also shows that nothing of u7 is carried
    // over.
    EXPECT_EQ(data->getEnergy(), 5);
    EXPECT_EQ(data->getTimeCountDown(), 0);
    EXPECT_FALSE(data->isBoosterUnlocked(4));
}

TEST(GameDataLives, WithoutAPlayerNothingChangesAndNothingIsSent) {
    GameDataStage stage;
    GameData* data = stage.data();
    // Each name has to match the GameData method it stands beside, because the expected log line
    // below is built from it.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"consumeAnEnergy", [&] { data->consumeAnEnergy(); }},
        {"restoreAnEnergy", [&] { data->restoreAnEnergy(); }},
        {"refillAnEnergy", [&] { data->refillAnEnergy(); }},
        {"refillFullEnergy", [&] { data->refillFullEnergy(); }},
        {"addAnEnergyFromInbox", [&] { data->addAnEnergyFromInbox(); }},
        {"setBoosterUnlocked", [&] { data->setBoosterUnlocked(1); }},
        {"setBoosterEnergy", [&] { data->setBoosterEnergy(1, 5); }},
    };
    for (const auto& [name, run] : operations) {
        SCOPED_TRACE(name);
        // Clears the log as well, so the line found below was written by this operation.
        stage.clearRecords();
        run();
        EXPECT_TRUE(stage.hostCalls().empty());
        EXPECT_TRUE(stage.events.empty());
        EXPECT_TRUE(stage.driver.hasLogLine(std::string("GameData::") + name + " no player"));
    }
    EXPECT_EQ(data->getEnergy(), 0);
    EXPECT_EQ(data->getTimeCountDown(), 0);
    EXPECT_FALSE(data->isBoosterUnlocked(1));
    // A result without a player answers 0 and, unlike a refused result of a real player, sends no
    // play data either.
    EXPECT_EQ(data->updatePlayScore(1, 100, 3), 0);
    EXPECT_TRUE(stage.hostCalls().empty());
}

}  // namespace
