/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, including characters outside
 * the basic plane, embedded zeros and broken input, which becomes U+FFFD instead of an error.
 */
#include "host/jni/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A cut-off, overlong, surrogate or out-of-range sequence gives one U+FFFD as a whole, while stray
// continuation bytes give one each. Some literals are split because a hex escape would otherwise
// swallow the following letter.
TEST(Utf16Test, Utf8BecomesUtf16WithMalformedSequencesReplaced) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"Ng\xC6\xB0\xE1\xBB\x9Di", u"Ng\u01B0\u1EDDi"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE2\x82"
         "c",
         u"\uFFFDc"},
        {"\xC0\x80", u"\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD"},
        {"\x80\x80", u"\uFFFD\uFFFD"},
        {"end\xF0\x9F\x98", u"end\uFFFD"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(jni::utf8ToUtf16(c.utf8), c.utf16);
    }
}

// A surrogate counts only as high followed by low; the reversed pair gives two replacements.
TEST(Utf16Test, Utf16BecomesUtf8WithUnpairedSurrogatesReplaced) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"plain", "plain"},
        {u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
        {u"\xD83D\xDE00!", "\xF0\x9F\x98\x80!"},
        {u"x\xD800y", "x\xEF\xBF\xBDy"},
        {u"x\xDC00", "x\xEF\xBF\xBD"},
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD83D", "\xEF\xBF\xBD"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // Pointer and length are passed, so a zero unit does not end the text.
        EXPECT_EQ(jni::utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8);
    }
}

}  // namespace
