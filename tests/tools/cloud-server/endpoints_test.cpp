// The five endpoints over loopback HTTP: golden request bodies in the client's styled form and
// golden answers, checksum refusal, the daily-bonus day, token storage, friends and requests.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/cloud-server/cloud_test_support.h"

namespace {

using cloud_test::Answer;
using cloud_test::CloudServerTest;
using cloud_test::kMarch5At10;
using cloud_test::sum;

// The checksum covers uuid, platform, appVer, buildVer, os, deviceName and jailBroken, joined
// without separators; dailyBonusFor() builds the same text. Country, language and time zone are
// not part of it. Changing a covered field means the checksum must change too.
const char* kDailyBonusRequest = R"({
   "appVer" : "1.0.3",
   "buildVer" : "42",
   "checksum" : "fbf3a8ac9e6908f98236021ea8d3dd6c",
   "country" : "gb",
   "deviceName" : "Pixel 7",
   "jailBroken" : "false",
   "language" : "en",
   "os" : "14",
   "platform" : "android",
   "timeZone" : 1,
   "uuid" : "dev-0001"
}
)";
const char* kTokenRequest = R"({
   "checksum" : "fb357a3f0d765298e7f128f77692a320",
   "token" : "tok-abc",
   "uuid" : "dev-0001"
}
)";
// The signed text is the id, then start, then limit: "1001", "0" and "25" give "1001025".
// friendLevelsPage() signs other pages in the same way.
const char* kFriendLevelsRequest = R"({
   "checksum" : "034ee6d5ff67b0b5fe3236a8fc683b21",
   "facebookId" : "1001",
   "limit" : 25,
   "start" : 0
}
)";
const char* kLevelScoresRequest = R"({
   "checksum" : "7999a8c8cbe79a62473c46577d815024",
   "facebookId" : "1001",
   "level" : 7
}
)";
// The checksum covers the requestId alone, so the recipients can change without a new one. The
// duplicate-request test relies on this.
const char* kFriendRequest = R"({
   "checksum" : "f203ee598a0cf70e19ed6bb64086c25e",
   "facebookId" : "1001",
   "listRecipients" : [ "2002", "2001" ],
   "requestId" : "req-77"
}
)";

// Answers are compared as whole strings, so member order and the absence of spaces are part of
// what the tests fix. A bonus already claimed is still a success, with status 0 and a reward of 0.
const char* kBonus500 = R"({"data":{"message":"","reward":500},"message":"","status":0})";
const char* kBonus0 = R"({"data":{"message":"","reward":0},"message":"","status":0})";
const char* kRefused = R"({"data":null,"message":"Invalid checksum","status":2})";

// Me (1001) with three friends who play, one listed friend who never played (2004) and a
// stranger (9999).
const char* kWorld = R"({
  "players": [
    {"facebookId": "1001", "userName": "Me", "level": 20, "chapter": 2,
     "friends": ["2001", "2002", "2004"]},
    {"facebookId": "2001", "userName": "Al", "level": 12, "chapter": 1},
    {"facebookId": "2002", "userName": "Bea", "level": 30, "chapter": 2},
    {"facebookId": "2003", "userName": "Cy", "level": 3, "friends": ["1001"]},
    {"facebookId": "9999", "userName": "Stranger", "level": 99, "chapter": 5}
  ],
  "scores": [
    {"facebookId": "2001", "level": 7, "score": 4500},
    {"facebookId": "2002", "level": 7, "score": 9000},
    {"facebookId": "2002", "level": 7, "score": 100},
    {"facebookId": "2003", "level": 8, "score": 50},
    {"facebookId": "9999", "level": 7, "score": 99999},
    {"facebookId": "1001", "level": 7, "score": 3000}
  ]
})";

// Makes the same request for another device. Since the uuid is part of the signed text, replacing
// it alone would give a refusal, so the checksum is computed again.
std::string dailyBonusFor(const std::string& uuid) {
    std::string body = kDailyBonusRequest;
    // The 8 is the length of "dev-0001" being replaced; the new uuid may have any length.
    body.replace(body.find("dev-0001"), 8, uuid);
    body.replace(body.find("fbf3a8ac9e6908f98236021ea8d3dd6c"), 32,
                 sum(uuid + "android1.0.34214Pixel 7false"));
    return body;
}

