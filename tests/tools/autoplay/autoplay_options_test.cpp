/*
 * Checks how a command line is split between the bot and the game. Good command lines run through
 * one table that compares every parsed field, and bad values run through lists that compare the
 * error text. The parser gives back its options together with an error, and ok() has to be asked
 * before the options are used.
 */
#include "tools/autoplay/autoplay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using autoplay::Mode;
using autoplay::parseAutoplayOptions;

// One command line and what it must parse to; gameArgs holds the arguments passed on, in their
// order.
struct GoodCase {
    std::vector<std::string> args;
    Mode mode;
    double minutes;
    std::uint32_t seed;
    bool check;
    std::vector<std::string> gameArgs;
};

TEST(AutoplayOptions, ReadsTheBotsOptionsAndLeavesTheRestToTheGame) {
    // The first row shows the defaults: classic, 2 minutes, seed 1. In the last row "--frames"
    // follows "--autoplay" directly and is not taken as a mode, so the mode stays classic; its
    // seed is the largest 32-bit value and its minutes are the upper limit itself.
    const GoodCase cases[] = {
        {{"--autoplay"}, Mode::Classic, 2, 1, false, {}},
        {{"--autoplay", "speed", "--headless"}, Mode::Speed, 2, 1, false, {"--headless"}},
        {{"--autoplay", "both", "--minutes", "0.5", "--seed", "0", "--check"},
         Mode::Both, 0.5, 0, true, {}},
        {{"--autoplay", "--frames", "10", "--seed", "4294967295", "--minutes", "100000"},
         Mode::Classic, 100000, 4294967295u, false, {"--frames", "10"}},
    };
    for (const GoodCase& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const auto parsed = parseAutoplayOptions(c.args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.mode, c.mode);
        EXPECT_DOUBLE_EQ(parsed.options.minutes, c.minutes);
        EXPECT_EQ(parsed.options.seed, c.seed);
        EXPECT_EQ(parsed.options.check, c.check);
        EXPECT_EQ(parsed.options.gameArgs, c.gameArgs);
    }
}

TEST(AutoplayOptions, RefusesMinutesAndSeedsThatDoNotFitInOneLine) {
    // 100000.5 lies just above the limit and 0 just below the allowed range; "2x" has text after
    // its number and "0x10" is hexadecimal.
    const std::vector<std::string> badMinutes = {"inf", "-inf", "nan", "1e300", "100000.5", "0",
                                                 "-1", "", "2x", "0x10"};
    for (const std::string& value : badMinutes) {
        SCOPED_TRACE("--minutes " + value);
        const auto parsed = parseAutoplayOptions({"--autoplay", "--minutes", value});
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error.find("--minutes needs a number of minutes above 0 and at most "
                                    "100000, not '" + value + "'"),
                  std::string::npos)
            << parsed.error;
    }
    // 4294967296 is one more than a 32-bit seed can hold, so it must be refused and not wrap round
    // to 0.
    const std::vector<std::string> badSeeds = {"4294967296", "-1", "1.5", "1e3", "", "seven"};
    for (const std::string& value : badSeeds) {
        SCOPED_TRACE("--seed " + value);
        const auto parsed = parseAutoplayOptions({"--seed", value});
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error.find("not '" + value + "'"), std::string::npos) << parsed.error;
    }
    // An option that ends the command line without its value is an error too.
    EXPECT_FALSE(parseAutoplayOptions({"--minutes"}).ok());
    EXPECT_FALSE(parseAutoplayOptions({"--seed"}).ok());
}

}  // namespace
