// The offline Facebook account's endpoints over loopback HTTP: friend pages, avatars, binding
// players to Facebook ids (bind, switch, sign up) and the bound players' scores among the
// friends' scores.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "tests/tools/cloud-server/cloud_test_support.h"

namespace {

using cloud_test::Answer;
using cloud_test::sum;

// A text that doesn't parse isn't reported here; the caller's checks on the members then fail.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// Writes a request body on one line.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// The players that 1001 lists as friends are the installed ones; 3001 and 3002 are in no list and
// serve as people to invite. 2002 and 2003 share the name Bo on purpose, so code that tells
// players apart by name would mix them up. 2003 starts without a score, which the last test relies
// on.
constexpr const char* kWorld = R"({
  "players": [
    {"facebookId": "1001", "userName": "Me", "friends": ["2001", "2002", "2003"]},
    {"facebookId": "2001", "userName": "Al", "level": 12},
    {"facebookId": "2002", "userName": "Bo", "level": 4},
    {"facebookId": "2003", "userName": "Bo", "level": 7},
    {"facebookId": "3001", "userName": "Cy"},
    {"facebookId": "3002", "userName": "Di"}
  ],
  "scores": [{"facebookId": "2001", "level": 1, "score": 4500},
             {"facebookId": "2002", "level": 1, "score": 3000}]
})";

// Every test starts from the world above and talks to the server through these helpers, which add
// the checksum and return the parsed answer. The HTTP status is dropped; tests look at the status
// or message inside the answer.
class FacebookEndpointsTest : public cloud_test::CloudServerTest {
protected:
    void SetUp() override {
        // This override replaces the base class's set-up, so that has to be called by hand, and
        // before the world is seeded.
        CloudServerTest::SetUp();
        seed(kWorld);
    }
    // The checksum text is given apart from the members, so a test can send one that doesn't
    // match.
    Json::Value call(const std::string& path, Json::Value members, const std::string& checksumText) {
        members["checksum"] = sum(checksumText);
        return parsed(post(path, compact(members)).body);
    }
    // The checksum covers id, start and limit, for example "1001" + "0" + "2", but not the
    // `installed` flag.
    Json::Value friends(const std::string& me, bool installed, int start, int limit) {
        Json::Value request;
        request["facebookId"] = me;
        request["installed"] = installed;
        request["start"] = start;
        request["limit"] = limit;
        return call("/getFacebookFriends", request, me + std::to_string(start) + std::to_string(limit));
    }
    std::string logIn(const std::string& uuid) {
        Json::Value request;
        request["uuid"] = uuid;
        return call("/logInDevice", request, uuid)["data"]["userId"].asString();
    }
    // Binds an existing player, known by its user id, to a Facebook id. The name is sent along but
    // isn't part of the checksum.
    Json::Value link(const std::string& userId, const std::string& facebookId) {
        Json::Value request;
        request["userId"] = userId;
        request["facebookId"] = facebookId;
        request["facebookName"] = "Name " + facebookId;
        return call("/linkFacebook", request, userId + facebookId);
    }
    // For the two endpoints that start from a device instead of a player, so the uuid takes the
    // place of the user id. Only signing up sends a name, since it makes a new player.
    Json::Value deviceCall(const std::string& path, const std::string& uuid, const std::string& facebookId) {
        Json::Value request;
        request["uuid"] = uuid;
        request["facebookId"] = facebookId;
        if (path == "/signUpFacebookPlayer") request["facebookName"] = "Name " + facebookId;
        return call(path, request, uuid + facebookId);
    }
    // Keeps the order of the page, so comparing the result checks the order as well.
    static std::vector<std::string> ids(const Json::Value& page) {
        std::vector<std::string> out;
        for (const Json::Value& entry : page["data"]["listFriends"]) out.push_back(entry["facebookId"].asString());
        return out;
    }
};

TEST_F(FacebookEndpointsTest, FriendsComePageByPageInstalledOnesWithTheirLevels) {
    // Three friends at two a page: the first page ends with "2" as its `after`, which is the start
    // of the next one, and the second page holds the one friend left.
    Json::Value first = friends("1001", true, 0, 2);
    EXPECT_EQ(ids(first), (std::vector<std::string>{"2001", "2002"}));
    EXPECT_EQ(first["data"]["listFriends"][0]["level"].asInt(), 12);
    EXPECT_EQ(first["data"]["listFriends"][0]["userName"].asString(), "Al");
    EXPECT_TRUE(first["data"]["listFriends"][0]["isInstalled"].asBool());
    EXPECT_EQ(first["data"]["after"].asString(), "2");
    Json::Value second = friends("1001", true, 2, 2);
    EXPECT_EQ(ids(second), (std::vector<std::string>{"2003"}));
    EXPECT_EQ(second["data"]["after"].asString(), "");

    // The other list: players of the world who are not friends of 1001, without 1001 itself.
    Json::Value invitable = friends("1001", false, 0, 25);
    EXPECT_EQ(ids(invitable), (std::vector<std::string>{"3001", "3002"}));
    EXPECT_FALSE(invitable["data"]["listFriends"][0]["isInstalled"].asBool());

    Json::Value wrongSum;
    wrongSum["facebookId"] = "1001";
    wrongSum["installed"] = true;
    wrongSum["start"] = 0;
    wrongSum["limit"] = 2;
    // The request says limit 2 but the checksum text says 3, so the two don't match.
    EXPECT_EQ(call("/getFacebookFriends", wrongSum, "1001" "0" "3")["message"].asString(),
              "Invalid checksum");
    // Now the checksum is right, as the flag isn't part of it, and what gets the request refused
    // is the flag's type.
    wrongSum["installed"] = "yes";
    EXPECT_EQ(call("/getFacebookFriends", wrongSum, "1001" "0" "2")["status"].asInt(), 2);
}

