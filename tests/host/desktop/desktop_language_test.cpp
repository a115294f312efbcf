/*
 * Checks how a command option and the locale variables are turned into one of two language codes,
 * "vi" or "en". Each table row supplies an option and a small map in place of the real
 * environment, so the result does not depend on the machine running the test.
 */
#include "host/desktop/desktop_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct LanguageCase {
    const char* name;
    std::string option;
    std::map<std::string, std::string> environment;
    const char* code;
};

// The rows fix the order of precedence: option, LC_ALL, LC_MESSAGES, LANG. An empty value passes
// the choice on, but a set one ends it, even if it only leads to English.
const LanguageCase LANGUAGE_CASES[] = {
    {"nothing set", "", {}, "en"},
    {"Vietnamese LANG", "", {{"LANG", "vi_VN.UTF-8"}}, "vi"},
    {"bare vi", "", {{"LANG", "vi"}}, "vi"},
    {"vn spelling", "", {{"LANG", "vn"}}, "vi"},
    {"modifier", "", {{"LANG", "vi@latin"}}, "vi"},
    {"English LANG", "", {{"LANG", "en_GB.UTF-8"}}, "en"},
    {"a third language reads English", "", {{"LANG", "fr_FR.UTF-8"}}, "en"},
    {"C locale", "", {{"LANG", "C.UTF-8"}}, "en"},
    {"a word that starts with vi", "", {{"LANG", "victorian"}}, "en"},
    {"LC_ALL wins over LANG", "", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "vi_VN.UTF-8"}}, "en"},
    {"LC_ALL Vietnamese", "", {{"LC_ALL", "vi_VN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "vi"},
    {"LC_MESSAGES before LANG", "", {{"LC_MESSAGES", "vi_VN"}, {"LANG", "en_US"}}, "vi"},
    {"empty LC_ALL is skipped", "", {{"LC_ALL", ""}, {"LANG", "vi_VN.UTF-8"}}, "vi"},
    {"option vn", "vn", {{"LANG", "en_US.UTF-8"}}, "vi"},
    {"option en wins over the environment", "en", {{"LC_ALL", "vi_VN.UTF-8"}}, "en"},
};

TEST(DesktopLanguage, OptionThenLocaleVariablesChooseVietnameseOrEnglish) {
    for (const LanguageCase& c : LANGUAGE_CASES) {
        SCOPED_TRACE(c.name);
        // Behaves like getenv, with null for an unset name, so unset and empty variables stay
        // distinct.
        auto read = [&c](const char* name) -> const char* {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(desktop::chooseLanguageCode(c.option, read), c.code);
    }
}

}  // namespace