// Signs the numbers in the same decimal form the body carries. The text has no separators, so the
// order id, start, limit matters.
std::string friendLevelsPage(const std::string& id, int start, int limit) {
    Json::Value request;
    request["facebookId"] = id;
    request["start"] = start;
    request["limit"] = limit;
    request["checksum"] = sum(id + std::to_string(start) + std::to_string(limit));
    return Json::writeString(Json::StreamWriterBuilder(), request);
}

// Used where a test needs single members of an answer; a body that is not JSON fails the test and
// shows the text.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    std::string errors;
    std::istringstream stream(text);
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), stream, &value, &errors)) << text;
    return value;
}

// Walks the clock across a day boundary. Claims are kept per device, so a second device is paid on
// a day when the first has already been.
TEST_F(CloudServerTest, DailyBonusIsCreditedOncePerDeviceAndCalendarDay) {
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus500);
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus0);
    // The start is 10:00:00, and 50399 seconds later is the last second of that UTC day; one more
    // second begins the next.
    now = 1709683199;  // 23:59:59 the same day
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus0);
    EXPECT_EQ(post("/checkDailyBonus", dailyBonusFor("dev-0002")).body, kBonus500) << "another device";
    now = 1709683200;  // midnight: the next day
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus500);
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus0);
    // The latest claim was on the following day, so the earlier day must count as used up instead
    // of as merely different.
    now = kMarch5At10;  // a clock set back never pays again
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus0);
}

// Both times fall on one UTC day but on two days at UTC+2. With no offset the second request would
// earn 0, so the second payment proves that the offset moves the boundary.
TEST_F(CloudServerTest, DailyBonusDayFollowsTheConfiguredOffsetAndMessage) {
    // Starts from the running config so that the salt is kept; a fresh one would lack it and the
    // signed request would fail.
    cloud_server::ServerConfig config = server->service().config();
    config.dayOffsetMinutes = 120;
    config.dailyBonusReward = 250;
    config.dailyBonusMessage = "Welcome back!";
    server->service().setConfig(config);
    now = 1709672400;  // 21:00 UTC, 23:00 at UTC+2
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body,
              R"({"data":{"message":"Welcome back!","reward":250},"message":"","status":0})");
    now = 1709677800;  // 22:30 UTC, 00:30 the next day at UTC+2
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body,
              R"({"data":{"message":"Welcome back!","reward":250},"message":"","status":0})");
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus0);
}

// The reply tells whether the stored value changed, and the write counter confirms it in storage,
// where a needless rewrite of the same token would otherwise go unseen.
TEST_F(CloudServerTest, PushTokenIsStoredOnceAndReplacedWhenItChanges) {
    EXPECT_EQ(post("/updateRemoteToken", kTokenRequest).body, R"({"data":{"updated":true},"message":"","status":0})");
    EXPECT_EQ(post("/updateRemoteToken", kTokenRequest).body, R"({"data":{"updated":false},"message":"","status":0})");
    auto stored = [&] {
        // Runs the lambda against the server's storage and hands back its result as a pair: the
        // token, or "none" if there is none, and the number of writes.
        return server->service().withStorage([](cloud_server::Storage& storage) {
            return std::make_pair(storage.pushToken("dev-0001").value_or("none"), storage.pushTokenWrites("dev-0001"));
        });
    };
    // Two posts but one write, because the second carried the same token.
    EXPECT_EQ(stored(), std::make_pair(std::string("tok-abc"), 1));

    // The token is part of the signed text, so the new one needs its own checksum.
    std::string changed = R"({"checksum":")" + sum("dev-0001tok-new") + R"(","token":"tok-new","uuid":"dev-0001"})";
    EXPECT_EQ(post("/updateRemoteToken", changed).body, R"({"data":{"updated":true},"message":"","status":0})");
    EXPECT_EQ(stored(), std::make_pair(std::string("tok-new"), 2));
}

