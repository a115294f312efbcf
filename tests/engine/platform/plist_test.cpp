/*
 * Parses small property lists from strings, then reads them through chained lookups and typed
 * getters. A document that can't be parsed gives a null root and an error text.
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
    ASSERT_EQ(root["list"].asArray().size(), 3u);
    EXPECT_EQ(root["list"].asArray()[0].asInt(), 7);
    EXPECT_DOUBLE_EQ(root["list"].asArray()[1].asDouble(), -2.5);
    // The fallback is true, so a false result must come from the stored element.
    EXPECT_FALSE(root["list"].asArray()[2].asBool(true));
    // The value is a string in the document and is converted to a number on reading.
    EXPECT_DOUBLE_EQ(root["angle"].asDouble(), 90);
    // Looking up a key in a missing value gives null again, so chains need no test at each step.
    EXPECT_TRUE(root["missing"]["deeper"].isNull());
    EXPECT_EQ(root["angle"].asDict().size(), 0u);
}

// Covers unclosed, keyless, valueless, non-numeric, empty and unknown-element input.
TEST(Plist, BrokenDocumentsGiveANullRootAndSayWhy) {
    for (const char* xml : {"<plist><dict><key>a</key>", "<plist><dict><string>x</string></dict></plist>",
                            "<plist><dict><key>n</key><integer>seven</integer></dict></plist>",
                            "<plist><dict><key>alone</key></dict></plist>", "", "<plist><blob/></plist>"}) {
        std::string error;
        PlistValue root = parsePlist(xml, &error);
        EXPECT_TRUE(root.isNull()) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}
