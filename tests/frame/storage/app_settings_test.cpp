/*
 * Checks how AppSettings loads its values from JSON, which faults it reports, and that its log
 * lines never reveal the values. Most tests start from the complete development settings, spoil
 * one member, load the text and compare the captured log lines with the expected message. The last
 * test goes through the resource folders and the process-wide current settings, so it saves that
 * shared state first and puts it back afterwards.
 */
#include "frame/storage/app_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "frame/storage/json_access.h"
#include "frame/ui/game_utils.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/frame/storage/settings_support.h"

namespace {

using storagetest::CapturedLog;

// The order matters: the first test pairs these names by index with its list of getters. The
// development file must hold exactly this many members, so a new setting needs an entry both here
// and there.
const char* const MEMBERS[] = {
    "blowFishPassKey1",    "blowFishPassKey2", "defaultBlowFishKey", "verifyKey",
    "checkSumSalt",        "encryptKey1",      "encryptKey2",        "buzzariaEncryptKey1",
    "buzzariaEncryptKey2", "apiBaseUrl",       "defaultFanPageId",   "storePageUrl",
};

// Parses a fresh copy on each call, so a test can remove or overwrite members without affecting
// another.
Json::Value developmentJson() {
    Json::Value root;
    EXPECT_TRUE(frame::json::parse(storagetest::developmentSettingsText(), root));
    return root;
}

std::string write(const Json::Value& root) {
    return frame::json::toStyledText(root);
}

// No captured line contains any value of the development file.
void expectNoValueLogged(const CapturedLog& log) {
    Json::Value root = developmentJson();
    for (const char* member : MEMBERS) {
        // The search works only for non-empty values, since an empty string is found in any line.
        // DevelopmentFileHasEveryValue checks that none is empty.
        std::string value = root[member].asString();
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find(value), std::string::npos) << member << " leaked in: " << line;
    }
}

TEST(AppSettings, DevelopmentFileHasEveryValue) {
    CapturedLog log;
    AppSettings settings;
    ASSERT_TRUE(settings.loadFromFile(CORUNDEX_DEVELOPMENT_SETTINGS));
    // A successful load is silent, so any line here means a member was refused or reported.
    EXPECT_TRUE(log.lines().empty());

    Json::Value root = developmentJson();
    EXPECT_EQ(root.size(), std::size(MEMBERS));
    // Holds addresses of the strings inside settings, in the same order as MEMBERS. Swapping two
    // entries would compare a getter with the wrong member.
    const std::string* read[] = {
        &settings.getBlowFishPassKey1(),    &settings.getBlowFishPassKey2(),
        &settings.getDefaultBlowFishKey(),  &settings.getVerifyKey(),
        &settings.getCheckSumSalt(),        &settings.getEncryptKey1(),
        &settings.getEncryptKey2(),         &settings.getBuzzariaEncryptKey1(),
        &settings.getBuzzariaEncryptKey2(), &settings.getApiBaseUrl(),
        &settings.getDefaultFanPageId(),    &settings.getStorePageUrl(),
    };
    for (std::size_t i = 0; i < std::size(MEMBERS); ++i) {
        EXPECT_FALSE(read[i]->empty()) << MEMBERS[i];
        EXPECT_EQ(*read[i], root[MEMBERS[i]].asString()) << MEMBERS[i];
    }
    // These sizes repeat the limits that the malformed cases below run into: 32 and 12 characters,
    // and at most 64 for the two encrypt keys together.
    EXPECT_EQ(settings.getDefaultBlowFishKey().size(), 32u);
    EXPECT_EQ(settings.getCheckSumSalt().size(), 12u);
    EXPECT_LE(settings.getEncryptKey1().size() + settings.getEncryptKey2().size(), 64u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(settings.getApiBaseUrl().rfind("https://", 0), 0u);
}

TEST(AppSettings, EachMissingMemberLogsOneLineWithoutValues) {
    for (const char* member : MEMBERS) {
        SCOPED_TRACE(member);
        Json::Value root = developmentJson();
        root.removeMember(member);
        CapturedLog log;
        AppSettings settings;
        EXPECT_FALSE(settings.loadFromText(write(root), "test settings"));
        // Exactly one line is allowed, so a missing encryptKey1 must be reported as missing
        // without a second complaint about the joined key length.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(std::string("\"") + member + "\" is missing"),
                  std::string::npos)
            << log.lines()[0];
        expectNoValueLogged(log);
        // The other members are still read.
        EXPECT_EQ(settings.getStorePageUrl().empty(), std::string(member) == "storePageUrl");
    }
}