// Friendship counts from either side: 2001 and 2002 are in the list of 1001, while 2003 names 1001
// in its own. 2004 has no player entry and is left out, as is the unrelated 9999. The chapter of
// 2003 comes from the default.
TEST_F(CloudServerTest, FriendLevelsListTheFriendsWhoPlayInIdOrder) {
    seed(kWorld);
    EXPECT_EQ(post("/getFbFriendScores", kFriendLevelsRequest).body,
              R"({"data":{"facebookId":"1001","limit":25,"listFriends":[)"
              R"({"chapter":1,"facebookId":"2001","level":12},)"
              R"({"chapter":2,"facebookId":"2002","level":30},)"
              R"({"chapter":1,"facebookId":"2003","level":3}],"start":0},"message":"","status":0})");
    // An id the server does not know gets an empty list with status 0, not an error.
    EXPECT_EQ(post("/getFbFriendScores", friendLevelsPage("5555", 0, 25)).body,
              R"({"data":{"facebookId":"5555","limit":25,"listFriends":[],"start":0},"message":"","status":0})");
}

// Uses 60 friends, which is not a multiple of the page size, so the last page is short and ends
// the loop.
TEST_F(CloudServerTest, FriendLevelsArePagedByStartAndLimit) {
    Json::Value me;
    me["facebookId"] = "1001";
    Json::Value players(Json::arrayValue);
    for (int i = 0; i < 60; ++i) {
        char id[16];
        // Two-digit padding makes text order equal number order; without it "f10" would sort
        // before "f2".
        std::snprintf(id, sizeof id, "f%02d", i);
        me["friends"].append(id);
        Json::Value player;
        player["facebookId"] = id;
        // The level is derived from the id, so the loop below can tell that each entry carries its
        // own player's data.
        player["level"] = i + 1;
        players.append(player);
    }
    players.append(me);
    Json::Value world;
    world["players"] = players;
    seed(Json::writeString(Json::StreamWriterBuilder(), world));

    // Ask the way the game does: the next page starts after the last one, while pages are full.
    std::vector<std::string> seen;
    std::vector<int> pageSizes;
    int start = 0;
    int limit = 25;
    // The bound stops the test from running forever if the server kept sending full pages.
    for (int guard = 0; guard < 10; ++guard) {
        Json::Value reply = parsed(post("/getFbFriendScores", friendLevelsPage("1001", start, limit)).body);
        ASSERT_EQ(reply["status"].asInt(), 0);
        const Json::Value& data = reply["data"];
        EXPECT_EQ(data["start"].asInt(), start);
        EXPECT_EQ(data["limit"].asInt(), limit);
        int n = static_cast<int>(data["listFriends"].size());
        pageSizes.push_back(n);
        for (const Json::Value& entry : data["listFriends"]) {
            seen.push_back(entry["facebookId"].asString());
            EXPECT_EQ(entry["level"].asInt(), std::stoi(entry["facebookId"].asString().substr(1)) + 1);
        }
        // A page shorter than asked for is the last one. The requests start at 0, 25 and 50 and
        // return 25, 25 and 10.
        if (n < limit) break;
        // Advances by the number received, not the number asked for, so no friend is skipped or
        // repeated.
        start += n;
        limit = n;
    }
    EXPECT_EQ(pageSizes, (std::vector<int>{25, 25, 10}));
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_EQ(seen.front(), "f00");
    EXPECT_EQ(seen.back(), "f59");
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 60u) << "no friend twice";

    // A start equal to the number of friends is allowed and gives an empty page.
    Json::Value past = parsed(post("/getFbFriendScores", friendLevelsPage("1001", 60, 25)).body);
    EXPECT_EQ(past["data"]["listFriends"].size(), 0u);

    cloud_server::ServerConfig config = server->service().config();
    // Now below the requested 25, so the server has to shorten the page.
    config.maxPageSize = 20;
    server->service().setConfig(config);
    Json::Value capped = parsed(post("/getFbFriendScores", friendLevelsPage("1001", 0, 25)).body);
    EXPECT_EQ(capped["data"]["listFriends"].size(), 20u);
    // A client that takes fewer entries than it asked for as the end would stop too early, so the
    // answer has to tell it the size in use.
    EXPECT_EQ(capped["data"]["limit"].asInt(), 20) << "the page size actually used is echoed";
}

