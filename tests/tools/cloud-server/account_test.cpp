// The saga account endpoints over loopback HTTP: device login, the player record, merged play
// data, gold by request id, the inbox, and the fault window and dropReply.
#include <gtest/gtest.h>
#include <json/json.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/tools/cloud-server/cloud_test_support.h"

namespace {

using cloud_server::EndpointBehaviour;
using cloud_server::Fault;
using cloud_test::Answer;
using cloud_test::sum;

// The parse result is not looked at here; text that isn't JSON shows up in the caller's
// expectations on the members.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// Without indentation the text is one line with no spaces, and jsoncpp writes the members of an
// object sorted by name, so whole texts can be compared.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// Each helper builds one kind of request and the text its checksum is taken over: the request's
// values joined without a separator, in the order the endpoint expects. Changing a member without
// that text gets the request refused before the tested rule is reached.
class AccountTest : public cloud_test::CloudServerTest {
protected:
    // Posts `members` with the checksum over `checksumText`.
    Answer call(const std::string& path, Json::Value members, const std::string& checksumText) {
        // The members are a copy, so the caller's request stays without a checksum and can be sent
        // again.
        members["checksum"] = sum(checksumText);
        return post(path, compact(members));
    }
    // Returns the player's id; `created`, if given, tells whether this login made the player.
    std::string logIn(const std::string& uuid, bool* created = nullptr) {
        Json::Value request;
        request["uuid"] = uuid;
        Json::Value answer = parsed(call("/logInDevice", request, uuid).body);
        if (created) *created = answer["data"]["created"].asBool();
        return answer["data"]["userId"].asString();
    }
    Answer record(const std::string& userId) {
        Json::Value request;
        request["userId"] = userId;
        return call("/getPlayer", request, userId);
    }
    // The play data travels as JSON text inside a string, and the checksum covers that exact text,
    // so even its spaces and line breaks count.
    Answer merge(const std::string& userId, const std::string& playData) {
        Json::Value request;
        request["userId"] = userId;
        request["playData"] = playData;
        return call("/mergePlayData", request, userId + playData);
    }
    // The amount is a JSON value so that tests can send wrong types. Only an int joins the
    // checksum text: jsoncpp's asInt throws for a text or a number out of range, so for those the
    // sum covers the two ids alone.
    Answer gold(const std::string& path, const std::string& userId, const std::string& requestId,
                const Json::Value& amount) {
        Json::Value request;
        request["userId"] = userId;
        request["requestId"] = requestId;
        request["amount"] = amount;
        return call(path, request, userId + requestId + (amount.isInt() ? std::to_string(amount.asInt()) : ""));
    }
    // Reads the gold from the stored record rather than from a gold answer, so it shows what was
    // really kept.
    int balance(const std::string& userId) { return parsed(record(userId).body)["data"]["gameInfo"]["gold"].asInt(); }
};

// The whole answer to a request whose user id belongs to no player, shared by the tests below.
const char* kRefusedPlayer = R"({"data":null,"message":"Unknown player","status":2})";

TEST_F(AccountTest, ADeviceGetsItsPlayerAtFirstLoginAndTheRecordInThePlayerForm) {
    bool created = false;
    const std::string id = logIn("dev-1", &created);
    EXPECT_TRUE(created);
    ASSERT_FALSE(id.empty());
    // The same uuid must give the same id, and the call writes `created` anew, from true to false.
    EXPECT_EQ(logIn("dev-1", &created), id);
    EXPECT_FALSE(created) << "the second login finds the same player";
    EXPECT_NE(logIn("dev-2"), id);

    // A new player starts at level 1 and chapter 1 with no gold, scores or stars. The expected
    // members stand in alphabetical order because that is how they are written.
    EXPECT_EQ(record(id).body, R"({"data":{"chapter":1,"facebookId":"","facebookName":"","gameInfo":)"
                               R"({"gold":0,"scores":[],"stars":[]},"level":1,"listFriends":{},"userId":")" +
                                   id + R"("},"message":"","status":0})");
    EXPECT_EQ(record("nobody").body, kRefusedPlayer);
    // The checksum is well formed but made for another uuid, so this is refused for not matching
    // the content.
    Json::Value forged;
    forged["uuid"] = "dev-1";
    forged["checksum"] = sum("dev-2");
    EXPECT_EQ(post("/logInDevice", compact(forged)).body, R"({"data":null,"message":"Invalid checksum","status":2})");
}

