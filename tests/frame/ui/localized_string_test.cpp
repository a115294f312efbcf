/*
 * Checks the shipped string tables and the class that serves them, from plist parsing to finished
 * labels. The table tests compare both languages with each other and with the list in
 * keys_in_use.txt. The lookup tests drop the shared instance, set a device language and then ask
 * for texts, fonts or labels; that order matters because an existing instance keeps its language.
 * The fixture's temporary folder is the resource root, so tables and fonts have to be installed or
 * written there first.
 */
#include "frame/ui/localized_string.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"
#include "engine/testing/headless_driver.h"
#include "engine/text/label.h"
#include "tests/engine/platform/temp_dir.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

namespace fs = std::filesystem;

// Taken from the source path the compiler saw, so the tests read tables and fixtures from the
// source tree, which must still be there at run time.
const fs::path HERE = fs::path(__FILE__).parent_path();
const fs::path TABLE_SOURCES = HERE / ".." / ".." / ".." / "frame" / "ui" / "strings";
const char* const SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

using Table = std::map<std::string, std::string>;

// A resource folder holding the string tables under their shipped names and, when asked,
// stand-ins for the two TrueType files; the device language and the shared instance start
// afresh in every test.
class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setResourceRoots({folder.path()}); }

    void TearDown() override {
        LocalizedString::destroyInstance();
        engine::Device::setLanguageCode("en");
        engine::FileUtils::destroyInstance();
    }

    // The copies drop the .plist ending because the tables are looked up by bare name, as
    // readTable does with "Localized_en".
    void installTables() {
        for (const char* name : {"Localized_en", "Localized_vn"})
            fs::copy_file(TABLE_SOURCES / (std::string(name) + ".plist"), folder.at(name));
    }

    void installFonts() {
        fs::copy_file(SANS, folder.at(LocalizedString::ENGLISH_FONT));
        fs::copy_file(SERIF, folder.at(LocalizedString::VIETNAMESE_FONT));
    }

    // The shared instance as the game sees it on a device set to `code`.
    static void useDeviceLanguage(const std::string& code) {
        LocalizedString::destroyInstance();
        engine::Device::setLanguageCode(code);
    }

    // Read the way the game reads it: by name, through the search paths.
    static Table readTable(const char* name) {
        Table table;
        engine::PlistValue root = engine::readPlistFile(name);
        EXPECT_TRUE(root.isDict()) << name;
        for (const auto& [key, value] : root.asDict()) {
            EXPECT_TRUE(value.isString()) << name << ": " << key;
            table[key] = value.asString();
        }
        return table;
    }

    engine::testing::HeadlessDriver driver;  // log capture, content scale 2
    platform_test::TempDir folder;
};

// The printf conversions of a text, in order ("%%" is not one).
std::vector<std::string> placeholders(const std::string& text) {
    // The final class includes % so that "%%" is matched as a whole and then dropped below. If it
    // were not consumed, the second % of "100%% done" would start a match of its own: the space
    // counts as a flag and the d as a conversion.
    static const std::regex conversion(
        "%[-+ #0]*[0-9]*(\\.[0-9]+)?(hh|h|ll|l|z)?[diouxXeEfgGcsp%]");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), conversion), end; it != end; ++it)
        if (it->str() != "%%") found.push_back(it->str());
    return found;
}

// keys_in_use.txt: "KEY = default" ("\n" a line break, "\\" a backslash), "KEY = default =>
// table text" where the table corrects the callers' default, or "KEY" alone.
struct KeyInUse {
    std::string key;
    bool hasDefault = false;
    std::string defaultText;
    bool corrected = false;
    std::string tableText;  // what the English table holds
};

// Reads left to right and takes each backslash together with the character after it, so an escaped
// backslash followed by n stays a backslash and an n instead of becoming a line break. A lone
// backslash at the end is kept.
std::string unescape(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            plain += text[i + 1] == 'n' ? '\n' : text[i + 1];
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Splits each line at the first " = " and the rest at the first " => ". For example, KEY = Go =>
// Start gives the default Go and the table text Start, with corrected set.
std::vector<KeyInUse> keysInUse() {
    std::vector<KeyInUse> keys;
    std::ifstream in(HERE / "fixtures" / "keys_in_use.txt");
    EXPECT_TRUE(in.good());
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        KeyInUse entry;
        std::size_t separator = line.find(" = ");
        // Without a separator find returned npos, and substr then takes the whole line, so a bare
        // key needs no case of its own.
        entry.key = line.substr(0, separator);
        if (separator != std::string::npos) {
            entry.hasDefault = true;
            std::string rest = line.substr(separator + 3);
            std::size_t arrow = rest.find(" => ");
            entry.corrected = arrow != std::string::npos;
            entry.defaultText = unescape(rest.substr(0, arrow));
            entry.tableText =
                entry.corrected ? unescape(rest.substr(arrow + 4)) : entry.defaultText;
        }
        keys.push_back(entry);
    }
    return keys;
}