// Of two scores for 2002 the 9000 counts, although the 100 comes later in the document. 2003 has a
// score on level 8 only, 9999 is no friend, and the player's own 3000 is not listed. The
// createDate is the server clock's time.
TEST_F(CloudServerTest, LevelScoresListFriendsBestScoresBestFirst) {
    seed(kWorld);
    EXPECT_EQ(post("/getFbFriendScoresForLevel", kLevelScoresRequest).body,
              R"({"data":{"createDate":1709632800,"facebookId":"1001","level":7,"scores":[)"
              R"({"facebookId":"2002","score":9000,"userName":"Bea"},)"
              R"({"facebookId":"2001","score":4500,"userName":"Al"}]},"message":"","status":0})");

    // A later, better submission replaces the best score.
    seed(R"({"scores": [{"facebookId": "2001", "level": 7, "score": 12000}]})");
    // The second document held a single score, yet two are listed, so seeding adds to the world
    // and does not replace it. With 12000, 2001 now passes the 9000 of 2002.
    Json::Value reply = parsed(post("/getFbFriendScoresForLevel", kLevelScoresRequest).body);
    ASSERT_EQ(reply["data"]["scores"].size(), 2u);
    EXPECT_EQ(reply["data"]["scores"][0]["facebookId"].asString(), "2001");
    EXPECT_EQ(reply["data"]["scores"][0]["score"].asInt(), 12000);
}

// The request id decides what is a duplicate. The repeat has other recipients and arrives a minute
// later, so the listing shows whether any part of the first record was overwritten.
TEST_F(CloudServerTest, FriendRequestsAreRecordedOncePerRequestId) {
    EXPECT_EQ(post("/sendFriendRequests", kFriendRequest).body,
              R"({"data":{"recorded":true,"requestId":"req-77"},"message":"","status":0})");
    now = kMarch5At10 + 60;
    // The same checksum remains valid here because it signs the request id and not the recipients.
    std::string again = R"({"checksum":"f203ee598a0cf70e19ed6bb64086c25e","facebookId":"1001",)"
                        R"("listRecipients":["3003"],"requestId":"req-77"})";
    EXPECT_EQ(post("/sendFriendRequests", again).body,
              R"({"data":{"recorded":false,"requestId":"req-77"},"message":"","status":0})");

    // One entry with the first recipients and the first arrival time: the repeat was neither added
    // nor merged.
    Answer listed = cloud_test::get(server->port(), "/admin/friendRequests");
    EXPECT_EQ(listed.body, R"({"data":{"requests":[{"facebookId":"1001","listRecipients":["2002","2001"],)"
                           R"("receivedAt":1709632800,"requestId":"req-77"}]},"message":"","status":0})");
}