TEST_F(FacebookEndpointsTest, EveryPlayerHasAGeneratedPicture) {
    Answer picture = cloud_test::get(server->port(), "/avatar/2001.png");
    ASSERT_EQ(picture.status, 200);
    // The PNG signature is 8 bytes long, and its second to fourth bytes are the letters PNG. The
    // picture depends on the id: the same one gives the same bytes again, another one gives
    // different bytes.
    ASSERT_GT(picture.body.size(), 8u);
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");
    EXPECT_EQ(cloud_test::get(server->port(), "/avatar/2001.png").body, picture.body);
    EXPECT_NE(cloud_test::get(server->port(), "/avatar/2002.png").body, picture.body);
}

TEST_F(FacebookEndpointsTest, PlayersAreBoundSwitchedAndSignedUpOncePerFacebookId) {
    const std::string first = logIn("device-a");
    const std::string second = logIn("device-b");
    // A conflict is not an error here: the answer comes with an `outcome` that says which side is
    // already bound, the Facebook id or the player. An unknown player is an error with a message.
    EXPECT_EQ(link(first, "1001")["data"]["outcome"].asString(), "bound");
    EXPECT_EQ(link(first, "1001")["data"]["outcome"].asString(), "bound") << "again: the same";
    EXPECT_EQ(link(second, "1001")["data"]["outcome"].asString(), "facebookIdTaken");
    EXPECT_EQ(link(first, "5005")["data"]["outcome"].asString(), "playerTaken");
    EXPECT_EQ(link("nobody", "5005")["message"].asString(), "Unknown player");

    // Device b takes the player of 1001, also at its next login.
    EXPECT_EQ(deviceCall("/switchFacebookPlayer", "device-b", "1001")["data"]["userId"].asString(), first);
    // The switch is kept with the device, not just answered once: the next login finds the player
    // of 1001 and no longer the one device b made at first.
    EXPECT_EQ(logIn("device-b"), first);
    EXPECT_EQ(deviceCall("/switchFacebookPlayer", "device-b", "5005")["message"].asString(),
              "No player has this Facebook id");

    // Device a signs up a new player for 5005; 1001 has one already.
    const std::string made = deviceCall("/signUpFacebookPlayer", "device-a", "5005")["data"]["userId"].asString();
    ASSERT_FALSE(made.empty());
    EXPECT_NE(made, first);
    // Device a has moved to the new player, while the one bound to 1001 remains, which the next
    // refusal shows.
    EXPECT_EQ(logIn("device-a"), made);
    EXPECT_EQ(deviceCall("/signUpFacebookPlayer", "device-a", "1001")["message"].asString(),
              "A player has this Facebook id");
    // Reads the new player's record to see that signing up also bound it to 5005, without a
    // separate link call.
    Json::Value request;
    request["userId"] = made;
    EXPECT_EQ(call("/getPlayer", request, made)["data"]["facebookId"].asString(), "5005");
}

TEST_F(FacebookEndpointsTest, ABoundPlayersMergedScoresAndLevelAreAmongTheFriends) {
    const std::string player = logIn("device-c");
    // 2003 is already a friend in the seeded world; binding a player to that id lets the player's
    // own record count for the friend.
    ASSERT_EQ(link(player, "2003")["data"]["outcome"].asString(), "bound");
    Json::Value merge;
    merge["userId"] = player;
    // Eight levels have a score and the player stands at level 9. The first score, 3500, lies
    // between the seeded 4500 and 3000, so it also tests the order.
    merge["playData"] = R"({"level": 9, "chapter": 1, "gameInfo": {"gold": 0,
        "scores": [3500, 1, 1, 1, 1, 1, 1, 1], "stars": [2, 1, 1, 1, 1, 1, 1, 1]}})";
    ASSERT_EQ(call("/mergePlayData", merge, player + merge["playData"].asString())["status"].asInt(), 0);

    Json::Value request;
    request["facebookId"] = "1001";
    request["level"] = 1;
    // The checksum text is the id 1001 followed by the level 1. The rows come with the highest
    // score first: 4500, 3500, 3000.
    Json::Value scores = call("/getFbFriendScoresForLevel", request, "10011")["data"]["scores"];
    ASSERT_EQ(scores.size(), 3u);
    // Two friends of one name keep a row each.
    EXPECT_EQ(scores[0]["facebookId"].asString(), "2001");
    EXPECT_EQ(scores[1]["facebookId"].asString(), "2003");
    EXPECT_EQ(scores[1]["userName"].asString(), "Bo");
    EXPECT_EQ(scores[1]["score"].asInt(), 3500);
    EXPECT_EQ(scores[2]["facebookId"].asString(), "2002");
    EXPECT_EQ(scores[2]["userName"].asString(), "Bo");

    // Its level too: eight levels passed beat the seeded 7.
    Json::Value levels;
    levels["facebookId"] = "1001";
    levels["start"] = 0;
    levels["limit"] = 10;
    Json::Value friends = call("/getFbFriendScores", levels, "1001" "0" "10")["data"]["listFriends"];
    ASSERT_EQ(friends.size(), 3u);
    // This list keeps the order of the friends, not of scores, so 2003 is last. Its level 9 comes
    // from the merged play data, while the other Bo, 2002, keeps the seeded 4.
    EXPECT_EQ(friends[2]["facebookId"].asString(), "2003");
    EXPECT_EQ(friends[2]["level"].asInt(), 9);
    EXPECT_EQ(friends[1]["level"].asInt(), 4);
}

}  // namespace
