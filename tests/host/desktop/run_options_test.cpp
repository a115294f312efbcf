/*
 * Checks parseRunOptions with tables of argument lists: accepted lists are compared field by field
 * with the expected options, and refused ones must give an error containing a set piece of text.
 * Rows are parsed separately, and their arguments go into the trace so that a failure shows which
 * row it came from. The lists hold the arguments alone, without a program name. The last test
 * searches the usage text for the option names.
 */
#include "host/desktop/run_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::DeviceProfile;
using desktop::parseRunOptions;
using desktop::RunOptions;

// Expected values for arguments that parse. frames is -1 when no count is given, which keeps it
// apart from an explicit 0. localCloud comes last with a default, so rows that do not concern it
// can leave it out.
struct GoodCase {
    std::vector<std::string> args;
    bool headless;
    long frames;
    DeviceProfile device;
    std::string screenshot;
    bool help;
    bool localCloud = false;
};

// Pins the defaults (1080x1920 at 480) and both ends of the device range. A repeated option is no
// error: `1x1@1` followed by `8192x8192@2000` gives the second, and a second --local-cloud changes
// nothing. Order is free too, as the two --screenshot rows show.
TEST(RunOptions, AcceptsWellFormedArguments) {
    // In the row with --help in the middle, the --headless before it still counts, while the
    // `--frames x` after it raises no error and leaves frames at -1.
    const GoodCase cases[] = {
        {{}, false, -1, {1080, 1920, 480}, "", false},
        {{"--headless"}, true, -1, {1080, 1920, 480}, "", false},
        {{"--frames", "0"}, false, 0, {1080, 1920, 480}, "", false},
        {{"--headless", "--frames", "120", "--device", "640x960@326"},
         true,
         120,
         {640, 960, 326},
         "",
         false},
        {{"--device", "1x1@1", "--device", "8192x8192@2000"},
         false,
         -1,
         {8192, 8192, 2000},
         "",
         false},
        {{"--headless", "--frames", "60", "--screenshot", "/tmp/out.png"},
         true,
         60,
         {1080, 1920, 480},
         "/tmp/out.png",
         false},
        {{"--screenshot", "a.png", "--frames", "1", "--headless"},
         true,
         1,
         {1080, 1920, 480},
         "a.png",
         false},
        // Help wins over whatever follows, even unusable arguments.
        {{"--headless", "--help", "--frames", "x"}, true, -1, {1080, 1920, 480}, "", true},
        {{"-h"}, false, -1, {1080, 1920, 480}, "", true},
        {{"--local-cloud"}, false, -1, {1080, 1920, 480}, "", false, true},
        {{"--headless", "--local-cloud", "--frames", "10", "--local-cloud"},
         true,
         10,
         {1080, 1920, 480},
         "",
         false,
         true},
    };
    for (const GoodCase& c : cases) {
        const auto parsed = parseRunOptions(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        // A refused row ends the whole test here, since comparing options makes sense only after a
        // successful parse; the EXPECTs below let the remaining fields and rows be checked after a
        // mismatch.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.headless, c.headless);
        EXPECT_EQ(parsed.options.frames, c.frames);
        EXPECT_EQ(parsed.options.device, c.device);
        EXPECT_EQ(parsed.options.screenshotPath, c.screenshot);
        EXPECT_EQ(parsed.options.help, c.help);
        EXPECT_EQ(parsed.options.localCloud, c.localCloud);
    }
}

// Shared by both refusal tests. messagePart is only a fragment, so the wording around it may
// change without breaking a row.
struct BadCase {
    std::vector<std::string> args;
    std::string messagePart;  // the message must say what is wrong
};

// Numbers must be plain digits in range: a sign, trailing letters, a leading space, an empty
// string or too large a value is refused. The device rows go one past the limits accepted above,
// 8193 against 8192 and 2001 against 2000. --screenshot depends on other options: it needs
// --headless and a frame count above 0, so `--frames 0` is refused beside it though it is fine
// alone.
TEST(RunOptions, RejectsUnusableArgumentsWithOneMessage) {
    const BadCase cases[] = {
        {{"--window"}, "unknown argument '--window'"},
        {{"--local-cloud=1"}, "unknown argument '--local-cloud=1'"},
        {{"headless"}, "unknown argument 'headless'"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-1"}, "not '-1'"},
        {{"--frames", "+5"}, "not '+5'"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--frames", ""}, "--frames needs"},
        {{"--frames", "99999999999999999999999"}, "--frames needs"},
        {{"--device"}, "--device needs WxH@DPI"},
        {{"--device", "1080x1920"}, "not '1080x1920'"},
        {{"--device", "1080x1920@"}, "not '1080x1920@'"},
        {{"--device", "1080*1920@480"}, "--device needs"},
        {{"--device", "0x1920@480"}, "--device needs"},
        {{"--device", "1080x-1920@480"}, "--device needs"},
        {{"--device", "1080x1920@480dpi"}, "--device needs"},
        {{"--device", " 1080x1920@480"}, "--device needs"},
        {{"--device", "8193x1920@480"}, "sides 1-8192"},
        {{"--device", "1080x1920@2001"}, "density 1-2000"},
        {{"--device", "1080@480x1920"}, "--device needs"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--headless", "--frames", "5", "--screenshot", ""}, "--screenshot needs a file name"},
        {{"--frames", "5", "--screenshot", "a.png"}, "--screenshot works with --headless only"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--headless", "--frames", "0", "--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--saga-level"}, "--saga-level needs"},
        {{"--saga-level", "0"}, "not '0'"},
        {{"--saga-level", "x1"}, "not 'x1'"},
        {{"--saga-level", "99999999999"}, "not '99999999999'"},
    };
    for (const BadCase& c : cases) {
        std::string joined;
        // Brackets make an empty argument or a leading space visible: --frames with an empty value
        // shows as `[--frames] []`.
        for (const auto& a : c.args) joined += "[" + a + "] ";
        SCOPED_TRACE(joined);
        const auto parsed = parseRunOptions(c.args);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error.find(c.messagePart), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
    }
}

// Without the option sagaLevel is 0, a value the option itself refuses in the table above, so 0
// can only mean that no level was given.
TEST(RunOptions, SagaLevel) {
    EXPECT_EQ(parseRunOptions({}).options.sagaLevel, 0);
    const auto parsed = parseRunOptions({"--headless", "--frames", "5", "--saga-level", "23"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.sagaLevel, 23);
    EXPECT_TRUE(parsed.options.headless);
}

// The two cloud switches are separate fields, so a row can show that setting one leaves the other
// false.
struct CloudAndLogCase {
    std::vector<std::string> args;
    std::string language;
    bool localCloud, noCloud;
    std::string localCloudConfig;
    bool verbose;
};

// Naming a config file does not switch the local server on: --local-cloud-config alone leaves
// localCloud false, and beside --no-cloud it is accepted and kept. A language not given stays
// empty, and the last of two wins: `vn` then `en` gives `en`.
TEST(RunOptions, ReadsTheLanguageTheCloudServerChoiceAndVerbosity) {
    const CloudAndLogCase cases[] = {
        {{}, "", false, false, "", false},
        {{"--language", "vn"}, "vn", false, false, "", false},
        {{"--language", "vn", "--language", "en"}, "en", false, false, "", false},
        {{"--no-cloud"}, "", false, true, "", false},
        {{"--local-cloud-config", "faults.json"}, "", false, false, "faults.json", false},
        {{"--local-cloud", "--local-cloud-config", "f.json"}, "", true, false, "f.json", false},
        {{"--no-cloud", "--local-cloud-config", "f.json"}, "", false, true, "f.json", false},
        {{"--verbose", "--headless"}, "", false, false, "", true},
    };
    for (const CloudAndLogCase& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const auto parsed = parseRunOptions(c.args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.language, c.language);
        EXPECT_EQ(parsed.options.localCloud, c.localCloud);
        EXPECT_EQ(parsed.options.noCloud, c.noCloud);
        EXPECT_EQ(parsed.options.localCloudConfig, c.localCloudConfig);
        EXPECT_EQ(parsed.options.verbose, c.verbose);
    }
}

// Language codes are matched exactly: `vn` passes but `vi` does not, and `EN` fails on its case.
// --no-cloud and --local-cloud are each accepted alone and refused only as a pair.
TEST(RunOptions, RefusesUnknownLanguagesAndContradictoryCloudChoices) {
    const BadCase cases[] = {
        {{"--language"}, "--language needs en or vn"},
        {{"--language", "vi"}, "not 'vi'"},
        {{"--language", "fr"}, "not 'fr'"},
        {{"--language", "EN"}, "not 'EN'"},
        {{"--no-cloud", "--local-cloud"}, "--no-cloud and --local-cloud cannot go together"},
        {{"--local-cloud-config"}, "--local-cloud-config needs a file name"},
        {{"--local-cloud-config", ""}, "--local-cloud-config needs a file name"},
        {{"--verbose=1"}, "unknown argument '--verbose=1'"},
    };
    for (const BadCase& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += "[" + a + "] ";
        SCOPED_TRACE(joined);
        const auto parsed = parseRunOptions(c.args);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error.find(c.messagePart), std::string::npos) << parsed.error;
    }
}

// The search is for case-sensitive substrings. `--local-cloud ` ends in a space so that
// `--local-cloud-config` cannot satisfy it, and `LANG` is not met by `--language`. `1080x1920@480`
// ties the text to the default device the first test expects.
TEST(RunOptions, UsageNamesEveryOption) {
    const std::string usage = desktop::usageText();
    for (const char* option :
         {"--headless", "--frames N", "--device WxH@DPI", "--screenshot", "--local-cloud ",
          "--no-cloud", "--local-cloud-config FILE", "--language en|vn", "LANG", "--verbose",
          "--help", "1080x1920@480"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