// Requiring more than four characters rejects a bare ".png" and keeps size() - 4 from wrapping
// around on shorter texts.
bool isPictureName(const std::string& text) {
    return text.size() > 4 && text.compare(text.size() - 4, 4, ".png") == 0;
}

TEST_F(LocalizedStringTest, BothTablesParseAndHoldTheSameKeys) {
    installTables();
    Table english = readTable("Localized_en");
    Table vietnamese = readTable("Localized_vn");
    // The streamed front() is evaluated only when the check fails, and then there is at least one
    // line to show.
    EXPECT_TRUE(driver.logLines().empty()) << driver.logLines().front();
    ASSERT_FALSE(english.empty());
    for (const auto& [key, text] : english)
        EXPECT_TRUE(vietnamese.count(key)) << "vn lacks " << key;
    for (const auto& [key, text] : vietnamese)
        EXPECT_TRUE(english.count(key)) << "en lacks " << key;
    for (const auto& [key, text] : english)
        EXPECT_TRUE(std::regex_match(key, std::regex("[A-Z][A-Z0-9_]*"))) << key;
}

TEST_F(LocalizedStringTest, EnglishTableHoldsEveryKeyInUseWithItsCallersDefault) {
    installTables();
    Table english = readTable("Localized_en");
    std::vector<KeyInUse> keys = keysInUse();
    ASSERT_FALSE(keys.empty());
    std::set<std::string> listed;
    for (const KeyInUse& entry : keys) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(listed.insert(entry.key).second) << "listed twice";
        auto it = english.find(entry.key);
        // Has to be an ASSERT, since the lines below dereference the iterator and end() must not
        // be dereferenced.
        ASSERT_NE(it, english.end());
        if (entry.hasDefault) {
            EXPECT_EQ(it->second, entry.tableText);
            if (entry.corrected) {
                EXPECT_NE(entry.tableText, entry.defaultText) << "a correction changes nothing";
            }
        } else {
            EXPECT_FALSE(it->second.empty());
        }
    }
    // Nothing in the tables that no screen asks for.
    for (const auto& [key, text] : english) EXPECT_TRUE(listed.count(key)) << "unused " << key;
}

TEST_F(LocalizedStringTest, VietnameseTextsAreTranslatedAndKeepThePlaceholders) {
    installTables();
    Table english = readTable("Localized_en");
    Table vietnamese = readTable("Localized_vn");
    int withPlaceholders = 0;
    for (const auto& [key, text] : english) {
        SCOPED_TRACE(key);
        // operator[] adds an empty text for a missing key, so a gap shows up as a failed check on
        // the next line and the loop carries on.
        const std::string& translated = vietnamese[key];
        EXPECT_FALSE(translated.empty());
        // Order counts as well as number, because printf matches arguments by position: with %s
        // and %d swapped in the translation, each would be given the other's argument.
        EXPECT_EQ(placeholders(translated), placeholders(text));
        if (!placeholders(text).empty()) ++withPlaceholders;
        // Picture names name a picture in both languages; every text is translated.
        if (isPictureName(text)) {
            EXPECT_TRUE(isPictureName(translated)) << translated;
        } else {
            EXPECT_NE(translated, text);
        }
    }
    EXPECT_GT(withPlaceholders, 0);  // the placeholder check has something to compare
    EXPECT_EQ(vietnamese["STR_LEVEL_COMPLETED"], "HOÀN THÀNH MÀN %i");
    // Tries the helper itself: flags and width stay part of the conversion, and the %% after 100
    // is left out.
    EXPECT_EQ(placeholders("%s got %02i:%02i, 100%% %d"),
              (std::vector<std::string>{"%s", "%02i", "%02i", "%d"}));
}