TEST_F(AccountTest, MergingKeepsTheHigherScoreAndStarsOfEachLevelAndIgnoresGold) {
    const std::string id = logIn("dev-1");
    // The 900 gold sent here must not reach the record: play data can't create gold, which changes
    // through the gold endpoints.
    ASSERT_EQ(merge(id, R"({"level": 4, "chapter": 1, "gameInfo": {"gold": 900, "scores": [100, 200, 300],
                           "stars": [1, 3, 2]}})").status, 200);
    // Level by level the higher value wins: 100 and 150 give 150, 200 and 50 give 200, and 300
    // stays because the shorter list says nothing about the third level. The player's level stays
    // at the higher of 4 and 3.
    Answer shorter = merge(id, R"({"level": 3, "chapter": 1, "gameInfo": {"gold": 5, "scores": [150, 50],
                                  "stars": [1, 2]}})");
    Json::Value info = parsed(shorter.body)["data"];
    EXPECT_EQ(compact(info["gameInfo"]), R"({"gold":0,"scores":[150,200,300],"stars":[1,3,2]})")
        << "per level the higher, never shorter, gold untouched";
    EXPECT_EQ(info["level"].asInt(), 4);
    // A longer list extends the record: the fourth level adds score 7 and one star. The zeros
    // lower nothing, while the third level's stars rise from 2 to 3 though its score stays 300, so
    // scores and stars are merged apart from each other.
    merge(id, R"({"level": 5, "chapter": 2, "gameInfo": {"gold": 0, "scores": [0, 0, 0, 7], "stars": [0, 0, 3, 1]}})");
    info = parsed(record(id).body)["data"];
    EXPECT_EQ(compact(info["gameInfo"]), R"({"gold":0,"scores":[150,200,300,7],"stars":[1,3,3,1]})");
    EXPECT_EQ(info["level"].asInt(), 5);
    EXPECT_EQ(info["chapter"].asInt(), 2);
    EXPECT_EQ(merge("nobody", R"({"level": 1, "chapter": 1, "gameInfo": {"gold": 0, "scores": [], "stars": []}})").body,
              kRefusedPlayer);
}

TEST_F(AccountTest, PlayDataNotOfTheRecordsFormIsRefusedAndTheRecordStaysAsItWas) {
    const std::string id = logIn("dev-1");
    merge(id, R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": [100], "stars": [2]}})");
    const std::string before = record(id).body;
    // The record holds score 100 and 2 stars, and many rows offer 900 and 3, so a row that was
    // applied in part would show in the comparison at the end. The objects fail by a missing or
    // mistyped member, lists of unequal length, a negative value, more than 3 stars, a fraction or
    // a score one above INT_MAX.
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"chapter": 1, "gameInfo": {"gold": 0, "scores": [900], "stars": [3]}})",
        R"({"level": "2", "chapter": 1, "gameInfo": {"gold": 0, "scores": [900], "stars": [3]}})",
        R"({"level": 2, "chapter": 1, "gameInfo": {"scores": [900], "stars": [3]}})",
        R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": [900, 1], "stars": [3]}})",
        R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": [-900], "stars": [3]}})",
        R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": [900], "stars": [4]}})",
        R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": [900.5], "stars": [3]}})",
        R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": [2147483648], "stars": [3]}})",
        R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": "900", "stars": [3]}})",
        R"({"level": 2, "chapter": -1, "gameInfo": {"gold": 0, "scores": [900], "stars": [3]}})",
    };
    for (const char* playData : cases) {
        SCOPED_TRACE(playData);
        Json::Value answer = parsed(merge(id, playData).body);
        EXPECT_EQ(answer["status"].asInt(), 2);
        // rfind with position 0 looks only at the start of the message, so this checks for a
        // prefix.
        EXPECT_EQ(answer["message"].asString().rfind("Bad request: ", 0), 0u) << answer["message"];
    }
    Json::Value request;
    request["userId"] = id;
    // There is no play data text to sum here, so the checksum below covers the user id alone.
    request["playData"]["level"] = 2;  // an object, not its text
    EXPECT_EQ(parsed(call("/mergePlayData", request, id).body)["status"].asInt(), 2);
    EXPECT_EQ(record(id).body, before);
}

