#pragma once
// Line breaking and alignment of text over a font's glyph metrics, in the font's pixels.
#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Where a glyph's picture sits: a rectangle of a texture page, and its offset from the pen
// position on the top of the line (y down). A page below 0 means nothing to draw.
struct GlyphImage {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

// A glyph's metrics in pixels: the pen advance, the ink extent (fill and outline together,
// relative to the pen on the top of the line, y down) and its pictures.
struct Glyph {
    int advance = 0;
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    GlyphImage fill, outline;
    bool hasInk() const { return fill.page >= 0 || outline.page >= 0; }
};

// What layout needs from a font.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Null when the font cannot show `codepoint`; the character is then skipped. The glyph
    // stays valid while the source lives.
    virtual const Glyph* glyph(char32_t codepoint) = 0;
    virtual int kerning(char32_t left, char32_t right) = 0;
    virtual int lineHeight() const = 0;
};

struct LayoutOptions {
    // The box in pixels; 0 fits that side to the text.
    float boxWidth = 0, boxHeight = 0;
    // Lines break at spaces to stay within this width (pixels); 0 never wraps.
    float wrapWidth = 0;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

// A visible glyph: its pen position and the top of its line, from the box's top-left corner
// (pixels, y down).
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    int x = 0, lineTop = 0;
};

struct TextLine {
    std::size_t begin = 0, end = 0;  // code points of the text, end excluded
    int width = 0;                   // ink and advance extent, trailing spaces excluded
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    int lineHeight = 0;
    // The extent of the text: the longest line, and the lines times the line height.
    int textWidth = 0, textHeight = 0;
};

// Breaks `text` into lines ("\n" always breaks; with a wrap width, at the last space that
// keeps the line within it, or between characters for a word longer than a line) and aligns
// each line in the box.
TextLayout layoutText(const std::u32string& text, GlyphSource& font, const LayoutOptions& options);
// The same into `layout`, reusing its storage.
void layoutText(const std::u32string& text, GlyphSource& font, const LayoutOptions& options,
                TextLayout& layout);

}  // namespace engine