// Each case carries a well-formed checksum of 32 digits that is wrong for its body, so the refusal
// comes from comparing the value and not from a missing or short field.
TEST_F(CloudServerTest, AWrongChecksumIsRefusedAndChangesNothing) {
    struct Case {
        const char* path;
        std::string body;
    };
    auto withChecksum = [](std::string body, const std::string& value) {
        // The 14 is the length of the key, its quotes, the spaced colon and the opening quote, so
        // `at` points to the first digit. It fits the styled bodies; a compact body would need
        // another offset.
        size_t at = body.find("\"checksum\" : \"") + 14;
        body.replace(at, 32, value);
        return body;
    };
    // The comparison is case-sensitive, so the right digits in capitals are refused as well.
    std::string upper = "FBF3A8AC9E6908F98236021EA8D3DD6C";
    const Case cases[] = {
        // The right text without the salt.
        {"/checkDailyBonus", withChecksum(kDailyBonusRequest, cloud_server::md5Hex("dev-0001android1.0.34214Pixel 7false"))},
        // The right checksum in capitals.
        {"/checkDailyBonus", withChecksum(kDailyBonusRequest, upper)},
        // Another device's checksum.
        {"/checkDailyBonus", withChecksum(kDailyBonusRequest, sum("dev-0002android1.0.34214Pixel 7false"))},
        {"/updateRemoteToken", withChecksum(kTokenRequest, sum("dev-0001tok-abd"))},
        // Start and limit swapped.
        {"/getFbFriendScores", withChecksum(kFriendLevelsRequest, sum("1001250"))},
        {"/getFbFriendScoresForLevel", withChecksum(kLevelScoresRequest, sum("10018"))},
        // The checksum of the recipients instead of the request id.
        {"/sendFriendRequests", withChecksum(kFriendRequest, sum("20022001"))},
    };
    for (const Case& c : cases) {
        Answer answer = post(c.path, c.body);
        // The refusal is carried in the envelope with status 2, while the HTTP exchange itself
        // succeeds.
        EXPECT_EQ(answer.status, 200) << c.path;
        EXPECT_EQ(answer.body, kRefused) << c.path << "\n" << c.body;
    }
    // Nothing was claimed, stored or recorded by the refused requests.
    EXPECT_EQ(post("/checkDailyBonus", kDailyBonusRequest).body, kBonus500);
    // A first-time answer of true shows that the refused token left no trace; false would mean it
    // had been stored.
    EXPECT_EQ(post("/updateRemoteToken", kTokenRequest).body, R"({"data":{"updated":true},"message":"","status":0})");
    EXPECT_EQ(post("/sendFriendRequests", kFriendRequest).body,
              R"({"data":{"recorded":true,"requestId":"req-77"},"message":"","status":0})");
}

// A trailing slash makes a different path, and GET on a served path is answered like an unknown
// one. These are HTTP 404, unlike a checksum refusal, but the body has the same envelope.
TEST_F(CloudServerTest, OnlyPostOnTheFivePathsIsServed) {
    Answer unknown = post("/checkDailyBonus/", kDailyBonusRequest);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, R"({"data":null,"message":"Unknown endpoint","status":2})");
    Answer got = cloud_test::get(server->port(), "/checkDailyBonus");
    EXPECT_EQ(got.status, 404);
    EXPECT_EQ(got.body, R"({"data":null,"message":"Unknown endpoint","status":2})");
}

// The players are valid and come first in the document, while the score has a text level and no
// score value. The whole document must therefore be checked before any of it is stored.
TEST_F(CloudServerTest, AdminWorldRefusesABadDocumentWhole) {
    Answer answer = cloud_test::post(server->port(), "/admin/world",
                                     R"({"players": [{"facebookId": "1001", "friends": ["2001"]},)"
                                     R"( {"facebookId": "2001"}], "scores": [{"facebookId": "2001", "level": "7"}]})");
    EXPECT_EQ(answer.body,
              R"({"data":null,"message":"Bad request: scores[0]: needs a non-empty \"facebookId\", an integer )"
              R"(\"level\" and an integer \"score\" of at least 0","status":2})");
    // Had the players been kept, 2001 would appear as a friend here.
    EXPECT_EQ(post("/getFbFriendScores", kFriendLevelsRequest).body,
              R"({"data":{"facebookId":"1001","limit":25,"listFriends":[],"start":0},"message":"","status":0})")
        << "none of the document was applied";
}

TEST_F(CloudServerTest, ListensOnLoopbackOnly) {
    EXPECT_TRUE(post("/checkDailyBonus", kDailyBonusRequest).arrived);
    // 127.0.0.2 reaches this machine too, but only a server bound to every address answers there.
    httplib::Client other("127.0.0.2", server->port());
    // A short limit keeps the test quick on a machine where the attempt hangs instead of being
    // refused at once.
    other.set_connection_timeout(std::chrono::seconds(2));
    httplib::Result result = other.Post("/checkDailyBonus", kDailyBonusRequest, cloud_test::kJsonType);
    EXPECT_FALSE(result);
    // The failure has to be in connecting; a read time-out would mean that something had accepted
    // the connection.
    EXPECT_EQ(result.error(), httplib::Error::Connection);
    EXPECT_EQ(server->baseAddress(), "http://127.0.0.1:" + std::to_string(server->port()));
}

}  // namespace
