/*
 * Looks up font names through systemFontFile and compares each returned path with the one in the
 * table. It also checks that a regular file exists at that path, so the test needs the Liberation
 * and DejaVu fonts installed on the machine that runs it.
 */
#include "engine/text/system_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::systemFontFile;

struct FontCase {
    const char* name;
    const char* file;
};

// Matching has to cope with letter case: "arial" must give the same file as "Arial". Weight counts
// too: "MarkerFelt-Wide" expects the bold file and "MarkerFelt-Thin" the regular one.
const FontCase FONT_CASES[] = {
    {"Arial", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"arial", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"Helvetica", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"Verdana", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"Market Felt", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"MarkerFelt-Wide", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"MarkerFelt-Thin", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"sans-serif-black", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
    {"Comic Something", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
};

TEST(SystemFonts, PlatformNamesMapToShippedFreeFonts) {
    for (const FontCase& c : FONT_CASES) {
        SCOPED_TRACE(c.name);
        std::string file = systemFontFile(c.name);
        EXPECT_EQ(file, c.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file << " is not installed";
    }
}
