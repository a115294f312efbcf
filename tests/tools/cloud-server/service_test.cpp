// CloudService called in-process: malformed requests get a refusal envelope, never a crash.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tools/cloud-server/cloud_test_support.h"
#include "tools/cloud-server/cloud_service.h"

namespace {

using cloud_test::kJsonType;
using cloud_test::sum;

// Calls the service directly, with no socket, and compares whole reply bodies for bad fields,
// content types and the string form of data. makeService() builds a fresh instance for each test
// from an in-memory store, the salt that the tests' checksums use and a fixed clock, so results
// depend neither on earlier tests nor on the real date. refusal() wraps a reason in the envelope
// that the service sends for a bad request.
std::unique_ptr<cloud_server::CloudService> makeService() {
    std::string error;
    // SQLite's ":memory:" gives a private database that disappears with its connection, so no
    // token carries over to another test.
    auto storage = cloud_server::Storage::open(":memory:", error);
    EXPECT_TRUE(storage) << error;
    cloud_server::ServerConfig config;
    config.salt = cloud_test::kSalt;
    return std::make_unique<cloud_server::CloudService>(std::move(storage), config,
                                                        [] { return cloud_test::kMarch5At10; });
}

// The reason is pasted in unescaped, so callers write quotes as they appear inside a JSON string:
// \"uuid\" with the backslashes.
std::string refusal(const std::string& reason) {
    return R"({"data":null,"message":"Bad request: )" + reason + R"(","status":2})";
}

TEST(CloudService, MalformedRequestsAreRefusedWithAReason) {
    // Holds the bonus fields that stay valid and ends in a comma, so that a case can append
    // jailBroken, timeZone and the checksum.
    const std::string bonusRest = R"("platform":"android","appVer":"1","buildVer":"2","os":"14",)"
                                  R"("deviceName":"d","language":"en","country":"gb",)";
    // Joins "dev-1", "android", "1", "2", "14", "d" and "false". It fits the case with the quoted
    // timeZone, where that field is then the one thing wrong.
    const std::string bonusSum = sum("dev-1android1214dfalse");
    struct Case {
        const char* path;
        std::string body;
        std::string expected;
    };
    // Many cases carry the checksum "x", yet the field's reason comes back and not "Invalid
    // checksum", so fields are checked before the sum. The 5000 nested brackets must be refused
    // without exhausting the stack, and a repeated key is refused rather than one value winning.
    // The limit 4294967296 is 2^32: cut to 32 bits it would become 0 and look valid.
    const Case cases[] = {
        {"/checkDailyBonus", "not json", refusal("the body is not JSON")},
        {"/checkDailyBonus", "", refusal("the body is not JSON")},
        {"/checkDailyBonus", R"({"uuid":"a"} trailing)", refusal("the body is not JSON")},
        {"/checkDailyBonus", std::string(5000, '[') + std::string(5000, ']'), refusal("the body is not JSON")},
        {"/updateRemoteToken", R"({"uuid":"a","uuid":"b","token":"t","checksum":"x"})",
         refusal("the body is not JSON")},
        {"/updateRemoteToken", "[1,2]", refusal("the body is not a JSON object")},
        {"/updateRemoteToken", R"("text")", refusal("the body is not a JSON object")},
        {"/updateRemoteToken", R"({"uuid":"dev-1","token":"t"})", refusal(R"(\"checksum\" must be a string)")},
        {"/updateRemoteToken", R"({"uuid":"","token":"t","checksum":"x"})", refusal(R"(\"uuid\" must not be empty)")},
        {"/updateRemoteToken", R"({"uuid":["dev-1"],"token":"t","checksum":"x"})",
         refusal(R"(\"uuid\" must be a string)")},
        {"/checkDailyBonus",
         R"({"uuid":"dev-1",)" + bonusRest + R"("jailBroken":false,"timeZone":1,"checksum":")" + bonusSum + "\"}",
         refusal(R"(\"jailBroken\" must be a string)")},
        {"/checkDailyBonus",
         R"({"uuid":"dev-1",)" + bonusRest + R"("jailBroken":"no","timeZone":1,"checksum":")" + bonusSum + "\"}",
         refusal(R"(\"jailBroken\" must be \"true\" or \"false\")")},
        {"/checkDailyBonus",
         R"({"uuid":"dev-1",)" + bonusRest + R"("jailBroken":"false","timeZone":"1","checksum":")" + bonusSum + "\"}",
         refusal(R"(\"timeZone\" must be an integer)")},
        {"/getFbFriendScores", R"({"facebookId":"1","start":"0","limit":25,"checksum":"x"})",
         refusal(R"(\"start\" must be an integer)")},
        {"/getFbFriendScores", R"({"facebookId":"1","start":0,"limit":2.5,"checksum":"x"})",
         refusal(R"(\"limit\" must be an integer)")},
        {"/getFbFriendScores", R"({"facebookId":"1","start":0,"limit":4294967296,"checksum":"x"})",
         refusal(R"(\"limit\" must be an integer)")},
        {"/getFbFriendScores", R"({"facebookId":"1","start":-1,"limit":25,"checksum":"x"})",
         refusal(R"(\"start\" and \"limit\" must not be negative)")},
        {"/getFbFriendScoresForLevel", R"({"facebookId":"1","level":{"n":7},"checksum":"x"})",
         refusal(R"(\"level\" must be an integer)")},
        {"/getFbFriendScoresForLevel", R"({"facebookId":7,"level":7,"checksum":"x"})",
         refusal(R"(\"facebookId\" must be a string)")},
        {"/sendFriendRequests", R"({"facebookId":"1","requestId":"r","listRecipients":"2,3","checksum":"x"})",
         refusal(R"(\"listRecipients\" must be an array of strings)")},
        {"/sendFriendRequests", R"({"facebookId":"1","requestId":"r","listRecipients":["2",3],"checksum":"x"})",
         refusal(R"(\"listRecipients\" must be an array of strings)")},
        {"/sendFriendRequests", R"({"facebookId":"1","requestId":"","listRecipients":[],"checksum":"x"})",
         refusal(R"(\"requestId\" must not be empty)")},
    };
    // One instance takes the whole table, so a refusal must also leave it able to answer the next
    // request.
    auto service = makeService();
    for (const Case& c : cases) {
        cloud_server::Reply reply = service->handle(c.path, kJsonType, c.body);
        // A refusal is still HTTP 200; the failure shows in the envelope's status 2. The body is
        // cut to 80 characters to keep the 10000-character case readable in a failure message.
        EXPECT_EQ(reply.httpStatus, 200) << c.path << " " << c.body.substr(0, 80);
        EXPECT_EQ(reply.body, c.expected) << c.path << " " << c.body.substr(0, 80);
    }
}

