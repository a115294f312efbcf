/*
 * Checks how DeviceInfo reads the host's JSON record and what it puts in the message that carries
 * the push token. Records go in as text through CJsonSerializer or as a ready Json::Value, and
 * come back through the getters. The token is read from getJSONRemoteTokenInfo. Each read resets
 * the members it does not find, except the token, which survives until a string replaces it.
 */
#include "frame/events/device_info.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/storage/json_access.h"
#include "frame/storage/json_serializer.h"

namespace {

// Comparing parsed values instead of text makes key order and spacing irrelevant. A parse failure
// is reported with the text that caused it.
Json::Value parsed(const std::string& text) {
    Json::Value root;
    EXPECT_TRUE(frame::json::parse(text, root)) << text;
    return root;
}

TEST(DeviceInfoTest, EveryMemberIsReadFromTheHostsRecord) {
    DeviceInfo info;
    ASSERT_TRUE(CJsonSerializer::Deserialize(&info, R"({
        "platform": "android", "UID": "uid-1", "appVer": "1.2", "buildVer": "34", "os": "14",
        "deviceName": "Pixel \u00e9", "jailBroken": true, "language": "vi", "country": "VN",
        "timeZone": -7, "bannerRatio": 0.125, "token": "t-1"})"));
    EXPECT_EQ(info.getPlatform(), "android");
    EXPECT_EQ(info.getDeviceId(), "uid-1");
    EXPECT_EQ(info.getAppVersion(), "1.2");
    EXPECT_EQ(info.getBuildVersion(), "34");
    EXPECT_EQ(info.getOsName(), "14");
    EXPECT_EQ(info.getDeviceName(), "Pixel \xC3\xA9");
    EXPECT_TRUE(info.isJailBroken());
    EXPECT_EQ(info.getLanguage(), "vi");
    EXPECT_EQ(info.getCountry(), "VN");
    EXPECT_EQ(info.getTimeZone(), -7);
    EXPECT_FLOAT_EQ(info.getBannerRatio(), 0.125f);

    // UID goes out as deviceId, and the versions, os, jailBroken and bannerRatio are left out.
    EXPECT_EQ(parsed(info.getJSONRemoteTokenInfo()),
              parsed(R"({"deviceId": "uid-1", "platform": "android", "token": "t-1",
                         "deviceName": "Pixel \u00e9", "language": "vi", "country": "VN", "timeZone": -7})"));
    Json::Value written;
    info.Serialize(written);
    // Writing any member would have turned the null value into an object.
    EXPECT_TRUE(written.isNull()) << "the record is never written";
}

TEST(DeviceInfoTest, MissingOrWronglyTypedMembersTakeTheirDefaultsAndTheTokenStays) {
    struct Case {
        const char* name;
        const char* json;
        const char* token;
    };
    // Wrong types are not converted: the string "7" gives time zone 0, not 7.
    const Case cases[] = {
        {"empty object", "{}", "kept"},
        {"wrong types",
         R"({"UID": 5, "jailBroken": "true", "timeZone": "7", "bannerRatio": "0.1", "token": 3})",
         "kept"},
        {"null token", R"({"UID": null, "token": null})", "kept"},
        {"empty token replaces", R"({"token": ""})", ""},
        {"token replaces", R"({"token": "new"})", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceInfo info;
        // Filled with other values first, so that the defaults checked below prove a reset and not
        // just a fresh object.
        ASSERT_TRUE(CJsonSerializer::Deserialize(
            &info, R"({"UID": "old", "timeZone": 3, "bannerRatio": 0.5})"));
        info.updateRemotePushToken("kept");
        ASSERT_TRUE(CJsonSerializer::Deserialize(&info, c.json));
        EXPECT_EQ(info.getDeviceId(), "");
        EXPECT_FALSE(info.isJailBroken());
        EXPECT_EQ(info.getTimeZone(), 0);
        EXPECT_EQ(info.getBannerRatio(), 0);
        EXPECT_EQ(parsed(info.getJSONRemoteTokenInfo())["token"].asString(), c.token);
    }
}

TEST(DeviceInfoTest, VietnameseLanguageAndCountryInAnyLetterCase) {
    struct Case {
        const char* code;
        bool vietnamese;
    };
    // The whole code must match, so "vie" is refused. Language and country accept the same two
    // letters.
    const Case cases[] = {{"vi", true},  {"VN", true},   {"Vi", true},
                          {"en", false}, {"vie", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DeviceInfo info;
        Json::Value root(Json::objectValue);
        root["language"] = c.code;
        root["country"] = c.code;
        info.Deserialize(root);
        EXPECT_EQ(info.isVietNamese(), c.vietnamese);
        EXPECT_EQ(info.liveInVietNam(), c.vietnamese);
    }
}

TEST(DeviceInfoTest, TheTokenAndRatioCanBeReplaced) {
    DeviceInfo info;
    info.updateRemotePushToken("a");
    // Null leaves the earlier token "a" in place.
    info.updateRemotePushToken(nullptr);
    info.updateBannerRatio(0.2f);
    EXPECT_EQ(parsed(info.getJSONRemoteTokenInfo())["token"].asString(), "a");
    EXPECT_FLOAT_EQ(info.getBannerRatio(), 0.2f);
}

}  // namespace