TEST_F(AccountTest, GoldChangesOncePerRequestIdWithinZeroToIntMax) {
    const std::string id = logIn("dev-1");
    // The balance runs 0 + 20 = 20, then 20 - 9 = 11. The repeated "a1" is answered with its old
    // 20 though the balance is 11 by then, and adds nothing.
    EXPECT_EQ(gold("/addGold", id, "a1", 20).body,
              R"({"data":{"gold":20,"repeated":false,"requestId":"a1"},"message":"","status":0})");
    EXPECT_EQ(gold("/consumeGold", id, "c1", 9).body,
              R"({"data":{"gold":11,"repeated":false,"requestId":"c1"},"message":"","status":0})");
    EXPECT_EQ(gold("/addGold", id, "a1", 20).body,
              R"({"data":{"gold":20,"repeated":true,"requestId":"a1"},"message":"","status":0})")
        << "a repeat is answered with the balance it made";
    // 12 is one more than the 11 left; the request is refused whole instead of taking what is
    // there.
    EXPECT_EQ(gold("/consumeGold", id, "c2", 12).body, R"({"data":null,"message":"Not enough gold","status":2})");
    // "a1" was an addition of 20, so using it to consume is refused even with the same amount.
    EXPECT_EQ(parsed(gold("/consumeGold", id, "a1", 20).body)["message"].asString(),
              "The request id was used for another operation");
    // "c1" was a consumption of 9 and can't become an addition of 10.
    EXPECT_EQ(parsed(gold("/addGold", id, "c1", 10).body)["status"].asInt(), 2);
    // Still 20 - 9: neither the repeat nor the three refusals changed the balance.
    EXPECT_EQ(balance(id), 11);

    // The name goes into the request id, as in "x-negative", so no row can be refused merely for
    // reusing an id.
    const struct {
        const char* name;
        Json::Value amount;
    } refusedAmounts[] = {
        {"negative", -1}, {"above INT_MAX", Json::Value(Json::Int64(2147483648LL))}, {"a text", "5"}, {"a fraction", 5.5},
    };
    for (const auto& c : refusedAmounts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parsed(gold("/addGold", id, std::string("x-") + c.name, c.amount).body)["status"].asInt(), 2);
    }
    EXPECT_EQ(balance(id), 11);

    // 11 + INT_MAX doesn't fit in an int, so the balance stops at INT_MAX instead of wrapping to a
    // negative number. Consuming INT_MAX then empties it exactly, and an amount of 0 is accepted.
    EXPECT_EQ(parsed(gold("/addGold", id, "big", INT_MAX).body)["data"]["gold"].asInt(), INT_MAX)
        << "credit saturates";
    EXPECT_EQ(parsed(gold("/consumeGold", id, "all", INT_MAX).body)["data"]["gold"].asInt(), 0);
    EXPECT_EQ(parsed(gold("/consumeGold", id, "zero", 0).body)["status"].asInt(), 0);
    EXPECT_EQ(gold("/addGold", "nobody", "n1", 1).body, kRefusedPlayer);
}

TEST_F(AccountTest, FriendRequestsAndLivesSentBackFillTheInboxUntilAcknowledged) {
    const std::string me = logIn("dev-1");
    const std::string friendId = logIn("dev-2");
    // Names 1001 only; the name Al for 2001 is first given by the binding below.
    seed(R"({"players": [{"facebookId": "1001", "userName": "Me"}]})");
    // Inbox messages are addressed by Facebook id, so both players need one before anything can
    // reach them. This endpoint is called without a checksum.
    for (const auto& [user, facebookId, name] :
         {std::tuple{me, "1001", "Me"}, std::tuple{friendId, "2001", "Al"}}) {
        Json::Value binding;
        binding["userId"] = user;
        binding["facebookId"] = facebookId;
        binding["facebookName"] = name;
        ASSERT_EQ(parsed(post("/admin/account", compact(binding)).body)["status"].asInt(), 0);
    }
    // The sender is given by Facebook id, not by player id, and the checksum covers the request id
    // alone. 3001 is bound to no player in this test, yet the request as a whole is accepted.
    Json::Value request;
    request["facebookId"] = "2001";
    request["requestId"] = "req-1";
    request["listRecipients"].append("1001");
    request["listRecipients"].append("3001");
    ASSERT_EQ(parsed(call("/sendFriendRequests", request, "req-1").body)["status"].asInt(), 0);
    call("/sendFriendRequests", request, "req-1");  // the same request again adds nothing

    // Asks by player id, while the messages it returns name both sides by Facebook id.
    auto inbox = [&](const std::string& user) {
        Json::Value ask;
        ask["userId"] = user;
        return parsed(call("/getInbox", ask, user).body)["data"]["messages"];
    };
    // One message although the request was sent twice. Type 1 is a friend request; a life sent
    // back, further down, has type 2.
    EXPECT_EQ(compact(inbox(me)), R"([{"messageType":1,"receiverId":"1001","requestId":"req-1",)"
                                  R"("senderId":"2001","senderName":"Al"}])");

    // The sender is a player id here, and the answer counts the recipients served. The message
    // must still carry the sender's Facebook id and name, taken from the binding.
    Json::Value life;
    life["userId"] = me;
    life["listRecipients"].append("2001");
    EXPECT_EQ(parsed(call("/sendLifeBack", life, me + "2001").body)["data"]["sent"].asInt(), 1);
    const Json::Value gifts = inbox(friendId);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]["messageType"].asInt(), 2);
    EXPECT_EQ(gifts[0]["senderId"].asString(), "1001");
    EXPECT_EQ(gifts[0]["senderName"].asString(), "Me");
    // This request has no request id, so the server can't tell a repeat from a second gift and
    // must keep both.
    call("/sendLifeBack", life, me + "2001");
    EXPECT_EQ(inbox(friendId).size(), 2u) << "every life sent is a message of its own";

    // Removes messages by the request id they carry; the count of 1 shows that there was one to
    // remove.
    Json::Value done;
    done["userId"] = me;
    done["requestIds"].append("req-1");
    EXPECT_EQ(parsed(call("/acknowledgeInbox", done, me + "req-1").body)["data"]["removed"].asInt(), 1);
    EXPECT_EQ(inbox(me).size(), 0u);
    EXPECT_EQ(inbox(logIn("dev-3")).size(), 0u) << "no Facebook account, no inbox";
}

