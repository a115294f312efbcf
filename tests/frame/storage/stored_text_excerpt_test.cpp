/*
 * Feeds storedTextExcerpt a table of texts and a null pointer, checking where the text is cut and
 * how its length is reported.
 */
#include "frame/storage/stored_text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ExcerptCase {
    const char* name;
    std::string text;
    std::string excerpt;
};

TEST(StoredTextExcerpt, KeepsThirtyTwoBytesWholeCharactersAndTheLength) {
    const std::string envelope(4000, 'Q');
    // 31 ASCII bytes, then a two-byte character across the 32nd byte.
    const std::string accented = std::string(31, 'a') + "\xC3\xA9" + "zz";
    // The accented text has 31 + 2 + 2 = 35 bytes; keeping 32 would split its two-byte character,
    // so 31 are kept and the count still says 35.
    const ExcerptCase cases[] = {
        {"empty", "", " (0 bytes)"},
        {"short", "abc", "abc (3 bytes)"},
        {"exactly 32", std::string(32, 'x'), std::string(32, 'x') + " (32 bytes)"},
        {"a whole envelope", envelope, std::string(32, 'Q') + "... (4000 bytes)"},
        {"a character is not cut", accented, std::string(31, 'a') + "... (35 bytes)"},
    };
    for (const ExcerptCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame::storedTextExcerpt(c.text.c_str()), c.excerpt);
    }
    EXPECT_EQ(frame::storedTextExcerpt(nullptr), " (0 bytes)");
}

}  // namespace
