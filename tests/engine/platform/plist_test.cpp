/*
 * Checks the plist parser on a nested document, on broken ones and at the edges of its number
 * ranges. Each test parses text held in memory, looks at the error string first and then reads
 * values through the typed accessors. A failed parse shows as a null root with a message, whereas
 * a value that parses but does not fit the requested type gives the caller's fallback.
 */
#include "engine/platform/plist.h"

#include <gtest/gtest.h>

using engine::parsePlist;
using engine::PlistValue;

TEST(Plist, ReadsNestedDictionariesArraysAndScalars) {
    std::string error;
    PlistValue root = parsePlist(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key><dict><key>a.png</key><dict><key>rotated</key><true/><key>frame</key><string>{{1,2},{3,4}}</string></dict></dict>
  <key>list</key><array><integer>7</integer><real>-2.5</real><false/></array>
  <key>angle</key><string>90</string>
</dict></plist>)", &error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(root["frames"]["a.png"]["rotated"].asBool());
    EXPECT_EQ(root["frames"]["a.png"]["frame"].asString(), "{{1,2},{3,4}}");
    // Stops the test on a wrong size, since the lines below index the array directly.
    ASSERT_EQ(root["list"].asArray().size(), 3u);
    EXPECT_EQ(root["list"].asArray()[0].asInt(), 7);
    EXPECT_DOUBLE_EQ(root["list"].asArray()[1].asDouble(), -2.5);
    // The fallback is true, so a false result must come from the document.
    EXPECT_FALSE(root["list"].asArray()[2].asBool(true));
    EXPECT_DOUBLE_EQ(root["angle"].asDouble(), 90);
    // Looking up a missing key yields a null value that can be indexed again, so chains need no
    // checks between steps.
    EXPECT_TRUE(root["missing"]["deeper"].isNull());
    EXPECT_EQ(root["angle"].asDict().size(), 0u);
}

TEST(Plist, BrokenDocumentsGiveANullRootAndSayWhy) {
    // In turn: unclosed tags, a value without a key, a non-numeric integer, a key without a value,
    // empty input and an unknown element.
    for (const char* xml : {"<plist><dict><key>a</key>", "<plist><dict><string>x</string></dict></plist>",
                            "<plist><dict><key>n</key><integer>seven</integer></dict></plist>",
                            "<plist><dict><key>alone</key></dict></plist>", "", "<plist><blob/></plist>"}) {
        std::string error;
        PlistValue root = parsePlist(xml, &error);
        EXPECT_TRUE(root.isNull()) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}

struct IntegerCase {
    const char* text;
    bool parses;
    std::int64_t value;  // when it parses
    int asInt;           // with the fallback -1
};

// Two limits apply: beyond 64 bits the whole document is refused, while 2147483648 parses but is
// one too large for an int, so asInt(-1) gives -1.
TEST(Plist, IntegersOutsideSixtyFourBitsAreRefusedAndIntReadsKeepTheirFallback) {
    const IntegerCase cases[] = {
        {"7", true, 7, 7},
        {" -12 ", true, -12, -12},
        {"+5", true, 5, 5},
        {"9223372036854775807", true, INT64_MAX, -1},
        {"-9223372036854775808", true, INT64_MIN, -1},
        {"2147483647", true, INT32_MAX, INT32_MAX},
        {"2147483648", true, 2147483648LL, -1},
        {"7.9", true, 7, 7},
        {"9223372036854775808", false, 0, 0},
        {"-9223372036854775809", false, 0, 0},
        {"1e300", false, 0, 0},
        {"inf", false, 0, 0},
        {"nan", false, 0, 0},
        {"seven", false, 0, 0},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::string xml = std::string("<plist><dict><key>n</key><integer>") + c.text +
                                "</integer></dict></plist>";
        PlistValue root = parsePlist(xml, &error);
        if (!c.parses) {
            EXPECT_TRUE(root.isNull());
            // The message must quote the offending text, so that a user can find it in the
            // document.
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(error.empty()) << error;
        // The text form is the parsed number, not the source: "7.9" gives "7" and " -12 " gives
        // "-12".
        EXPECT_EQ(root["n"].asString(), std::to_string(c.value));
        EXPECT_EQ(root["n"].asInt(-1), c.asInt);
    }
}

// Unlike integer elements, reals accept huge values, inf and nan at parse time; only the read as
// int falls back.
TEST(Plist, RealsBeyondAnIntReadAsTheFallback) {
    for (const char* text : {"1e300", "-1e300", "inf", "nan", "2147483648.5"}) {
        SCOPED_TRACE(text);
        std::string error;
        PlistValue root = parsePlist(
            std::string("<plist><dict><key>r</key><real>") + text + "</real></dict></plist>",
            &error);
        ASSERT_TRUE(error.empty()) << error;
        EXPECT_EQ(root["r"].asInt(-1), -1);
    }
}
