/*
 * Checks the text and number helpers of GameUtils, largely with tables of inputs and expected
 * results that favour the ends of the number ranges and empty or null texts. Two groups depend on
 * state outside the call: random numbers come from the shared gameplay source, which the tests
 * seed first, and API links begin with the address in the installed settings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "engine/base/random.h"
#include "frame/ui/game_utils.h"
#include "tests/frame/storage/settings_support.h"

namespace {

// The sign does not count towards a group, so -999 has no comma and -1000 has one. LONG_MIN has no
// positive counterpart, so negating it first would overflow. The last two rows hold for a long of
// 64 bits.
TEST(GameUtilsText, ConvertNumberToString) {
    const std::pair<long, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1000005, "1,000,005"},
        {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {LONG_MAX, "9,223,372,036,854,775,807"},
        {LONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (auto [number, text] : cases)
        EXPECT_EQ(GameUtils::convertNumberToString(number), text) << number;
}

// convertStringToUInt gives 0 both for "0" and for a text it refuses; only the result of
// tryConvertStringToUInt tells the two apart.
TEST(GameUtilsText, ConvertStringToUInt) {
    struct Case {
        const char* text;
        bool valid;
        unsigned int value;
    };
    // Only digits are valid, without sign, space or point. Leading zeros do not count towards the
    // range, however many there are.
    const Case cases[] = {
        {"007", true, 7},
        {"0", true, 0},
        {"123", true, 123},
        {"4294967295", true, 4294967295u},
        {"00000000000000000004294967295", true, 4294967295u},
        {"4294967296", false, 0},  // one past 32 bits
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {"-5", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"1.5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameUtils::convertStringToUInt(c.text), c.value);
        // No case expects 99, so finding it afterwards shows that a failure leaves the output
        // alone.
        unsigned int value = 99;
        EXPECT_EQ(GameUtils::tryConvertStringToUInt(c.text, value), c.valid);
        EXPECT_EQ(value, c.valid ? c.value : 99u);
    }
}

TEST(GameUtilsText, RandomNumberFollowsTheFormula) {
    const std::pair<int, int> ranges[] = {
        {0, 10}, {-5, 5}, {100, 101}, {INT_MIN, INT_MAX}, {-3, -1}};
    for (auto [low, high] : ranges) {
        engine::RandomSource::gameplay().seed(1234);
        // Has the same seed and is stepped once per draw, so the two stay level only if
        // getRandomNumber takes exactly one number per call.
        engine::RandomSource reference(1234);
        for (int i = 0; i < 200; ++i) {
            long long r = reference.next();
            // The width is worked out in long long, since INT_MAX - INT_MIN is 4294967295 and does
            // not fit an int. From -5 to 5 the width is 10, so r = 23 gives -5 + 3 = -2, and high
            // itself is never drawn.
            int expected = static_cast<int>(low + r % (static_cast<long long>(high) - low));
            int drawn = GameUtils::getRandomNumber(low, high);
            ASSERT_EQ(drawn, expected) << low << ".." << high;
            ASSERT_GE(drawn, low);
            ASSERT_LT(drawn, high);
        }
    }
}

// A range without width would mean a remainder by zero, so low is the answer whenever high is not
// above it. From 0 to 1 only 0 is possible, as high is excluded.
TEST(GameUtilsText, RandomNumberEdgeRanges) {
    engine::RandomSource::gameplay().seed(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GameUtils::getRandomNumber(3, 3), 3);
        EXPECT_EQ(GameUtils::getRandomNumber(0, 1), 0);
        EXPECT_EQ(GameUtils::getRandomNumber(9, 2), 9);  // high below low
        EXPECT_EQ(GameUtils::getRandomNumber(INT_MAX, INT_MIN), INT_MAX);
    }
}

TEST(GameUtilsText, Format) {
    EXPECT_EQ(GameUtils::format("%s.png", "gem"), "gem.png");
    EXPECT_EQ(GameUtils::format("%i/%02d", 5, 7), "5/07");
    EXPECT_EQ(GameUtils::format("%s", ""), "");
    // Long enough to overrun a small fixed buffer. Two of them and the dash make 300 + 1 + 300 =
    // 601, so nothing may be cut off.
    std::string long300(300, 'q');
    EXPECT_EQ(GameUtils::format("%s", long300.c_str()), long300);
    EXPECT_EQ(GameUtils::format("%s-%s", long300.c_str(), long300.c_str()).size(), 601u);
    // A null format must be caught before it reaches a printf-style function, which may not be
    // given one.
    const char* none = nullptr;
    EXPECT_EQ(GameUtils::format(none), "");
}

// getImageNameFromUrl gives back the whole address, path and query included. Empty text passes
// isNumberString although tryConvertStringToUInt refuses it, so callers have to test for it
// themselves.
TEST(GameUtilsText, NullAndEmptyTexts) {
    EXPECT_TRUE(GameUtils::isNullOrEmptyString(nullptr));
    EXPECT_TRUE(GameUtils::isNullOrEmptyString(""));
    EXPECT_FALSE(GameUtils::isNullOrEmptyString(" "));
    EXPECT_EQ(GameUtils::getImageNameFromUrl(nullptr), "");
    EXPECT_EQ(GameUtils::getImageNameFromUrl("https://pictures.example/a/b.png?s=1"),
              "https://pictures.example/a/b.png?s=1");
    EXPECT_FALSE(GameUtils::isNumberString(nullptr));
    EXPECT_TRUE(GameUtils::isNumberString(""));
    EXPECT_TRUE(GameUtils::isNumberString("0123"));
    EXPECT_FALSE(GameUtils::isNumberString("12a"));
    EXPECT_TRUE(GameUtils::isNumber('9'));
    EXPECT_FALSE(GameUtils::isNumber('x'));
}

TEST(GameUtilsText, ReplaceAll) {
    struct Case {
        const char *text, *from, *to, *expected;
    };
    // Replacing "a" with "aa" would never end if the search went back over the inserted text, and
    // an empty search text would match at every position.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaaa", "aa", "a", "aa"},     // scanning on after each inserted text
        {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is not scanned again
        {"abc", "", "x", "abc"},       // nothing to look for
        {"abc", "b", "", "ac"},
        {"", "a", "b", ""},
        {"%NAME% and %NAME%", "%NAME%", "Bee", "Bee and Bee"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtils::ReplaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(GameUtilsText, ApiLinkFromTheSettingsBaseAddress) {
    storagetest::InstalledSettings installed;
    const std::string base = AppSettings::current().getApiBaseUrl();
    // With an empty base the comparisons below would also accept a bare path.
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(GameUtils::getApiLink("/checkDailyBonus", nullptr), base + "/checkDailyBonus");
    // An empty map is treated like a null one: no question mark is added.
    std::map<std::string, std::string> none;
    EXPECT_EQ(GameUtils::getApiLink("/a", &none), base + "/a");
    // std::map goes through its keys in sorted order, so the link has a, m, z however they are
    // listed here. An empty value still gets its "m=".
    std::map<std::string, std::string> query = {{"z", "1"}, {"a", "x y"}, {"m", ""}};
    EXPECT_EQ(GameUtils::getApiLink("/a", &query), base + "/a?a=x y&m=&z=1");
}

}  // namespace
