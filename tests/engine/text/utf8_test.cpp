/*
 * Checks utf8ToUtf32 against a table of valid and malformed byte strings.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string codepoints;
};

// A broken sequence collapses into one U+FFFD, even when two or three bytes long. The last input
// is split into two literals because "b" would otherwise extend the hex escape.
const Utf8Case UTF8_CASES[] = {
    {"ascii", "Ab 1", U"Ab 1"},
    {"vietnamese", "Việt Đ", U"Vi\u1EC7t \u0110"},
    {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"truncated sequence", "a\xE1\xBB", U"a\uFFFD"},
    {"stray continuation byte", "\x80z", U"\uFFFDz"},
    {"overlong form", "\xC0\xAF", U"\uFFFD"},
    {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
    {"sequence cut by ascii",
     "\xE1"
     "b",
     U"\uFFFDb"},
};

TEST(Utf8, DecodesCodePointsAndReplacesMalformedSequences) {
    for (const Utf8Case& c : UTF8_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::utf8ToUtf32(c.bytes), c.codepoints);
    }
}
