/*
 * Lays out short texts with a fake font of fixed metrics, so every expected break and position can
 * be worked out by hand. One test feeds a table of texts and wrap widths to layoutText and turns
 * the resulting line ranges back into strings. The other checks glyph positions for three
 * alignments in a fixed box.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every character 10 pixels wide with ink from 1 to 9; spaces have no ink; lines of 16.
class FixedFont : public GlyphSource {
public:
    FixedFont() {
        _letter.advance = 10;
        // The last four numbers agree with the ink box set below: 1 + 8 = 9 for the right edge and
        // 2 + 12 = 14 for the bottom.
        _letter.fill = {0, 0, 0, 8, 12, 1, 2};
        _letter.inkLeft = 1;
        _letter.inkTop = 2;
        _letter.inkRight = 9;
        _letter.inkBottom = 14;
        _space.advance = 10;
    }
    const Glyph* glyph(char32_t c) override {
        // A null result marks a character the font lacks. The other pointers refer to members, so
        // they hold only while the font lives.
        return c == U'#' ? nullptr : c == U' ' ? &_space : &_letter;
    }
    int kerning(char32_t, char32_t) override { return 0; }
    int lineHeight() const override { return 16; }

private:
    Glyph _letter, _space;
};

// Line ranges are half-open offsets into the original text, so characters dropped at a break fall
// between one line's end and the next one's begin.
std::vector<std::u32string> linesOf(const std::u32string& text, const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const TextLine& line : layout.lines)
        lines.push_back(text.substr(line.begin, line.end - line.begin));
    return lines;
}

struct WrapCase {
    const char* name;
    std::u32string text;
    float wrapWidth;
    std::vector<std::u32string> lines;
};

// Widths count 10 per character: at 75, "aaa bbb" takes 70 and fits, while "aaa bbb ccc" would
// take 110. At 35, three letters take 30 and a fourth would reach 40.
const WrapCase WRAP_CASES[] = {
    {"fits on one line", U"aaa bbb", 70, {U"aaa bbb"}},
    {"breaks at the last space that fits", U"aaa bbb ccc", 75, {U"aaa bbb", U"ccc"}},
    {"no wrap width keeps one line", U"aaa bbb ccc", 0, {U"aaa bbb ccc"}},
    {"a long word breaks between characters", U"aaaaaaaaaa", 35, {U"aaa", U"aaa", U"aaa", U"a"}},
    {"a long word after a short one", U"aa bbbbbb", 35, {U"aa", U"bbb", U"bbb"}},
    {"spaces at a break are dropped", U"aa    bb", 35, {U"aa", U"bb"}},
    {"newlines always break, empty lines count", U"aa\n\nbb", 0, {U"aa", U"", U"bb"}},
    {"a trailing newline makes an empty line", U"aa\n", 0, {U"aa", U""}},
    {"leading spaces of a paragraph stay", U"  aa", 0, {U"  aa"}},
    {"narrower than one character still progresses", U"abc", 5, {U"a", U"b", U"c"}},
    {"characters the font lacks take no room", U"a#a#a", 30, {U"a#a#a"}},
};

}  // namespace

TEST(TextLayout, WrapsAtSpacesThenBetweenCharacters) {
    FixedFont font;
    for (const WrapCase& c : WRAP_CASES) {
        SCOPED_TRACE(c.name);
        LayoutOptions options;
        options.wrapWidth = c.wrapWidth;
        TextLayout layout = layoutText(c.text, font, options);
        EXPECT_EQ(linesOf(c.text, layout), c.lines);
        for (const TextLine& line : layout.lines) {
            if (line.end - line.begin > 1 && c.wrapWidth > 0) {
                EXPECT_LE(line.width, c.wrapWidth);
            }
        }
        EXPECT_EQ(layout.textHeight, 16 * static_cast<int>(c.lines.size()));
    }
}

TEST(TextLayout, AlignsEachLineInTheBoxOnWholePixels) {
    FixedFont font;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int firstX, secondX, top;
    };
    // Lines "a" (width 10) and "aaa" (width 30) in a 101 x 60 box; the text is 32 high.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0, 0},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 45, 35, 14},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 91, 71, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        LayoutOptions options;
        options.boxWidth = 101;
        options.boxHeight = 60;
        options.hAlign = c.h;
        options.vAlign = c.v;
        TextLayout layout = layoutText(U"a\naaa", font, options);
        // The newline yields no glyph, leaving 1 + 3. Stopping here on a mismatch protects the
        // indexing below.
        ASSERT_EQ(layout.glyphs.size(), 4u);
        // Centring rounds down: (101 - 10) / 2 = 45.5 gives 45 and (101 - 30) / 2 = 35.5 gives 35.
        // Vertically, (60 - 32) / 2 = 14.
        EXPECT_EQ(layout.glyphs[0].x, c.firstX);
        EXPECT_EQ(layout.glyphs[1].x, c.secondX);
        EXPECT_EQ(layout.glyphs[0].lineTop, c.top);
        EXPECT_EQ(layout.glyphs[1].lineTop, c.top + 16);
        EXPECT_EQ(layout.textWidth, 30);
    }
}