TEST(CloudService, TheBodyMustBeSentAsJson) {
    auto service = makeService();
    int n = 0;
    // Letter case, a charset parameter and a space before the semicolon make no difference to the
    // match.
    for (const char* type : {"application/json", "application/json; charset=utf-8", "Application/JSON ;charset=UTF-8"}) {
        // Tokens t1, t2 and t3 differ because sending the same one again would answer
        // "updated":false.
        std::string token = "t" + std::to_string(++n);
        std::string body = R"({"uuid":"dev-1","token":")" + token + R"(","checksum":")" + sum("dev-1" + token) + "\"}";
        EXPECT_EQ(service->handle("/updateRemoteToken", type, body).body,
                  R"({"data":{"updated":true},"message":"","status":0})")
            << type;
    }
    // Valid in its fields and checksum, which leaves the content type as the sole reason to
    // refuse.
    std::string body = R"({"uuid":"dev-1","token":"t","checksum":")" + sum("dev-1t") + "\"}";
    // "application/jsonx" guards against a plain prefix comparison, and "" stands for a request
    // without a type.
    for (const char* type : {"", "text/plain", "application/x-www-form-urlencoded", "application/jsonx"})
        EXPECT_EQ(service->handle("/updateRemoteToken", type, body).body,
                  refusal("Content-Type must be application/json"))
            << type;
}

TEST(CloudService, DataCanBeSentAsAJsonString) {
    auto service = makeService();
    cloud_server::EndpointBehaviour behaviour;
    // No fault is set, so the request is carried out as usual and just the form of "data" changes.
    behaviour.dataAsString = true;
    service->setBehaviour("/updateRemoteToken", behaviour);
    std::string body = R"({"uuid":"dev-1","token":"t","checksum":")" + sum("dev-1t") + "\"}";
    EXPECT_EQ(service->handle("/updateRemoteToken", kJsonType, body).body,
              R"({"data":"{\"updated\":true}","message":"","status":0})");
}

}  // namespace
