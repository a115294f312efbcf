/*
 * Pins down what the client sends: the exact body, checksum, address, header and tag of each
 * request, the encoding of query text, and the rule for swapping in a local server. Requests are
 * built by free functions that read the installed settings, so a test that builds one installs the
 * base address and salt first. The local server address is shared state that outlasts a single
 * call, which is why the test that changes it goes back to the configured server before each case
 * and at the end.
 */
#include "frame/cloud/cloud_request.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/frame/cloud/cloud_test_support.h"
#include "tools/cloud-server/checksum.h"

namespace {

using namespace frame::cloud;

// The checksum text joins the first seven fields in this order with no separator, so "2.1.0" and
// "210" run together as "2.1.0210". Language, country and time zone travel in the body but are not
// part of the checksum.
DailyBonusDevice device() {
    DailyBonusDevice d;
    d.deviceId = "device-1";
    d.platform = "android";
    d.appVersion = "2.1.0";
    d.buildVersion = "210";
    d.osName = "Android 13";
    d.deviceName = "Pixel 7";
    d.jailBroken = false;
    d.language = "en";
    d.country = "US";
    d.timeZone = 7;
    return d;
}

// The path serves twice, as the end of the expected address and as the expected tag.
struct Golden {
    const char* name;
    CloudRequest request;
    std::string path;
    std::string checksumText;
    std::string body;
};

// The bodies are JsonCpp's styled text; the checksums are MD5 of kSalt + the checksum text,
// worked out outside the program.
TEST(CloudRequestTest, EachEndpointHasItsGoldenBodyChecksumHeaderAndTag) {
    cloudtest::InstalledSettings settings;
    DailyBonusDevice jailBroken = device();
    jailBroken.jailBroken = true;
    // JsonCpp writes object keys in sorted order, so the bodies do not follow the order in which
    // fields were set. The jail-broken flag is sent as text while the time zone stays a number.
    // For friend requests the checksum covers the request id alone, and the recipients keep the
    // caller's order, "2002" before "2001".
    const Golden cases[] = {
        {"daily bonus", checkDailyBonusRequest(device()), "/checkDailyBonus",
         "device-1android2.1.0210Android 13Pixel 7false",
         "{\n"
         "\t\"appVer\" : \"2.1.0\",\n"
         "\t\"buildVer\" : \"210\",\n"
         "\t\"checksum\" : \"2d84b1677ad2fe31bbda7edf88db3832\",\n"
         "\t\"country\" : \"US\",\n"
         "\t\"deviceName\" : \"Pixel 7\",\n"
         "\t\"jailBroken\" : \"false\",\n"
         "\t\"language\" : \"en\",\n"
         "\t\"os\" : \"Android 13\",\n"
         "\t\"platform\" : \"android\",\n"
         "\t\"timeZone\" : 7,\n"
         "\t\"uuid\" : \"device-1\"\n"
         "}\n"},
        {"daily bonus, jail-broken", checkDailyBonusRequest(jailBroken), "/checkDailyBonus",
         "device-1android2.1.0210Android 13Pixel 7true",
         "{\n"
         "\t\"appVer\" : \"2.1.0\",\n"
         "\t\"buildVer\" : \"210\",\n"
         "\t\"checksum\" : \"d5065ae5457d079ddbc701e767f64450\",\n"
         "\t\"country\" : \"US\",\n"
         "\t\"deviceName\" : \"Pixel 7\",\n"
         "\t\"jailBroken\" : \"true\",\n"
         "\t\"language\" : \"en\",\n"
         "\t\"os\" : \"Android 13\",\n"
         "\t\"platform\" : \"android\",\n"
         "\t\"timeZone\" : 7,\n"
         "\t\"uuid\" : \"device-1\"\n"
         "}\n"},
        {"push token", updateRemoteTokenRequest("device-1", "push-token-9"), "/updateRemoteToken",
         "device-1push-token-9",
         "{\n"
         "\t\"checksum\" : \"4a96e0a7bcd1cc900ce4ad9e739659d1\",\n"
         "\t\"token\" : \"push-token-9\",\n"
         "\t\"uuid\" : \"device-1\"\n"
         "}\n"},
        {"friends' levels", friendScoresRequest("1001", 25, 25), "/getFbFriendScores", "10012525",
         "{\n"
         "\t\"checksum\" : \"3bd28af48041c51cb094bdde84c86422\",\n"
         "\t\"facebookId\" : \"1001\",\n"
         "\t\"limit\" : 25,\n"
         "\t\"start\" : 25\n"
         "}\n"},
        {"friends' scores on a level", friendScoresForLevelRequest("1001", 7),
         "/getFbFriendScoresForLevel", "10017",
         "{\n"
         "\t\"checksum\" : \"7999a8c8cbe79a62473c46577d815024\",\n"
         "\t\"facebookId\" : \"1001\",\n"
         "\t\"level\" : 7\n"
         "}\n"},
        {"friend requests", friendRequestsRequest("1001", "req-42", {"2002", "2001"}),
         "/sendFriendRequests", "req-42",
         "{\n"
         "\t\"checksum\" : \"07f660411571ef90c729c53897cb5fac\",\n"
         "\t\"facebookId\" : \"1001\",\n"
         "\t\"listRecipients\" : \n"
         "\t[\n"
         "\t\t\"2002\",\n"
         "\t\t\"2001\"\n"
         "\t],\n"
         "\t\"requestId\" : \"req-42\"\n"
         "}\n"},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request.body, c.body);
        EXPECT_EQ(c.request.url, std::string(cloudtest::kBaseUrl) + c.path);
        EXPECT_EQ(c.request.tag, c.path);
        EXPECT_EQ(c.request.header, "Content-Type: application/json; charset=utf-8");
        // The server's own checksum code agrees with the golden value.
        EXPECT_NE(c.body.find(cloud_server::checksum(cloudtest::kSalt, c.checksumText)),
                  std::string::npos);
    }
}