TEST_F(AccountTest, InstalledFriendsAndThePushRecordAreKeptWithThePlayer) {
    const std::string id = logIn("dev-1");
    Json::Value friends;
    friends["userId"] = id;
    friends["facebookId"] = "1001";
    friends["listFriends"].append("2002");
    friends["listFriends"].append("2001");
    // The checksum text is the player's id, then 1001, then the friends joined by "+" in the order
    // sent: 2002+2001. The record lists them the other way round because they are the keys of a
    // JSON object, which are written sorted.
    EXPECT_EQ(parsed(call("/updateInstalledFriends", friends, id + "10012002+2001").body)["data"]["added"].asInt(), 2);
    EXPECT_EQ(compact(parsed(record(id).body)["data"]["listFriends"]), R"({"2001":true,"2002":true})");

    Json::Value push;
    push["userId"] = id;
    push["pushInfo"] = R"({"token":"t"})";
    EXPECT_EQ(parsed(call("/updatePushInfo", push, id + R"({"token":"t"})").body)["status"].asInt(), 0);
    // The player record has no member for the push data, so the test reads the server's storage
    // directly. The text must come back exactly as it was sent.
    EXPECT_EQ(server->service().withStorage([&](cloud_server::Storage& s) { return s.accounts().pushInfo(id); }),
              std::optional<std::string>(R"({"token":"t"})"));
    push["userId"] = "nobody";
    EXPECT_EQ(call("/updatePushInfo", push, std::string("nobody") + R"({"token":"t"})").body, kRefusedPlayer);
}

TEST_F(AccountTest, AFaultWindowHitsOnlyItsRequestsAndDropReplyAppliesFirst) {
    const std::string id = logIn("dev-1");
    EndpointBehaviour window;
    // Skips one request, then fails two: of five requests the second and third get 503, the status
    // used when none is set, and the window is then spent.
    window.fault = Fault::HttpStatus;
    window.faultAfter = 1;
    window.faultCount = 2;
    setBehaviour("/addGold", window);
    std::vector<int> statuses;
    // Ids w0 to w4 are all different, so no request counts as a repeat of another.
    for (int i = 0; i < 5; ++i) statuses.push_back(gold("/addGold", id, "w" + std::to_string(i), 1).status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 503, 503, 200, 200}));
    // Three requests went through with 1 gold each; the two failed ones were not applied.
    EXPECT_EQ(balance(id), 3);

    // The other kind of fault: the request is carried out and only its answer is lost. With a
    // count of 1 it hits the first request, which takes 3 - 2 = 1.
    EndpointBehaviour dropReply;
    dropReply.fault = Fault::DropReply;
    dropReply.faultCount = 1;
    setBehaviour("/consumeGold", dropReply);
    EXPECT_FALSE(gold("/consumeGold", id, "d1", 2).arrived);
    EXPECT_EQ(balance(id), 1) << "applied before the connection was dropped";
    // Sending the same id again is how a client recovers from a lost answer: it learns the balance
    // of 1 and the gold is not taken twice.
    EXPECT_EQ(gold("/consumeGold", id, "d1", 2).body,
              R"({"data":{"gold":1,"repeated":true,"requestId":"d1"},"message":"","status":0})");
    EXPECT_EQ(balance(id), 1);
}

}  // namespace
