/*
 * Feeds the bitmap font reader with good and broken text, first through parse on strings in
 * memory, then through load on files under a resource root. Parse reports trouble through an error
 * string, while load writes it to the log and keeps fonts that succeed in a shared cache. That
 * cache outlives a single test, so the test that relies on it purges it before and after.
 */
#include "engine/text/bm_font_config.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/engine/text/text_test_support.h"

using engine::BMFontConfig;
using engine::testing::HeadlessDriver;
using text_test::fixture;

TEST(BMFontConfig, ReadsMetricsGlyphsPagesAndKerning) {
    std::string text = platform_test::readFile(fixture("good.fnt"));
    std::string error;
    BMFontConfig* font = BMFontConfig::parse(text, "good.fnt", &error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    EXPECT_EQ(font->pageWidth(), 64);
    EXPECT_EQ(font->pageHeight(), 32);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    EXPECT_EQ(font->pageFiles()[0], "good.png");
    EXPECT_EQ(font->glyphCount(), 4u);

    const engine::Glyph* b = font->glyph(U'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->advance, 11);
    EXPECT_EQ(b->fill.page, 0);
    EXPECT_EQ(b->fill.x, 12);
    EXPECT_EQ(b->fill.width, 9);
    EXPECT_EQ(b->fill.height, 14);
    EXPECT_EQ(b->fill.left, 1);
    EXPECT_EQ(b->fill.top, 2);
    const engine::Glyph* vietnamese = font->glyph(U'\u1EC7');
    ASSERT_NE(vietnamese, nullptr);
    // A negative top places the picture above the top of the line, leaving room for stacked
    // accents.
    EXPECT_EQ(vietnamese->fill.top, -2);
    const engine::Glyph* space = font->glyph(U' ');
    ASSERT_NE(space, nullptr);
    // A space is a real glyph with an advance but no picture. That differs from a character the
    // font lacks, such as Z, for which the lookup gives null.
    EXPECT_FALSE(space->hasInk());
    EXPECT_EQ(space->advance, 6);
    EXPECT_EQ(font->glyph(U'Z'), nullptr);

    // Kerning pairs are ordered: A then B is tightened by 2, while B then A has no entry and
    // counts as 0.
    EXPECT_EQ(font->kerning(U'A', U'B'), -2);
    EXPECT_EQ(font->kerning(U'B', U'A'), 0);
    // This test has no driver, so it drains the pool itself. The font must not be used after this.
    engine::AutoreleasePool::instance().drain();
}

// One piece of bad font text and the message it must produce.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* reason;  // part of the error, after "name:line: "
};

// Lines count from 1, so a bad char on the third line is reported as x.fnt:3. Entries without that
// prefix check the wording alone. The huge page count must be refused on the common line itself,
// before any missing page is looked for.
const BrokenCase BROKEN_CASES[] = {
    {"not a number",
     "common lineHeight=20 base=16\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=two width=3 "
     "height=4 xadvance=5",
     "x.fnt:3: char y=two is not a whole number"},
    {"char without an advance",
     "common lineHeight=20 base=16\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=2 width=3 height=4",
     "x.fnt:3: char has no xadvance"},
    {"unterminated quote", "common lineHeight=20 base=16\npage id=0 file=\"a.png",
     "x.fnt:2: unterminated quote"},
    {"key without a value", "common lineHeight=20 base\n", "x.fnt:1: expected key=value"},
    {"page without a file", "common lineHeight=20 base=16\npage id=0\n", "x.fnt:2: page needs"},
    {"char on a page never declared",
     "common lineHeight=20 base=16\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=2 width=3 height=4 "
     "xadvance=5 page=3",
     "page 3 has no page line"},
    {"fewer page lines than pages",
     "common lineHeight=20 base=16 pages=2\npage id=0 file=\"a.png\"", "page 1 has no page line"},
    {"a page count beyond the page ids",
     "common lineHeight=64 base=50 pages=188888888\npage id=0 file=\"a.png\"",
     "x.fnt:1: common pages must be from 0 to 256"},
    {"a negative page count", "common lineHeight=20 base=16 pages=-1",
     "x.fnt:1: common pages must be from 0 to 256"},
    {"no common line", "page id=0 file=\"a.png\"\n", "no common line"},
    {"kerning without an amount", "common lineHeight=20 base=16\nkerning first=65 second=66",
     "x.fnt:2: kerning has no amount"},
    {"empty text", "", "no common line"},
};

TEST(BMFontConfig, BrokenTextGivesNullAndSaysWhereAndWhy) {
    for (const BrokenCase& c : BROKEN_CASES) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search
        // below.
        std::string error;
        EXPECT_EQ(BMFontConfig::parse(c.text, "x.fnt", &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(BMFontConfig, LoadFindsTheFileAndPutsPagesBesideIt) {
    HeadlessDriver driver;
    // The cache is shared by the whole process; a font cached earlier could otherwise answer the
    // first load.
    BMFontConfig::purgeCache();
    std::string folder = text_test::fixtureFolder();
    text_test::ResourceRoot root(folder);
    BMFontConfig* font = BMFontConfig::load("good.fnt");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    // Parse leaves the page name as written, good.png, whereas load joins it to the folder in
    // which the font file was found.
    EXPECT_EQ(font->pageFiles()[0], folder + "/good.png");
    EXPECT_EQ(BMFontConfig::load("good.fnt"), font) << "parsed once, then cached";
    EXPECT_TRUE(driver.logLines().empty());
    BMFontConfig::purgeCache();
}

// A file that must not load, and text its one log line must contain.
struct LoadFailure {
    const char* name;
    const char* file;
    const char* logged;
};

const LoadFailure LOAD_FAILURES[] = {
    {"missing file", "nowhere/absent.fnt", "absent.fnt"},
    {"broken line", "broken_line.fnt", "broken_line.fnt:6: char y=zero is not a whole number"},
    {"missing page line", "missing_page.fnt", "missing_page.fnt:5: page 1 has no page line"},
};

TEST(BMFontConfig, LoadFailuresLogOneLineNamingTheFile) {
    for (const LoadFailure& c : LOAD_FAILURES) {
        SCOPED_TRACE(c.name);
        // A new driver per case starts with an empty log, so the count of one covers this load
        // alone.
        HeadlessDriver driver;
        text_test::ResourceRoot root(text_test::fixtureFolder());
        EXPECT_EQ(BMFontConfig::load(c.file), nullptr);
        ASSERT_EQ(driver.logLines().size(), 1u);
        EXPECT_NE(driver.logLines()[0].find(c.logged), std::string::npos) << driver.logLines()[0];
    }
}
