/*
 * Tests reading settings from JSON in three layers: typed member access with defaults, the
 * converter between text and serializable records, and the game settings built on both. Text is
 * parsed into a Json::Value, a record's Deserialize picks members from it, and each unusable
 * member gives its default. Text that doesn't parse is stopped before the record is touched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "frame/storage/game_settings.h"
#include "frame/storage/json_access.h"
#include "frame/storage/json_serializer.h"
#include "tests/frame/storage/settings_support.h"

namespace {

namespace json = frame::json;

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed
// parse the test goes on with whatever value parse left.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(json::parse(text, value)) << text;
    return value;
}

TEST(JsonAccess, MissingOrWronglyTypedMembersGiveTheDefault) {
    Json::Value root = parsed(R"({"int": 5, "big": 5000000000, "neg": -2, "real": 2.5, "whole": 3.0,
                                 "text": "hi", "flag": true, "object": {"a": 1}, "list": [1], "nul": null})");
    EXPECT_EQ(json::getInt(root, "int", -1), 5);
    // A real without a fraction counts as an int, so 3.0 gives 3, while 2.5 below is refused
    // rather than truncated.
    EXPECT_EQ(json::getInt(root, "whole", -1), 3);
    EXPECT_EQ(json::getInt(root, "real", -1), -1);
    // 5000000000 is above INT_MAX (2147483647), so it gives the default instead of a wrapped
    // number; getInt64 reads it in full.
    EXPECT_EQ(json::getInt(root, "big", -1), -1);
    EXPECT_EQ(json::getInt(root, "text", -1), -1);
    EXPECT_EQ(json::getInt(root, "missing", -1), -1);
    EXPECT_EQ(json::getInt64(root, "big", -1), 5000000000LL);
    EXPECT_EQ(json::getUInt(root, "neg", 7u), 7u);
    EXPECT_EQ(json::getUInt(root, "int", 7u), 5u);
    EXPECT_FLOAT_EQ(json::getFloat(root, "real", 0), 2.5f);
    EXPECT_FLOAT_EQ(json::getFloat(root, "int", 0), 5.0f);
    EXPECT_FLOAT_EQ(json::getFloat(root, "text", 1.5f), 1.5f);
    // A bool isn't taken as a number: true would otherwise give 1.0 here.
    EXPECT_DOUBLE_EQ(json::getDouble(root, "flag", 0.25), 0.25);
    EXPECT_EQ(json::getString(root, "text", "x"), "hi");
    EXPECT_EQ(json::getString(root, "int", "x"), "x");
    EXPECT_EQ(json::getString(root, "nul"), "");
    EXPECT_TRUE(json::getBool(root, "flag", false));
    EXPECT_TRUE(json::getBool(root, "int", true));
    EXPECT_TRUE(json::getObject(root, "object").isObject());
    // A container of the wrong kind gives a null value, not the container that was found.
    EXPECT_TRUE(json::getObject(root, "list").isNull());
    EXPECT_TRUE(json::getArray(root, "list").isArray());
    EXPECT_TRUE(json::getArray(root, "object").isNull());
    EXPECT_EQ(json::find(root, nullptr), nullptr);
}

// 1e300 is far above the largest float, about 3.4e38, but fits a double, so only the float getter
// falls back.
TEST(JsonAccess, FloatOutOfRangeGivesTheDefault) {
    Json::Value root = parsed(R"({"huge": 1e300})");
    EXPECT_FLOAT_EQ(json::getFloat(root, "huge", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(json::getDouble(root, "huge", 1.5), 1e300);
}

TEST(JsonAccess, ClampedIntTakesTheNearerBound) {
    struct Case { const char* member; int expected; };
    // The range is 0 to 9 and the default -1 lies outside it, so a default can't be mistaken for a
    // bound. Numbers are clamped and truncated, 12 to 9 and 2.9 to 2, while other types give -1;
    // even the text "5" isn't converted.
    const Case cases[] = {
        {"inside", 7},       {"below", 0},         {"above", 9},
        {"hugeInt", 9},      {"hugeUInt", 9},      {"hugeNegative", 0},
        {"real", 2},         {"realAbove", 9},     {"realBelow", 0},
        {"text", -1},        {"flag", -1},         {"nul", -1},
        {"list", -1},        {"missing", -1},
    };
    // hugeUInt is the largest unsigned 64-bit number. Read as signed it would become -1 and clamp
    // to 0 instead of the expected 9.
    Json::Value root = parsed(R"({"inside": 7, "below": -3, "above": 12,
        "hugeInt": 5000000000, "hugeUInt": 18446744073709551615, "hugeNegative": -5000000000,
        "real": 2.9, "realAbove": 1e300, "realBelow": -1e300,
        "text": "5", "flag": true, "nul": null, "list": [5]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(json::getClampedInt(root, c.member, 0, 9, -1), c.expected);
    }
    // Clamping must come before narrowing: 4000000000 cast to a 32-bit int first would wrap to
    // -294967296 and end up as 0.
    EXPECT_EQ(json::clampedInt(parsed("4000000000"), 0, INT_MAX, -1), INT_MAX);
}

TEST(JsonAccess, NonObjectsHaveNoMembers) {
    for (const char* text : {"[1, 2]", "3", "\"text\"", "null", "true"}) {
        Json::Value root = parsed(text);
        EXPECT_EQ(json::find(root, "a"), nullptr) << text;
        EXPECT_EQ(json::getInt(root, "a", 4), 4) << text;
        EXPECT_EQ(json::getString(root, "a", "d"), "d") << text;
    }
}

TEST(JsonAccess, ParseNeverThrows) {
    // Starts as 5 so that the null check below proves a failed parse resets the value.
    Json::Value value(5);
    EXPECT_FALSE(json::parse("{\"a\": ", value));
    EXPECT_TRUE(value.isNull());
    EXPECT_FALSE(json::parse(std::string(100000, '['), value));  // deeper than the reader allows
    // The explicit length of 9 carries the embedded NUL and the text after it into the string;
    // without it the string would end at the NUL.
    EXPECT_FALSE(json::parse(std::string("{\"a\"\0: 1}", 9), value));
    EXPECT_FALSE(json::parse("", value));
    EXPECT_TRUE(json::parse("// settings\n{\"a\": 1 /* one */}", value));
    EXPECT_EQ(json::getInt(value, "a", 0), 1);
}