struct LanguageCase {
    const char* code;
    const char* table;
    // True only for the rows where the device itself asks for English; fr falls back to the
    // English table and still expects false.
    bool english;
    const char* fontFile;
    float verticalAdjust;
    const char* okText;
};

// Codes count in either letter case and with a region added, as VI-vn shows, and both vi and vn
// lead to Vietnamese.
const LanguageCase LANGUAGES[] = {
    {"en", "Localized_en", true, "Alpaca Scarlett Demo.ttf", 0.5f, "OK"},
    {"en_GB", "Localized_en", true, "Alpaca Scarlett Demo.ttf", 0.5f, "OK"},
    {"vi", "Localized_vn", false, "UVNHaiLong.ttf", 0.6f, "ĐỒNG Ý"},
    {"vn", "Localized_vn", false, "UVNHaiLong.ttf", 0.6f, "ĐỒNG Ý"},
    {"VI-vn", "Localized_vn", false, "UVNHaiLong.ttf", 0.6f, "ĐỒNG Ý"},
    {"fr", "Localized_en", false, "Alpaca Scarlett Demo.ttf", 0.5f, "OK"},
    {"", "Localized_en", false, "Alpaca Scarlett Demo.ttf", 0.5f, "OK"},
};

TEST_F(LocalizedStringTest, DeviceLanguagePicksTableFontAndAdjust) {
    installTables();
    for (const LanguageCase& c : LANGUAGES) {
        SCOPED_TRACE(c.code);
        useDeviceLanguage(c.code);
        EXPECT_EQ(LocalizedString::getSystemLang(), c.table);
        EXPECT_EQ(LocalizedString::isEnglishLanguage(), c.english);
        EXPECT_EQ(LocalizedString::getFileFontName(), c.fontFile);
        EXPECT_FLOAT_EQ(LocalizedString::getTextVerticalAdjust(), c.verticalAdjust);
        EXPECT_EQ(LocalizedString::localizedString("STR_OK", "default"), c.okText);
        EXPECT_EQ(LocalizedString::shareInstance()->getLocalizedString("STR_OK"), c.okText);
    }
    EXPECT_TRUE(driver.logLines().empty());
}

TEST_F(LocalizedStringTest, LanguageIsReadOnceAtFirstUse) {
    installTables();
    useDeviceLanguage("vi");
    LocalizedString* shared = LocalizedString::shareInstance();
    // The change comes after the instance exists, so it must not alter the text: STR_SKIP is still
    // expected in Vietnamese.
    engine::Device::setLanguageCode("en");
    EXPECT_EQ(LocalizedString::shareInstance(), shared);
    EXPECT_EQ(LocalizedString::localizedString("STR_SKIP", "SKIP"), "BỎ QUA");
}

TEST_F(LocalizedStringTest, MissingKeyGivesTheCallersDefaultInEveryLanguage) {
    installTables();
    for (const char* code : {"en", "vi", "fr"}) {
        SCOPED_TRACE(code);
        useDeviceLanguage(code);
        EXPECT_EQ(LocalizedString::localizedString("STR_NOT_IN_THE_TABLE", "Fallback"), "Fallback");
        EXPECT_EQ(LocalizedString::localizedString("STR_NOT_IN_THE_TABLE"), "");
        EXPECT_EQ(LocalizedString::localizedString("STR_NOT_IN_THE_TABLE", nullptr), "");
        // A null or empty key is treated like a missing one and yields the default.
        EXPECT_EQ(LocalizedString::localizedString(nullptr, "Fallback"), "Fallback");
        EXPECT_EQ(LocalizedString::localizedString("", "Fallback"), "Fallback");
        EXPECT_EQ(LocalizedString::localizedString(nullptr), "");
        // A key in the table ignores the default.
        EXPECT_NE(LocalizedString::localizedString("STR_SCORE", "Fallback"), "Fallback");
    }
}

TEST_F(LocalizedStringTest, MissingOrBrokenTableLogsOnceAndGivesDefaults) {
    // The English file is there but its key has no value, while the Vietnamese one is absent, so
    // the two codes cover a broken and a missing table.
    folder.write("Localized_en", "<plist><dict><key>STR_OK</key></dict></plist>");
    for (const char* code : {"vi", "en"}) {
        SCOPED_TRACE(code);
        driver.clearLog();
        LocalizedString strings(code);
        EXPECT_EQ(strings.size(), 0u);
        EXPECT_EQ(strings.getLocalizedString("STR_OK", "OK?"), "OK?");
        EXPECT_EQ(strings.getLocalizedString("STR_OK"), "");
        // Two failed lookups came before this, yet one line is expected, so lookups must not log
        // again.
        EXPECT_EQ(driver.logLines().size(), 1u);
        EXPECT_EQ(driver.countLogLines(strings.tableFileName()), 1u);
    }
}

