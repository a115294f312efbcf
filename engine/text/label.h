#pragma once
// A node showing text in a TrueType font (a file, or a platform font name mapped to a shipped
// font) or a bitmap font: lines broken at "\n" and wrapped at a width, aligned in a box.
// Layout runs in the font's pixels (font size x content scale factor) as soon as the text or
// font changes, so sizes are the same with or without drawing; glyphs come from atlases
// shared by every label.
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/text/text_layout.h"

namespace engine {

class BMFontConfig;
class FontAtlas;
class Texture2D;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    // Outline width in design units; 0 for none.
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(std::string file, float size = 12, int outline = 0)
        : fontFilePath(std::move(file)), fontSize(size), outlineSize(outline) {}
};

class Label : public Node {
public:
    ~Label() override;

    // An empty label in the system font "Arial" at 12.
    static Label* create();
    // With a non-zero `dimensions` the label is that box and the text aligns in it; a box
    // width alone wraps the text and the height fits it.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // The font file is found through the search paths. A missing or broken font gives a
    // label that shows nothing and measures zero, with one log line naming the file.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    // A config outline draws in black until enableOutline sets a colour.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                float maxLineWidth = 0);
    // Pages load through the texture cache; a missing or broken file or page gives a label
    // that shows nothing, with one log line naming the file.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT,
                                   float maxLineWidth = 0);

    // UTF-8.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Lines after wrapping; 0 for the empty text.
    int getStringNumLines() const { return static_cast<int>(_layout.lines.size()); }
    // Design units.
    float getLineHeight() const;

    // Zero sides fit the text; a non-zero width wraps at it.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    // Wraps at this width when the box has no width; the label keeps the text's width.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    // Glyph colour (straight alpha); the node's colour and opacity tint it further.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    // An outline `outlineSize` design units wide under the glyphs (TrueType fonts only); a
    // negative size keeps the current width, or 1 when there is none.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void disableOutline();
    int getOutlineSize() const { return _outlineSize; }

    // Switch the label to a platform font, or resize it (for TrueType labels, the file's size).
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _fontSize; }
    void setTTFConfig(const TTFConfig& config);
    TTFConfig getTTFConfig() const;
    void setBMFontFilePath(const std::string& fntFile);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    enum class FontKind { System, TrueType, Bitmap };
    struct QuadRun {
        int page = 0;
        std::size_t firstQuad = 0, quadCount = 0;
    };

    Label();
    // Sets the text, loads the font and hands the new label to the autorelease pool.
    Label* start(const std::string& text);
    void applyFont();
    void releaseFont();
    void relayout();
    void rebuildQuads();
    void addQuad(const PlacedGlyph& placed, const GlyphImage& image, Color4B color);
    Color4B tinted(Color4B color) const;
    TextureHandle pageTexture(int page);
    Size pageSize(int page) const;

    FontKind _kind = FontKind::System;
    std::string _text;
    std::u32string _codepoints;
    std::string _systemFontName = "Arial";
    std::string _fontFile;
    float _fontSize = 12;
    int _outlineSize = 0;
    Color4B _outlineColor{0, 0, 0, 255};
    Color4B _textColor;
    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;

    // The font in use: an atlas, or a bitmap font with its pages. Neither when it failed.
    FontAtlas* _atlas = nullptr;
    BMFontConfig* _bmFont = nullptr;
    std::vector<Texture2D*> _bmPages;
    bool _bmPageLost = false;
    GlyphSource* _source = nullptr;
    float _pixelsPerUnit = 1;

    TextLayout _layout;
    float _boxHeightPixels = 0;
    bool _quadsDirty = true;
    std::vector<Vertex>
        _localVertices;  // content space, rebuilt when text, layout or colour change
    std::vector<Vertex> _worldVertices;  // reused every frame
    std::vector<std::uint16_t> _indices;
    std::vector<QuadRun> _runs;
};

}  // namespace engine