// A record with one field, to see what the converter does with it.
class Counter : public IJsonSerializable {
public:
    void Serialize(Json::Value& root) override { root["count"] = count; }
    void Deserialize(Json::Value& root) override {
        count = json::getInt(root, "count", 0);
        ++reads;
    }
    int count = 0;
    // Tells a record that was never read apart from one that was read and got the same count.
    int reads = 0;
};

TEST(CJsonSerializer, SerializeAndDeserialize) {
    Counter counter;
    counter.count = 12;
    std::string text;
    EXPECT_TRUE(CJsonSerializer::Serialize(&counter, text));
    // Pins the exact layout of the written text: tab indent, spaces around the colon and a final
    // newline.
    EXPECT_EQ(text, "{\n\t\"count\" : 12\n}\n");
    EXPECT_FALSE(CJsonSerializer::Serialize(nullptr, text));

    Counter read;
    EXPECT_TRUE(CJsonSerializer::Deserialize(&read, "/* saved */ {\"count\": 40}"));
    EXPECT_EQ(read.count, 40);
    EXPECT_FALSE(CJsonSerializer::Deserialize(nullptr, "{}"));
}

TEST(CJsonSerializer, TextThatDoesNotParseLeavesTheRecord) {
    Counter counter;
    counter.count = 9;
    // The last text has a readable count before its error. A converter that passed on partial
    // results would set count to 1 and raise reads.
    for (const char* text : {"", "{", "count: 1", "{\"count\": 1,,}"}) {
        EXPECT_FALSE(CJsonSerializer::Deserialize(&counter, text)) << text;
        EXPECT_EQ(counter.count, 9);
        EXPECT_EQ(counter.reads, 0);
    }
}

