#pragma once
// Bitmap fonts in the text ".fnt" format: glyph rectangles on page pictures, with kerning.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/text/text_layout.h"

namespace engine {

class BMFontConfig : public Ref, public GlyphSource {
public:
    // Reads the lines `common`, `page`, `char` and `kerning` (others are ignored). Null, with
    // *error = "name:line: reason", when a line is broken or a page is missing.
    static BMFontConfig* parse(const std::string& text, const std::string& name,
                               std::string* error);
    // `fntFile` found through the search paths, parsed once and cached, its page files made
    // relative to its folder. Null, with one log line naming the file, when it is missing or
    // broken.
    static BMFontConfig* load(const std::string& fntFile);
    static void purgeCache();

    const Glyph* glyph(char32_t codepoint) override;
    int kerning(char32_t left, char32_t right) override;
    int lineHeight() const override { return _lineHeight; }
    int base() const { return _base; }
    int pageWidth() const { return _scaleW; }
    int pageHeight() const { return _scaleH; }
    // Picture files by page id.
    const std::vector<std::string>& pageFiles() const { return _pageFiles; }
    std::size_t glyphCount() const { return _glyphs.size(); }

private:
    BMFontConfig() = default;
    bool read(const std::string& text, const std::string& name, std::string* error);

    int _lineHeight = 0, _base = 0, _scaleW = 0, _scaleH = 0;
    std::vector<std::string> _pageFiles;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, int> _kerning;
};

}  // namespace engine
