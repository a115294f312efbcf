/*
 * Checks the Validation character tests against plain range comparisons for all 256 byte values,
 * then the string, user name and password rules against tables of accepted and rejected texts.
 */
#include "frame/storage/validation.h"

#include <gtest/gtest.h>

namespace {

TEST(Validation, Characters) {
    // The counter is an int because a char could not hold 256. From 128 up the cast gives negative
    // values where char is signed, and all three checks must reject them.
    for (int c = 0; c < 256; ++c) {
        char ch = static_cast<char>(c);
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        EXPECT_EQ(Validation::isAlpha(ch), alpha) << c;
        EXPECT_EQ(Validation::isNumber(ch), digit) << c;
        EXPECT_EQ(Validation::isAlphaNumberic(ch), alpha || digit) << c;
    }
}

TEST(Validation, Texts) {
    struct Case {
        const char* text;
        bool alpha, number, alphaNumber;
    };
    // Null fails every check while empty text passes them all, user names included. User names
    // follow the alphanumeric column, so an underscore is refused.
    const Case cases[] = {
        {nullptr, false, false, false},  {"", true, true, true},
        {"abcXYZ", true, false, true},   {"0123", false, true, true},
        {"abc123", false, false, true},  {"ab c", false, false, false},
        {"user_1", false, false, false}, {"\xc3\xa9", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(Validation::isAlphaString(c.text), c.alpha);
        EXPECT_EQ(Validation::isNumberString(c.text), c.number);
        EXPECT_EQ(Validation::isAlphaNumbericString(c.text), c.alphaNumber);
        EXPECT_EQ(Validation::isValidUserName(c.text), c.alphaNumber);
    }
}

TEST(Validation, Passwords) {
    // Six to 32 printable ASCII characters with at least one letter and one digit; punctuation is
    // allowed. The non-ASCII literal is split before 123, since those digits would otherwise be
    // read as part of the hex escape.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, false},
        {"", false},
        {"abc12", false},  // too short
        {"abc123", true},
        {"P4ss!word#", true},
        {"abcdefgh", false},  // no digit
        {"12345678", false},  // no letter
        {"abc 123", false},   // space
        {"abc\t123", false},
        {"abc\xc3\xa9"
         "123",
         false},                                       // not ASCII
        {"a1234567890123456789012345678901", true},    // 32
        {"a12345678901234567890123456789012", false},  // 33
    };
    for (auto [text, valid] : cases)
        EXPECT_EQ(Validation::isValidPassword(text), valid) << (text ? text : "(null)");
}

}  // namespace