TEST(GameSettings, DefaultsFromAnEmptyObject) {
    // Declared before the settings so that it is in place when they are built and outlives them;
    // the default fan page comes from AppSettings::current().
    storagetest::InstalledSettings installed;
    GameSettings settings;
    ASSERT_TRUE(CJsonSerializer::Deserialize(&settings, "{}"));
    EXPECT_EQ(settings.getInterstitialAdCounter(), 2);
    EXPECT_FLOAT_EQ(settings.getShowPromotionAppRatio(), 1.5f);
    EXPECT_EQ(settings.getMaxProAppsOnPage(), 3);
    EXPECT_EQ(settings.getFanpageId(), AppSettings::current().getDefaultFanPageId());
    // Keeps the comparison above from passing merely because both ids are empty.
    EXPECT_FALSE(settings.getFanpageId().empty());
    EXPECT_EQ(settings.getMaxInstalledFriends(), 100);
    EXPECT_EQ(settings.getMaxInvitableFriends(), 50);
    EXPECT_EQ(settings.getInsectWatchReward(), 3);

    // A newly built object must hold the same defaults as one read from an empty object.
    GameSettings constructed;
    EXPECT_EQ(constructed.getFanpageId(), settings.getFanpageId());
    EXPECT_EQ(constructed.getMaxInstalledFriends(), 100);
}

TEST(GameSettings, ReadsEachMemberAndFallsBackPerMember) {
    storagetest::InstalledSettings installed;
    GameSettings settings;
    ASSERT_TRUE(CJsonSerializer::Deserialize(
        &settings, R"({"interstitialAdCounter": 4, "showPromotionAppRatio": 2,
        "maxProAppOnPage": 6, "fanPageId": "page-7", "maxInstalledFriends": 25, "maxInvitableFriends": 10,
        "insectWatchReward": 8})"));
    EXPECT_EQ(settings.getInterstitialAdCounter(), 4);
    EXPECT_FLOAT_EQ(settings.getShowPromotionAppRatio(), 2.0f);
    EXPECT_EQ(settings.getMaxProAppsOnPage(), 6);
    EXPECT_EQ(settings.getFanpageId(), "page-7");
    EXPECT_EQ(settings.getMaxInstalledFriends(), 25);
    EXPECT_EQ(settings.getMaxInvitableFriends(), 10);
    EXPECT_EQ(settings.getInsectWatchReward(), 8);

    // Reads into the same object again, so falling back means the default and not the earlier
    // value: the counter goes from 4 to 2, and the absent maxInvitableFriends from 10 to 50. One
    // bad member doesn't stop the others, as insectWatchReward still becomes 9.
    ASSERT_TRUE(CJsonSerializer::Deserialize(
        &settings, R"({"interstitialAdCounter": "4", "showPromotionAppRatio": "x",
        "maxProAppOnPage": 2.5, "fanPageId": 12, "maxInstalledFriends": null, "insectWatchReward": 9})"));
    EXPECT_EQ(settings.getInterstitialAdCounter(), 2);
    EXPECT_FLOAT_EQ(settings.getShowPromotionAppRatio(), 1.5f);
    EXPECT_EQ(settings.getMaxProAppsOnPage(), 3);
    EXPECT_EQ(settings.getFanpageId(), AppSettings::current().getDefaultFanPageId());
    EXPECT_EQ(settings.getMaxInstalledFriends(), 100);
    EXPECT_EQ(settings.getMaxInvitableFriends(), 50);
    EXPECT_EQ(settings.getInsectWatchReward(), 9);

    // The starting text shows that the output is replaced even though the record adds no members:
    // the root stays null and the call still succeeds.
    std::string text = "unchanged";
    EXPECT_TRUE(CJsonSerializer::Serialize(&settings, text));
    EXPECT_EQ(text, "null\n");  // Serialize writes nothing
}

}  // namespace
