#pragma once
// The glyphs of one font file at one pixel size and outline width, rendered with FreeType on
// first use into square pages of premultiplied white coverage, uploaded when drawn. The first
// page is sized for a few dozen glyphs, the later ones for more.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace engine {

class FontAtlas : public Ref, public GlyphSource {
public:
    ~FontAtlas() override;
    // Null, with *error, when the file cannot be read or is not a font. With an outline, each
    // glyph also gets the glyph widened by `outlinePixels` (its outline picture), and the line
    // grows by the outline above and below.
    static FontAtlas* create(const std::string& fullPath, int pixelSize, int outlinePixels,
                             std::string* error);

    // Characters the font lacks get its missing-glyph box.
    const Glyph* glyph(char32_t codepoint) override;
    int kerning(char32_t left, char32_t right) override;
    int lineHeight() const override;
    // From the top of a line to its baseline, in pixels.
    int ascender() const;
    int pixelSize() const;
    int outlinePixels() const;
    // The side of a page, in pixels; 0 when out of range.
    int pageSize(int page) const;
    std::size_t pageCount() const;
    const PixelBuffer& pagePixels(int page) const;
    // The page's texture through the director's renderer; made again when the renderer that
    // held it is gone, and brought up to date with glyphs added since. 0 when out of range.
    TextureHandle pageTexture(int page);

private:
    struct Impl;
    FontAtlas();

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