TEST(AppSettings, MalformedMembersAreLoggedAndLeftEmpty) {
    struct Case {
        const char* member;
        Json::Value value;
        const char* expectedLine;
    };
    const Case cases[] = {
        {"verifyKey", Json::Value(12), "\"verifyKey\" is not a string"},
        {"checkSumSalt", Json::Value("eleven-char"),
         "\"checkSumSalt\" must be 12 printable ASCII characters"},
        {"defaultBlowFishKey", Json::Value("short"),
         "\"defaultBlowFishKey\" must be 32 printable ASCII"},
        {"apiBaseUrl", Json::Value("http://127.0.0.1"),
         "\"apiBaseUrl\" must be an https:// address"},
        {"apiBaseUrl", Json::Value("https://host/"), "\"apiBaseUrl\" must be an https:// address"},
        {"encryptKey1", Json::Value(std::string(60, 'k')),
         "encryptKey1 + encryptKey2 must be 1 to 64 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedLine);
        Json::Value root = developmentJson();
        // The rest of the file stays valid, so the one expected log line can come only from this
        // member.
        root[c.member] = c.value;
        CapturedLog log;
        AppSettings settings;
        EXPECT_FALSE(settings.loadFromText(write(root)));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.expectedLine), std::string::npos) << log.lines()[0];
        expectNoValueLogged(log);
    }

    // A failed load is not all or nothing: the refused member is left empty while the valid ones
    // keep their values, so callers must look at the result, not just at whether some setting is
    // filled.
    Json::Value root = developmentJson();
    root["checkSumSalt"] = "eleven-char";
    AppSettings settings;
    CapturedLog log;
    settings.loadFromText(write(root));
    EXPECT_TRUE(settings.getCheckSumSalt().empty());
    EXPECT_FALSE(settings.getVerifyKey().empty());
}

TEST(AppSettings, MissingFileAndNonObjectText) {
    CapturedLog log;
    AppSettings settings;
    EXPECT_FALSE(settings.loadFromFile("no-such-settings.json"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no-such-settings.json"), std::string::npos);
    EXPECT_TRUE(settings.getApiBaseUrl().empty());

    // The first two texts are not JSON at all, while the array and the quoted string are valid
    // JSON of the wrong kind. All four give the same message, which starts with the label passed
    // to loadFromText.
    for (const char* text : {"", "not json", "[1, 2]", "\"text\""}) {
        CapturedLog again;
        EXPECT_FALSE(settings.loadFromText(text, "broken")) << text;
        EXPECT_EQ(again.count("broken is not a JSON object"), 1u) << text;
    }
}

TEST(AppSettings, InstallFromResourcesReadsSettingsJsonAndHandsOverPictureKeys) {
    platform_test::TempDir dir;
    dir.write(AppSettings::FILE_NAME, storagetest::developmentSettingsText());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // auto makes copies here, so the saved lists are unaffected by the setters below.
    auto roots = files->getResourceRoots();
    auto paths = files->getSearchPaths();
    // With the temporary folder as the sole root and no search paths, the settings file found is
    // the one just written.
    files->setResourceRoots({dir.path()});
    files->setSearchPaths({});
    AppSettings previous = AppSettings::current();

    EXPECT_TRUE(AppSettings::installFromResources());
    Json::Value root = developmentJson();
    EXPECT_EQ(AppSettings::current().getVerifyKey(), root["verifyKey"].asString());
    // Installing also copies the two encrypt keys into GameUtils, so code that reads them there
    // depends on the install having run.
    EXPECT_EQ(GameUtils::ENCRYPT_KEY_1, root["encryptKey1"].asString());
    EXPECT_EQ(GameUtils::ENCRYPT_KEY_2, root["encryptKey2"].asString());

    // The checks above use EXPECT, not ASSERT, so a failed one still reaches these lines and later
    // tests get the earlier settings and paths back.
    AppSettings::install(previous);
    files->setResourceRoots(roots);
    files->setSearchPaths(paths);
}

}  // namespace
