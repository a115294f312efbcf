// The checksum, the behaviour settings, the salt lookup and the world document.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/cloud-server/checksum.h"
#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/json_access.h"
#include "tools/cloud-server/server_config.h"

namespace {

using cloud_server::Fault;

// Uses EXPECT because the ASSERT macros return without a value and so can't stand in a function
// that returns one. A mistake in a test's own JSON is reported here with its text.
Json::Value jsonOf(const std::string& text) {
    Json::Value value;
    std::string error;
    EXPECT_TRUE(cloud_server::json::parse(text, value, error)) << text << ": " << error;
    return value;
}

TEST(Checksum, IsTheMd5OfTheSaltFollowedByTheText) {
    EXPECT_EQ(cloud_server::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(cloud_server::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // These 80 digits don't fit in one 64-byte MD5 block, so this checks that the state is carried
    // from one block to the next; "abc" needs a single block.
    EXPECT_EQ(cloud_server::md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(cloud_server::checksum("Tk7vQ2mZp9Lx", ""), "593ffb751c23feea79f6e374a2018941");
    EXPECT_EQ(cloud_server::checksum("Tk7vQ2mZp9Lx", "req-77"), "f203ee598a0cf70e19ed6bb64086c25e");
    // Salt and text are joined directly, with nothing between them.
    EXPECT_EQ(cloud_server::checksum("Tk7vQ2mZp9Lx", "req-77"), cloud_server::md5Hex("Tk7vQ2mZp9Lxreq-77"));
}

TEST(ServerConfig, AppliesEveryMember) {
    cloud_server::ServerConfig config;
    std::string error;
    // One document sets each kind of member at least once; the checks below read the values back
    // through the config, so a member that was parsed but not stored would fail.
    ASSERT_TRUE(cloud_server::applyServerConfig(jsonOf(R"({
        "dailyBonus": {"reward": 300, "message": "Hi", "dayOffsetMinutes": -300},
        "maxPageSize": 10,
        "endpoints": {
            "/checkDailyBonus": {"delayMs": 250, "fault": "envelope", "status": 1, "message": "game_out_date",
                                 "data": {"download": "x"}, "dataAsString": true},
            "/getFbFriendScores": {"fault": "fullPages"},
            "/sendFriendRequests": {"fault": "httpStatus", "httpStatus": 500},
            "/updateRemoteToken": {"fault": "malformed", "body": "oops"},
            "/consumeGold": {"fault": "dropReply", "faultAfter": 2, "faultCount": 1}
        }
    })"),
                                                config, error))
        << error;
    EXPECT_EQ(config.dailyBonusReward, 300);
    EXPECT_EQ(config.dailyBonusMessage, "Hi");
    // A negative offset is valid: the day may be shifted either way, here by five hours.
    EXPECT_EQ(config.dayOffsetMinutes, -300);
    EXPECT_EQ(config.maxPageSize, 10);
    // Settings are looked up by endpoint path, and the JSON names differ from the field names:
    // "status" becomes envelopeStatus, "message" envelopeMessage and "data" envelopeData.
    cloud_server::EndpointBehaviour bonus = config.behaviour("/checkDailyBonus");
    EXPECT_EQ(bonus.delayMs, 250);
    EXPECT_EQ(bonus.fault, Fault::Envelope);
    EXPECT_EQ(bonus.envelopeStatus, 1);
    EXPECT_EQ(bonus.envelopeMessage, "game_out_date");
    EXPECT_EQ(bonus.envelopeData["download"].asString(), "x");
    EXPECT_TRUE(bonus.dataAsString);
    EXPECT_EQ(config.behaviour("/getFbFriendScores").fault, Fault::FullPages);
    EXPECT_EQ(config.behaviour("/sendFriendRequests").httpStatus, 500);
    EXPECT_EQ(config.behaviour("/updateRemoteToken").body, "oops");
    // An endpoint the document doesn't name still gets an answer: the default behaviour, without a
    // fault.
    EXPECT_EQ(config.behaviour("/getFbFriendScoresForLevel").fault, Fault::None);
    // Two requests pass, the third is hit, and the later ones pass again.
    cloud_server::EndpointBehaviour consume = config.behaviour("/consumeGold");
    EXPECT_EQ(consume.fault, Fault::DropReply);
    EXPECT_EQ(consume.faultAfter, 2);
    EXPECT_EQ(consume.faultCount, 1);
    EXPECT_EQ(config.behaviour("/addGold").faultCount, -1) << "by default the fault hits every request";
}

// A document is applied whole or not at all, and the message must name the member that was wrong.
TEST(ServerConfig, RefusesWrongTypesAndUnknownNamesAndKeepsTheOldValues) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The second text is only a part of the expected message. The misspelt endpoint is intended.
    // Types are not converted: "10" and true are no integers, and 1 is no boolean. Several numbers
    // lie just outside their range, such as 99 for a status from 100 or -2 for a count from -1.
    const Case cases[] = {
        {R"([])", "must be a JSON object"},
        {R"({"maxPageSize": "10"})", "\"maxPageSize\" must be an integer from 1 to 10000"},
        {R"({"maxPageSize": 0})", "\"maxPageSize\" must be an integer from 1 to 10000"},
        {R"({"dailyBonus": 5})", "\"dailyBonus\" must be an object"},
        {R"({"dailyBonus": {"reward": -1}})", "dailyBonus: \"reward\" must be an integer"},
        {R"({"dailyBonus": {"message": 5}})", "dailyBonus: \"message\" must be a string"},
        {R"({"endpoints": []})", "\"endpoints\" must be an object"},
        {R"({"endpoints": {"/checkDailyBonuss": {}}})", "unknown endpoint \"/checkDailyBonuss\""},
        {R"({"endpoints": {"/checkDailyBonus": {"fault": "slow"}}})", "unknown fault \"slow\""},
        {R"({"endpoints": {"/checkDailyBonus": {"fault": "fullPages"}}})", "applies to /getFbFriendScores only"},
        {R"({"endpoints": {"/checkDailyBonus": {"delayMs": true}}})", "\"delayMs\" must be an integer"},
        {R"({"endpoints": {"/checkDailyBonus": {"httpStatus": 99}}})", "\"httpStatus\" must be an integer from 100"},
        {R"({"endpoints": {"/checkDailyBonus": {"dataAsString": 1}}})", "\"dataAsString\" must be true or false"},
        {R"({"endpoints": {"/checkDailyBonus": "silent"}})", "must be an object"},
        {R"({"endpoints": {"/addGold": {"faultAfter": -1}}})", "\"faultAfter\" must be an integer from 0"},
        {R"({"endpoints": {"/addGold": {"faultCount": -2}}})", "\"faultCount\" must be an integer from -1"},
        {R"({"endpoints": {"/addGold": {"fault": "fullPages"}}})", "applies to /getFbFriendScores only"},
    };
    for (const Case& c : cases) {
        // A new config for each row, so a value let through by one row can't hide in the next. The
        // 42 plays the old value that a refusal must leave alone.
        cloud_server::ServerConfig config;
        config.maxPageSize = 42;
        std::string error;
        EXPECT_FALSE(cloud_server::applyServerConfig(jsonOf(c.json), config, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
        EXPECT_EQ(config.maxPageSize, 42) << c.json;
        EXPECT_TRUE(config.endpoints.empty()) << c.json;
    }
}

TEST(ServerConfig, FindsTheSaltByMemberNameOrDottedPath) {
    std::string salt;
    std::string error;
    EXPECT_TRUE(cloud_server::readSalt(jsonOf(R"({"checkSumSalt": "Tk7vQ2mZp9Lx"})"), "checkSumSalt", salt, error));
    EXPECT_EQ(salt, "Tk7vQ2mZp9Lx");
    // The dot steps into an object: "cloud.salt" means the member "salt" of the member "cloud".
    EXPECT_TRUE(cloud_server::readSalt(jsonOf(R"({"cloud": {"salt": "abc"}})"), "cloud.salt", salt, error));
    EXPECT_EQ(salt, "abc");
    for (const char* bad : {R"({})", R"({"checkSumSalt": 5})", R"({"checkSumSalt": ""})", R"([1])",
                            R"({"checkSumSalt": {"x": "y"}})"}) {
        // Set again before each try, so the check below shows that a refusal doesn't touch the
        // caller's salt. The error must name the member looked for.
        salt = "kept";
        EXPECT_FALSE(cloud_server::readSalt(jsonOf(bad), "checkSumSalt", salt, error)) << bad;
        EXPECT_NE(error.find("\"checkSumSalt\""), std::string::npos) << error;
        EXPECT_EQ(salt, "kept");
    }
}

TEST(ServerConfig, ReadsJsonFilesStrictly) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    auto folder = std::filesystem::temp_directory_path() / ("cloud_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of the statement, which writes the file out and
    // closes it before it is read below.
    std::ofstream(folder / "good.json") << R"({"checkSumSalt": "s"})";
    // The comma before the closing brace is the only thing wrong here; a lenient JSON reader would
    // let it pass.
    std::ofstream(folder / "bad.json") << R"({"checkSumSalt": "s",})";
    Json::Value value;
    std::string error;
    EXPECT_TRUE(cloud_server::readJsonFile((folder / "good.json").string(), value, error)) << error;
    EXPECT_EQ(value["checkSumSalt"].asString(), "s");
    EXPECT_FALSE(cloud_server::readJsonFile((folder / "bad.json").string(), value, error));
    EXPECT_NE(error.find("bad.json"), std::string::npos);
    // A missing file has its own message with the full path, so it can be told from a file that
    // doesn't parse.
    EXPECT_FALSE(cloud_server::readJsonFile((folder / "missing.json").string(), value, error));
    EXPECT_EQ(error, "cannot read " + (folder / "missing.json").string());
    std::filesystem::remove_all(folder);
}

// Only the Facebook id is given for the player, so level and chapter come from the defaults, 1
// each. Player 2 is named as a friend and in a score without an entry under "players", and that is
// accepted.
TEST(World, ReadsPlayersWithDefaultsAndRefusesBadEntries) {
    cloud_server::World world;
    std::string error;
    ASSERT_TRUE(cloud_server::parseWorld(jsonOf(R"({"players": [{"facebookId": "1", "friends": ["2"]}],
                                                    "scores": [{"facebookId": "2", "level": 4, "score": 10}]})"),
                                         world, error))
        << error;
    // ASSERT, because the lines after it index the first element and must not run on an empty
    // list.
    ASSERT_EQ(world.players.size(), 1u);
    EXPECT_EQ(world.players[0].userName, "");
    EXPECT_EQ(world.players[0].level, 1);
    EXPECT_EQ(world.players[0].chapter, 1);
    EXPECT_EQ(world.players[0].friends, std::vector<std::string>{"2"});
    ASSERT_EQ(world.scores.size(), 1u);
    EXPECT_EQ(world.scores[0].score, 10);

    // Lists of the wrong type, missing ids or levels, numbers sent as text and values out of
    // range. A friend's id must be a text: [2] is refused where ["2"] was accepted above.
    for (const char* bad : {
             R"([])",
             R"({"players": {}})",
             R"({"players": [{"userName": "x"}]})",
             R"({"players": [{"facebookId": "1", "userName": 3}]})",
             R"({"players": [{"facebookId": "1", "level": 0}]})",
             R"({"players": [{"facebookId": "1", "chapter": "2"}]})",
             R"({"players": [{"facebookId": "1", "friends": "2"}]})",
             R"({"players": [{"facebookId": "1", "friends": [2]}]})",
             R"({"scores": [{"facebookId": "1", "level": 1, "score": -5}]})",
             R"({"scores": [{"facebookId": "1", "score": 5}]})",
         }) {
        // Cleared for every row, so a message left by the row before can't pass for this one's.
        error.clear();
        EXPECT_FALSE(cloud_server::parseWorld(jsonOf(bad), world, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
