// Each configured misbehaviour as a client with a short time-out sees it, per endpoint.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <sstream>
#include <string>

#include "tests/tools/cloud-server/cloud_test_support.h"

namespace {

using cloud_server::EndpointBehaviour;
using cloud_server::Fault;
using cloud_test::Answer;
using cloud_test::CloudServerTest;
using cloud_test::sum;
using std::chrono::milliseconds;

// Gives one endpoint a behaviour at a time, posts to it with a chosen time-out, and judges the
// result by whether an answer arrived, its status, its body and the seconds it took. Upper and
// lower time bounds tell a late answer, a silent one and a dropped connection apart. The token
// request doubles as a probe of server state: a token that is new gives "updated":true and a
// repeated one gives false, which shows whether an earlier request was really handled.
const std::string kTokenBody = R"({"checksum":")" + sum("dev-1tok") + R"(","token":"tok","uuid":"dev-1"})";
const char* kTokenStored = R"({"data":{"updated":true},"message":"","status":0})";

// Fields other than fault keep their defaults, which the tests rely on, for example for the
// malformed body that is sent when none is configured.
EndpointBehaviour withFault(Fault fault) {
    EndpointBehaviour behaviour;
    behaviour.fault = fault;
    return behaviour;
}

bool parsesAsJson(const std::string& text) {
    Json::Value value;
    std::string errors;
    std::istringstream stream(text);
    return Json::parseFromStream(Json::CharReaderBuilder(), stream, &value, &errors);
}

TEST_F(CloudServerTest, ASlowAnswerOutlastsAShortTimeOutAndArrivesForAPatientClient) {
    EndpointBehaviour slow;
    slow.delayMs = 700;
    setBehaviour("/updateRemoteToken", slow);
    Answer impatient = post("/updateRemoteToken", kTokenBody, milliseconds(200));
    EXPECT_FALSE(impatient.arrived);
    // Below the 0.7 s delay, so the client gave up at its own 200 ms limit and did not wait for
    // the answer.
    EXPECT_LT(impatient.seconds, 0.65);

    Answer patient = post("/updateRemoteToken", kTokenBody, milliseconds(3000));
    ASSERT_TRUE(patient.arrived);
    // Leaves 10 ms of slack under the 700 ms delay for timer rounding.
    EXPECT_GE(patient.seconds, 0.69);
    EXPECT_EQ(patient.body, R"({"data":{"updated":false},"message":"","status":0})")
        << "the impatient request was still handled";
}

TEST_F(CloudServerTest, HttpErrorsAnswerTheConfiguredStatusAndSkipTheRequest) {
    // Each pass replaces the endpoint's behaviour and sends the same token, so a single request
    // that got through would spoil the check after the loop.
    for (int status : {500, 503, 404, 302, 418}) {
        EndpointBehaviour failing = withFault(Fault::HttpStatus);
        failing.httpStatus = status;
        setBehaviour("/updateRemoteToken", failing);
        Answer answer = post("/updateRemoteToken", kTokenBody);
        ASSERT_TRUE(answer.arrived) << status;
        EXPECT_EQ(answer.status, status);
        EXPECT_EQ(answer.body, "HTTP " + std::to_string(status) + "\n");
    }
    // A default behaviour brings normal service back.
    setBehaviour("/updateRemoteToken", EndpointBehaviour{});
    EXPECT_EQ(post("/updateRemoteToken", kTokenBody).body, kTokenStored) << "no failed request stored the token";
}

TEST_F(CloudServerTest, EnvelopeErrorsCarryTheConfiguredStatusMessageAndData) {
    EndpointBehaviour outdated = withFault(Fault::Envelope);
    outdated.envelopeStatus = 1;
    outdated.envelopeMessage = "game_out_date";
    outdated.envelopeData["download"] = "http://127.0.0.1/app";
    setBehaviour("/checkDailyBonus", outdated);
    // The body is not JSON, yet no "Bad request" comes back: this fault answers without looking at
    // the request.
    EXPECT_EQ(post("/checkDailyBonus", "anything").body,
              R"({"data":{"download":"http://127.0.0.1/app"},"message":"game_out_date","status":1})");

    EndpointBehaviour maintenance = withFault(Fault::Envelope);
    maintenance.envelopeStatus = 7;
    maintenance.envelopeMessage = "";
    maintenance.envelopeData["isMaintain"] = true;
    // The data object is serialized and sent as a string, so {"isMaintain":true} arrives with
    // escaped quotes and a client has to parse twice.
    maintenance.dataAsString = true;
    setBehaviour("/checkDailyBonus", maintenance);
    EXPECT_EQ(post("/checkDailyBonus", "anything").body, R"({"data":"{\"isMaintain\":true}","message":"","status":7})");
}

TEST_F(CloudServerTest, MalformedBodiesAreSentVerbatim) {
    setBehaviour("/getFbFriendScoresForLevel", withFault(Fault::Malformed));
    Answer truncated = post("/getFbFriendScoresForLevel", "{}");
    EXPECT_EQ(truncated.status, 200);
    // The default body breaks off where the value of "data" should begin, so it cannot be parsed.
    EXPECT_EQ(truncated.body, R"({"status": 0, "data": )");
    EXPECT_FALSE(parsesAsJson(truncated.body));

    EndpointBehaviour array = withFault(Fault::Malformed);
    // Valid JSON but not an object; the space after the comma also shows that the text is not
    // parsed and written anew.
    array.body = "[0, 1]";
    setBehaviour("/getFbFriendScoresForLevel", array);
    EXPECT_EQ(post("/getFbFriendScoresForLevel", "{}").body, "[0, 1]");
}

TEST_F(CloudServerTest, ASilentEndpointNeverAnswersAndStillLetsTheServerStop) {
    setBehaviour("/checkDailyBonus", withFault(Fault::Silent));
    Answer answer = post("/checkDailyBonus", "{}", milliseconds(300));
    EXPECT_FALSE(answer.arrived);
    // Waiting out nearly the full 300 ms shows that the connection was held open; a closed one
    // would fail sooner.
    EXPECT_GE(answer.seconds, 0.28);
    EXPECT_LT(answer.seconds, 2.0);
    EXPECT_EQ(post("/updateRemoteToken", kTokenBody).body, kTokenStored) << "other endpoints keep answering";

    auto started = std::chrono::steady_clock::now();
    // Timed after a request that got no answer, since a handler still holding it must not delay
    // the stop.
    server->stop();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
}

TEST_F(CloudServerTest, ADroppedConnectionFailsAtOnce) {
    setBehaviour("/sendFriendRequests", withFault(Fault::Drop));
    Answer answer = post("/sendFriendRequests", "{}", milliseconds(3000));
    EXPECT_FALSE(answer.arrived);
    // Far below the 3 s time-out, so the failure comes from the closed connection and not from
    // waiting.
    EXPECT_LT(answer.seconds, 1.0);
}

TEST_F(CloudServerTest, EndlessFullPagesAnswerAsManyFriendsAsAsked) {
    setBehaviour("/getFbFriendScores", withFault(Fault::FullPages));
    // Start 50 and limit 2 yield endless-50 and endless-51, with no friends set up for 1001. The
    // checksum text is "1001" + "50" + "2".
    std::string page = R"({"checksum":")" + sum("1001502") + R"(","facebookId":"1001","limit":2,"start":50})";
    EXPECT_EQ(post("/getFbFriendScores", page).body,
              R"({"data":{"facebookId":"1001","limit":2,"listFriends":[)"
              R"({"chapter":1,"facebookId":"endless-50","level":1},{"chapter":1,"facebookId":"endless-51","level":1}],)"
              R"("start":50},"message":"","status":0})");
    // Unlike the envelope fault, this one takes effect after the checksum test, so a wrong sum
    // still gets the usual refusal.
    std::string wrong = R"({"checksum":"00","facebookId":"1001","limit":2,"start":50})";
    EXPECT_EQ(post("/getFbFriendScores", wrong).body, R"({"data":null,"message":"Invalid checksum","status":2})")
        << "the request is still checked";
}

}  // namespace
