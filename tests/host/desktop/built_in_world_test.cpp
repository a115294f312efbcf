// The world the desktop's local cloud server starts with: a world file of the data folder, or
// the built-in one around my Facebook id.
#include "host/desktop/built_in_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/testing/headless_driver.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

// The set drops order and repeats, so a comparison with it checks which ids are present and not
// where they stand.
std::set<std::string> playerIds(const Json::Value& world) {
    std::set<std::string> ids;
    for (const Json::Value& player : world["players"]) ids.insert(player["facebookId"].asString());
    return ids;
}

TEST(StartingWorld, AWorldFileReplacesTheBuiltInWorldUnlessItIsNoObject) {
    engine::testing::HeadlessDriver driver;
    platform_test::TempDir dir;
    const std::string file = dir.at(desktop::WORLD_FILE);
    const struct {
        const char* name;
        const char* text;  // null: no file
        std::set<std::string> players;
    } cases[] = {
        {"no file", nullptr, {"7777", "2001", "2002", "2003", "2004", "3001", "3002"}},
        {"a file", R"({"players": [{"facebookId": "9001"}]})", {"9001"}},
        {"a file that is no object", "[1, 2]", {"7777", "2001", "2002", "2003", "2004", "3001", "3002"}},
    };
    // The cases share one folder and depend on their order: "no file" has to run before anything
    // is written, and the last case overwrites the file left by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before startingWorld reads it.
        if (c.text) std::ofstream(file) << c.text;
        EXPECT_EQ(playerIds(desktop::startingWorld(file, "7777", "Me")), c.players);
    }
}

TEST(StartingWorld, TheBuiltInWorldGivesMeFriendsAtDifferentLevelsWithScores) {
    const Json::Value world = desktop::builtInWorld("7777", "Me");
    // The player made from the arguments is expected as the last entry of the array, after the
    // built-in ones.
    const Json::Value& me = world["players"][world["players"].size() - 1];
    EXPECT_EQ(me["facebookId"].asString(), "7777");
    EXPECT_EQ(me["userName"].asString(), "Me");
    EXPECT_EQ(me["friends"].size(), 4u);
    std::set<int> levels;
    // A set counts distinct levels, so two players on the same level add only one towards the four
    // needed.
    for (const Json::Value& player : world["players"]) levels.insert(player["level"].asInt());
    EXPECT_GE(levels.size(), 4u);
    std::set<int> scoredLevels;
    for (const Json::Value& score : world["scores"]) scoredLevels.insert(score["level"].asInt());
    EXPECT_EQ(scoredLevels, (std::set<int>{1, 2, 3}));
    // My own id among the built-in players is not listed twice.
    EXPECT_EQ(playerIds(desktop::builtInWorld("2001", "Me")).size(), 6u);
}

}  // namespace
