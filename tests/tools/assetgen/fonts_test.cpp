// Bitmap fonts cover the characters their labels show; the TrueType files under the game's
// names cover English and every Vietnamese letter.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "assetgen_test_support.h"
#include "engine/text/bm_font_config.h"
#include "engine/text/label.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

// Both ends are included. last must be below the largest char value, or c <= last could never
// become false and the loop would not end.
std::string asciiFrom(char first, char last) {
    std::string s;
    for (char c = first; c <= last; ++c) s += c;
    return s;
}

// Latin-1 and Latin Extended letters of Vietnamese, upper and lower case, and U+1EA0..U+1EF9.
std::vector<char32_t> vietnameseLetters() {
    std::vector<char32_t> letters;
    const char32_t latin[] = {U'à', U'á', U'â', U'ã', U'è', U'é', U'ê', U'ì', U'í', U'ò', U'ó', U'ô',
                              U'õ', U'ù', U'ú', U'ý', U'ă', U'đ', U'ĩ', U'ũ', U'ơ', U'ư'};
    for (char32_t c : latin) {
        letters.push_back(c);
        // Latin-1 capitals lie 0x20 below their small letters, as U+00E0 and U+00C0 do. The six
        // listed exceptions come from later blocks, where the capital is directly before the small
        // letter, as U+0102 is before U+0103.
        letters.push_back(c == U'ă' || c == U'đ' || c == U'ĩ' || c == U'ũ' || c == U'ơ' || c == U'ư' ? c - 1 : c - 0x20);
    }
    // This range already holds capitals and small letters side by side, so it is added as it
    // stands: 90 letters, besides the 44 from the loop above.
    for (char32_t c = 0x1EA0; c <= 0x1EF9; ++c) letters.push_back(c);
    return letters;
}

}  // namespace

// Checks each font twice: glyph by glyph in its parsed table, then by laying out a sample text as
// a label.
TEST(FontFiles, BitmapFontsLoadAndCoverTheirCharacters) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    struct Case {
        std::string file;
        std::string characters;
        std::string sample;
    };
    std::vector<Case> cases = {{"score_texts.fnt", "0123456789, :/" + asciiFrom('A', 'Z'), "LEVEL 12: 1,250,000"},
                               {"message_font.fnt", asciiFrom(0x20, 0x7E), "Do you want save this game ?"}};
    // The seven numbered fonts are only asked for digits, so their samples must not use commas or
    // letters.
    for (int c = 1; c <= 7; ++c)
        cases.push_back({"score_texts_" + std::to_string(c) + ".fnt", "0123456789", "1250"});
    for (const Case& c : cases) {
        engine::BMFontConfig* font = engine::BMFontConfig::load(c.file);
        ASSERT_NE(font, nullptr) << c.file;
        for (char ch : c.characters)
            EXPECT_NE(font->glyph(static_cast<unsigned char>(ch)), nullptr) << c.file << " lacks '" << ch << "'";
        engine::Label* label = engine::Label::createWithBMFont(c.file, c.sample);
        ASSERT_NE(label, nullptr) << c.file;
        EXPECT_GT(label->getContentSize().width, 0) << c.file;
        EXPECT_GT(label->getContentSize().height, 0) << c.file;
    }
    // Checked after all the fonts so that a complaint logged while loading or laying out any of
    // them fails the test.
    EXPECT_FALSE(driver.hasLogLine("BMFont"));
}

TEST(FontFiles, TrueTypeFilesCoverEnglishAndVietnamese) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* name : {"Alpaca Scarlett Demo.ttf", "UVNHaiLong.ttf"}) {
        // FreeType opens files by path and knows nothing of the search paths, so the name is
        // resolved first. The label further down is given the bare name and goes through the
        // engine instead.
        std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        ASSERT_FALSE(path.empty()) << name;
        FT_Face face;
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << name;
        for (char c = 0x20; c <= 0x7E; ++c) EXPECT_NE(FT_Get_Char_Index(face, static_cast<unsigned char>(c)), 0u) << name << " " << c;
        // FreeType returns index 0 for a character the face does not map, so a nonzero index means
        // the font has its own glyph.
        for (char32_t c : vietnameseLetters()) EXPECT_NE(FT_Get_Char_Index(face, c), 0u) << name << " U+" << std::hex << static_cast<unsigned>(c);
        FT_Done_Face(face);
        engine::Label* label = engine::Label::createWithTTF("Chọn trợ giúp", name, 24);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->getContentSize().width, 0) << name;
    }
    FT_Done_FreeType(library);
}
