/*
 * Turns code points into wrapped lines and placed glyphs. The text is cut at newlines, each
 * paragraph is broken into lines, and once the longest line is known each line is measured again,
 * aligned and placed. Breaking, measuring and placing share one append step, so glyphs land at the
 * pen positions the widths were computed from. The result holds pointers to the font's glyphs and
 * indices into the text, so it is useful only while both stay as they were.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool isBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The extent of a line as characters are added: the pen, and the leftmost and rightmost
// pixel reached by ink or by the advance of a character that is not a space.
struct Extent {
    int pen = 0;
    int minX = 0, maxX = 0;
    // 0 until a character is added, so the first one gets no kerning.
    char32_t previous = 0;
    bool hasVisible = false;

    int width() const { return maxX - minX; }
};

class LineBreaker {
public:
    LineBreaker(const std::u32string& text, GlyphSource& font) : _text(text), _font(font) {}

    // A tab borrows the space glyph; other control characters give null and take no room.
    const Glyph* glyphAt(std::size_t i) const {
        char32_t c = _text[i];
        if (c == U'\t') c = U' ';
        if (c < 0x20 || c == 0x7F) return nullptr;
        return _font.glyph(c);
    }

    // Adds character i to `extent`; returns its pen position, or -1 when the font skips it.
    int append(Extent& extent, std::size_t i) const {
        // A skipped character leaves the extent untouched, so its neighbours are kerned as if
        // adjacent.
        const Glyph* glyph = glyphAt(i);
        if (!glyph) return -1;
        char32_t c = _text[i];
        if (extent.previous) extent.pen += _font.kerning(extent.previous, c);
        int pen = extent.pen;
        if (!isBreakingSpace(c)) {
            // Ink may overhang the advance: at pen 20 with advance 10 and inkRight 12, the right
            // edge is 32, not 30.
            int left = std::min(pen, pen + glyph->inkLeft);
            int right =
                std::max(pen + glyph->advance, glyph->hasInk() ? pen + glyph->inkRight : pen);
            if (!extent.hasVisible) {
                // Starting from 0 counts leading spaces in the width, so an indent survives
                // alignment.
                extent.minX = std::min(0, left);
                extent.maxX = right;
            } else {
                extent.minX = std::min(extent.minX, left);
                extent.maxX = std::max(extent.maxX, right);
            }
            extent.hasVisible = true;
        }
        extent.pen += glyph->advance;
        extent.previous = c;
        return pen;
    }

    Extent measure(std::size_t begin, std::size_t end) const {
        Extent extent;
        for (std::size_t i = begin; i < end; ++i) append(extent, i);
        return extent;
    }

    void breakParagraph(std::size_t begin, std::size_t end, float wrapWidth,
                        std::vector<TextLine>& lines) {
        std::size_t lineStart = begin;
        Extent extent;
        // The first space of the last run of spaces that follows a visible character.
        std::size_t lastBreak = end;
        std::size_t i = begin;
        while (i < end) {
            char32_t c = _text[i];
            // No break happens before the line has a visible character, so a glyph wider than the
            // wrap width is still taken and the loop advances.
            if (wrapWidth > 0 && !isBreakingSpace(c) && extent.hasVisible) {
                Extent tentative = extent;
                append(tentative, i);
                // The slack admits a 100-pixel line when the scaled width comes out as 99.9995.
                if (tentative.width() > wrapWidth + 0.001f) {
                    // With 10-pixel characters and a width of 45, "aa bb" reaches 50 at the last
                    // b: the line ends at index 2 and the scan goes back to index 3. With no space
                    // to break at, the word is cut before i.
                    std::size_t lineEnd = lastBreak != end ? lastBreak : i;
                    std::size_t next = lineEnd;
                    while (next < end && isBreakingSpace(_text[next])) ++next;
                    lines.push_back(finish(lineStart, lineEnd));
                    lineStart = i = next;
                    extent = Extent();
                    lastBreak = end;
                    continue;
                }
            }
            // A visible character in the line means i is past the paragraph's start, so i - 1 is a
            // valid index.
            if (isBreakingSpace(c) && extent.hasVisible && !isBreakingSpace(_text[i - 1]))
                lastBreak = i;
            append(extent, i);
            ++i;
        }
        // An empty paragraph also gets its line, so "a\n\nb" gives three.
        lines.push_back(finish(lineStart, end));
    }

    TextLine finish(std::size_t begin, std::size_t end) const {
        while (end > begin && isBreakingSpace(_text[end - 1])) --end;
        return {begin, end, measure(begin, end).width()};
    }

private:
    const std::u32string& _text;
    GlyphSource& _font;
};

// The offset that puts `content` at `fraction` of the free room (0 start, 0.5 centre, 1 end),
// on whole pixels and inside the room when the content fits.
int alignOffset(float room, int content, float fraction) {
    // Floor keeps rounding in one direction when content overflows: room 10 and content 13,
    // centred, give -1.5 and so -2.
    return static_cast<int>(std::floor((room - static_cast<float>(content)) * fraction));
}

float fractionOf(TextHAlignment align) {
    return align == TextHAlignment::LEFT ? 0.0f : align == TextHAlignment::CENTER ? 0.5f : 1.0f;
}

float fractionOf(TextVAlignment align) {
    return align == TextVAlignment::TOP ? 0.0f : align == TextVAlignment::CENTER ? 0.5f : 1.0f;
}

}  // namespace

TextLayout layoutText(const std::u32string& text, GlyphSource& font, const LayoutOptions& options) {
    TextLayout layout;
    layoutText(text, font, options, layout);
    return layout;
}

void layoutText(const std::u32string& text, GlyphSource& font, const LayoutOptions& options,
                TextLayout& layout) {
    layout.glyphs.clear();
    layout.lines.clear();
    layout.lineHeight = font.lineHeight();
    layout.textWidth = layout.textHeight = 0;
    if (text.empty()) return;

    LineBreaker breaker(text, font);
    std::size_t paragraph = 0;
    // Runs one past the last character to close the final paragraph; the newline itself belongs to
    // no line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            breaker.breakParagraph(paragraph, i, options.wrapWidth, layout.lines);
            paragraph = i + 1;
        }
    }

    for (const TextLine& line : layout.lines)
        layout.textWidth = std::max(layout.textWidth, line.width);
    layout.textHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight;

    // Without a box, lines align against the longest one: a 60-pixel line, right-aligned under a
    // 100-pixel one, starts at 40.
    float roomWidth =
        options.boxWidth > 0 ? options.boxWidth : static_cast<float>(layout.textWidth);
    float roomHeight =
        options.boxHeight > 0 ? options.boxHeight : static_cast<float>(layout.textHeight);
    int top = alignOffset(roomHeight, layout.textHeight, fractionOf(options.vAlign));
    for (std::size_t n = 0; n < layout.lines.size(); ++n) {
        const TextLine& line = layout.lines[n];
        Extent extent = breaker.measure(line.begin, line.end);
        // Subtracting minX pulls overhanging ink into the room: with minX -2, a left-aligned line
        // starts its pen at 2.
        int left = alignOffset(roomWidth, extent.width(), fractionOf(options.hAlign)) - extent.minX;
        int lineTop = top + static_cast<int>(n) * layout.lineHeight;
        Extent pen;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            int x = breaker.append(pen, i);
            const Glyph* glyph = x >= 0 ? breaker.glyphAt(i) : nullptr;
            if (glyph && glyph->hasInk()) layout.glyphs.push_back({glyph, left + x, lineTop});
        }
    }
}

}  // namespace engine