TEST(CloudRequestTest, DeviceRequestsNeedADeviceId) {
    EXPECT_FALSE(canSendDeviceRequest(""));
    EXPECT_TRUE(canSendDeviceRequest("device-1"));
}

TEST(CloudRequestTest, QueryTextIsPercentEncoded) {
    cloudtest::InstalledSettings settings;
    // The map sorts by key, so "a b" comes first in the link. Keys are encoded like values, text
    // outside ASCII is encoded byte by byte (à becomes %C3%A0), and an empty value still keeps its
    // equals sign.
    const std::map<std::string, std::string> query = {{"name", "Ann & Bo=1?#"},
                                                      {"a b", "x/y"},
                                                      {"id", "Z-9._~"},
                                                      {"city", "Hà Nội"},
                                                      {"empty", ""}};
    EXPECT_EQ(apiLink("/scores", query),
              "https://cloud.test/scores?a%20b=x%2Fy&city=H%C3%A0%20N%E1%BB%99i&empty=&id=Z-9._~"
              "&name=Ann%20%26%20Bo%3D1%3F%23");
    EXPECT_EQ(apiLink("/scores", {}), "https://cloud.test/scores");
    // The length is given because a plain literal would end at the NUL; all four bytes have to
    // reach the encoder.
    EXPECT_EQ(percentEncode(std::string("a\0b\n", 4)), "a%00b%0A");
}

TEST(CloudRequestTest, OnlyPlainHttpOnLoopbackCanStandInForTheService) {
    cloudtest::InstalledSettings settings;
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://localhost:65535", true},
        {"http://127.0.0.1", true},
        {"https://127.0.0.1:8080", false},
        {"http://127.0.0.1:0", false},
        {"http://127.0.0.1:65536", false},
        {"http://127.0.0.1:80/", false},
        {"http://127.0.0.1.evil.test", false},
        {"http://127.0.0.1@evil.test", false},
        {"http://10.0.0.1:80", false},
        {"http://localhost:8a", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Drops the address accepted in an earlier row, so that a refused one is seen to leave the
        // configured server in use.
        useConfiguredServer();
        EXPECT_EQ(useLocalServer(c.address), c.accepted) << c.address;
        EXPECT_EQ(localServerAddress(), c.accepted ? c.address : "") << c.address;
        EXPECT_EQ(updateRemoteTokenRequest("d", "t").url,
                  (c.accepted ? std::string(c.address) : std::string(cloudtest::kBaseUrl)) +
                      "/updateRemoteToken")
            << c.address;
    }
    useConfiguredServer();
    EXPECT_EQ(apiLink("/a"), "https://cloud.test/a");
}

}  // namespace