struct LabelCase {
    const char* code;
    const char* fontFile;  // empty for the platform font
    // The size the label should end up with: the requested 20 becomes 22 in Vietnamese and stays
    // 20 otherwise.
    float fontSize;
    const char* text;
};

// The fr case expects the platform font although getFileFontName names the English file for it, so
// createLabel must not simply load whatever that method returns.
TEST_F(LocalizedStringTest, CreateLabelUsesTheFontOfTheLanguage) {
    installTables();
    installFonts();
    const LabelCase cases[] = {
        {"en", "Alpaca Scarlett Demo.ttf", 20, "SELECT ALL"},
        {"vi", "UVNHaiLong.ttf", 22, "CHỌN TẤT CẢ"},
        {"vn", "UVNHaiLong.ttf", 22, "CHỌN TẤT CẢ"},
        {"fr", "", 20, "SELECT ALL"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.code);
        useDeviceLanguage(c.code);
        Label* boxed =
            LocalizedString::createLabel("STR_SELECT_ALL", "SELECT ALL", 20, Size(150, 40),
                                         TextHAlignment::CENTER, TextVAlignment::BOTTOM);
        ASSERT_NE(boxed, nullptr);
        EXPECT_EQ(boxed->getString(), c.text);
        EXPECT_EQ(boxed->getTTFConfig().fontFilePath, c.fontFile);
        EXPECT_FLOAT_EQ(boxed->getSystemFontSize(), c.fontSize);
        if (!*c.fontFile) {
            EXPECT_EQ(boxed->getSystemFontName(), "Arial");
        }
        EXPECT_EQ(boxed->getDimensions(), Size(150, 40));
        EXPECT_EQ(boxed->getContentSize(), Size(150, 40));
        EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::CENTER);
        EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::BOTTOM);

        // Without a box the label measures its text, so the font file was found and loaded.
        Label* fitted = LocalizedString::createLabel("STR_SELECT_ALL", "SELECT ALL", 20);
        EXPECT_EQ(fitted->getDimensions(), Size::ZERO);
        EXPECT_GT(fitted->getContentSize().width, 0);
        // DejaVu and Liberation lines are 1.15 to 1.17 em.
        EXPECT_NEAR(fitted->getLineHeight(), c.fontSize * 1.16f, 0.6f);
    }
    EXPECT_TRUE(driver.logLines().empty());
}

// A null or empty key differs here from localizedString, which returns the default for it: the
// label stays empty even though Fallback is passed.
TEST_F(LocalizedStringTest, CreateLabelShowsTheDefaultForAMissingKeyAndNothingForANullKey) {
    installTables();
    installFonts();
    for (const char* code : {"en", "vi", "fr"}) {
        SCOPED_TRACE(code);
        useDeviceLanguage(code);
        EXPECT_EQ(LocalizedString::createLabel("STR_NOT_IN_THE_TABLE", "Fallback", 18)->getString(),
                  "Fallback");
        // The cast gives both entries the type const char*; a plain nullptr beside a string
        // literal would leave the loop without a single element type to deduce.
        for (const char* key : {static_cast<const char*>(nullptr), ""}) {
            Label* label = LocalizedString::createLabel(key, "Fallback", 18, Size(100, 30));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "");
            EXPECT_EQ(label->getStringNumLines(), 0);
            EXPECT_EQ(label->getContentSize(), Size(100, 30));
        }
    }
}

// Only the tables are installed, so the text is found but its font is not. The label must still be
// created and keep its string, while its size is zero.
TEST_F(LocalizedStringTest, MissingFontGivesALabelThatShowsNothingWithOneLogLine) {
    installTables();
    useDeviceLanguage("vi");
    Label* label = LocalizedString::createLabel("STR_SKIP", "SKIP", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "BỎ QUA");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(driver.logLines().size(), 1u);
    EXPECT_EQ(driver.countLogLines("UVNHaiLong.ttf"), 1u);
}

}  // namespace
