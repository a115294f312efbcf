#include "engine/text/label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/text/bm_font_config.h"
#include "engine/text/font_atlas.h"
#include "engine/text/font_atlas_cache.h"
#include "engine/text/system_fonts.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Quads per draw call, so that 16-bit indices reach every vertex.
constexpr std::size_t MAX_QUADS_PER_DRAW = 65536 / 4;

// Multiplies two values from 0 to 255 as fractions, rounding to nearest: 200 and 128 give 25727 /
// 255 = 100, and 255 leaves the other value unchanged.
std::uint8_t scaleByte(int a, int b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Label::~Label() {
    releaseFont();
}

Label* Label::create() {
    return createWithSystemFont("", "Arial", 12);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign) {
    auto* label = new Label();
    label->_kind = FontKind::System;
    label->_systemFontName = fontName;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlign = hAlign;
    label->_vAlign = vAlign;
    return label->start(text);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    label->_kind = FontKind::TrueType;
    label->_fontFile = fontFile;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlign = hAlign;
    label->_vAlign = vAlign;
    return label->start(text);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    auto* label = new Label();
    label->_kind = FontKind::TrueType;
    label->_fontFile = config.fontFilePath;
    label->_fontSize = config.fontSize;
    label->_outlineSize = std::max(0, config.outlineSize);
    label->_hAlign = hAlign;
    label->_maxLineWidth = maxLineWidth;
    return label->start(text);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlign, float maxLineWidth) {
    auto* label = new Label();
    label->_kind = FontKind::Bitmap;
    label->_fontFile = fntFile;
    label->_hAlign = hAlign;
    label->_maxLineWidth = maxLineWidth;
    return label->start(text);
}

// The factories must set the kind, font and box first, because applyFont() reads them. The label
// is returned autoreleased even when its font fails to load; it then has no glyphs and zero size.
Label* Label::start(const std::string& text) {
    _text = text;
    utf8ToUtf32(text, _codepoints);
    applyFont();
    autorelease();
    return this;
}

// Leaves `_layout` pointing at glyphs of the old source, so relayout() or destruction must follow
// before the next draw.
void Label::releaseFont() {
    if (_atlas) _atlas->release();
    if (_bmFont) _bmFont->release();
    for (Texture2D* page : _bmPages) page->release();
    _atlas = nullptr;
    _bmFont = nullptr;
    _bmPages.clear();
    _bmPageLost = false;
    _source = nullptr;
}

void Label::applyFont() {
    releaseFont();
    Director* director = Director::getInstance();
    _pixelsPerUnit = director->getContentScaleFactor() > 0 ? director->getContentScaleFactor() : 1;

    if (_kind == FontKind::Bitmap) {
        BMFontConfig* config = BMFontConfig::load(_fontFile);
        if (config) {
            std::vector<Texture2D*> pages;
            for (const std::string& file : config->pageFiles()) {
                Texture2D* page =
                    file.empty() ? nullptr : director->getTextureCache()->addImage(file);
                // Stopping early leaves `pages` shorter than the file list, so the size check
                // below turns the font down before anything is retained.
                if (!file.empty() && !page) break;
                pages.push_back(page);
            }
            if (pages.size() == config->pageFiles().size()) {
                assignRetained(_bmFont, config);
                for (Texture2D* page : pages) {
                    if (page) page->retain();
                    _bmPages.push_back(page);
                }
                _source = _bmFont;
            }
        }
    } else {
        std::string name = _kind == FontKind::System ? systemFontFile(_systemFontName) : _fontFile;
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty()) {
            log("Label: cannot find font %s", name.c_str());
        } else {
            // Glyphs are rasterised at screen pixels: size 12.5 at factor 2 gives 25. The floor of
            // 1 meets FontAtlas::create()'s demand for a size above 0.
            int pixels = std::max(1, static_cast<int>(std::lround(_fontSize * _pixelsPerUnit)));
            int outline =
                _outlineSize > 0
                    ? std::max(1, static_cast<int>(std::lround(_outlineSize * _pixelsPerUnit)))
                    : 0;
            std::string error;
            FontAtlas* atlas = FontAtlasCache::getInstance()->atlas(path, pixels, outline, &error);
            if (!atlas) log("Label: cannot load font %s: %s", name.c_str(), error.c_str());
            assignRetained(_atlas, atlas);
            _source = _atlas;
        }
    }
    // Runs after a failure too, to drop the pointers into the old font.
    relayout();
}

void Label::relayout() {
    _quadsDirty = true;
    if (!_source) {
        _layout.glyphs.clear();
        _layout.lines.clear();
        _layout.lineHeight = _layout.textWidth = _layout.textHeight = 0;
        _boxHeightPixels = 0;
        Node::setContentSize(Size::ZERO);
        return;
    }
    LayoutOptions options;
    options.boxWidth = _dimensions.width > 0 ? _dimensions.width * _pixelsPerUnit : 0;
    options.boxHeight = _dimensions.height > 0 ? _dimensions.height * _pixelsPerUnit : 0;
    // A fixed width also sets the wrap; `_maxLineWidth` counts only without one, and a negative
    // value becomes 0. Layout works in pixels, so 200 units at factor 2 become 400.
    options.wrapWidth =
        _dimensions.width > 0 ? options.boxWidth : std::max(0.0f, _maxLineWidth) * _pixelsPerUnit;
    options.hAlign = _hAlign;
    options.vAlign = _vAlign;
    layoutText(_codepoints, *_source, options, _layout);
    // The height addQuad() subtracts from to turn the layout's downward y into the node's upward
    // y.
    _boxHeightPixels =
        options.boxHeight > 0 ? options.boxHeight : static_cast<float>(_layout.textHeight);
    Node::setContentSize(
        Size(_dimensions.width > 0 ? _dimensions.width : _layout.textWidth / _pixelsPerUnit,
             _dimensions.height > 0 ? _dimensions.height : _layout.textHeight / _pixelsPerUnit));
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    utf8ToUtf32(text, _codepoints);
    relayout();
}

float Label::getLineHeight() const {
    return _source ? _layout.lineHeight / _pixelsPerUnit : 0;
}

void Label::setDimensions(float width, float height) {
    // 0 on an axis means that the text sets the size there; negative input is treated the same.
    Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    if (width == _maxLineWidth) return;
    _maxLineWidth = width;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, _vAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == _hAlign && vAlign == _vAlign) return;
    _hAlign = hAlign;
    _vAlign = vAlign;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, _vAlign);
}
void Label::setVerticalAlignment(TextVAlignment vAlign) {
    setAlignment(_hAlign, vAlign);
}

// Colours are baked into the vertices, so the quads are rebuilt at the next draw while the layout
// stays.
void Label::setTextColor(const Color4B& color) {
    _textColor = color;
    _quadsDirty = true;
}

void Label::setColor(const Color3B& color) {
    Node::setColor(color);
    _quadsDirty = true;
}

void Label::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    _quadsDirty = true;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    _outlineColor = color;
    // A negative size keeps the current width, but at least 1: 3 stays 3, 0 becomes 1.
    int size = outlineSize >= 0 ? outlineSize : std::max(1, _outlineSize);
    if (size != _outlineSize) {
        _outlineSize = size;
        // The outline width is part of the atlas, so a new one is needed. With a bitmap font no
        // outline is drawn; the size is only remembered, and setSystemFontName() uses it later.
        if (_kind != FontKind::Bitmap) applyFont();
    }
    _quadsDirty = true;
}

void Label::disableOutline() {
    if (_outlineSize == 0) return;
    _outlineSize = 0;
    if (_kind != FontKind::Bitmap) applyFont();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (_kind == FontKind::System && fontName == _systemFontName) return;
    _kind = FontKind::System;
    _systemFontName = fontName;
    applyFont();
}

// Applies to a TrueType file as well; with a bitmap font the value is only stored.
void Label::setSystemFontSize(float fontSize) {
    if (fontSize == _fontSize) return;
    _fontSize = fontSize;
    if (_kind != FontKind::Bitmap) applyFont();
}

// No comparison with the old settings: the font is looked up again on each call, which also
// retries one that failed.
void Label::setTTFConfig(const TTFConfig& config) {
    _kind = FontKind::TrueType;
    _fontFile = config.fontFilePath;
    _fontSize = config.fontSize;
    _outlineSize = std::max(0, config.outlineSize);
    applyFont();
}

TTFConfig Label::getTTFConfig() const {
    return TTFConfig(_kind == FontKind::TrueType ? _fontFile : std::string(), _fontSize,
                     _outlineSize);
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    _kind = FontKind::Bitmap;
    _fontFile = fntFile;
    applyFont();
}

// Alpha is the colour's alpha times the opacity, and the channels are multiplied by it because
// draw() blends premultiplied: red 200 with a white node, alpha 255 and opacity 128 gives alpha
// 128 and red 100.
Color4B Label::tinted(Color4B color) const {
    const Color3B& node = getColor();
    std::uint8_t alpha = scaleByte(color.a, getOpacity());
    return {scaleByte(scaleByte(color.r, node.r), alpha),
            scaleByte(scaleByte(color.g, node.g), alpha),
            scaleByte(scaleByte(color.b, node.b), alpha), alpha};
}

Size Label::pageSize(int page) const {
    if (_atlas) {
        const auto side = static_cast<float>(_atlas->pageSize(page));
        return Size(side, side);
    }
    if (page >= 0 && static_cast<std::size_t>(page) < _bmPages.size() && _bmPages[page])
        return _bmPages[page]->getContentSizeInPixels();
    return Size(1, 1);
}

void Label::addQuad(const PlacedGlyph& placed, const GlyphImage& image, Color4B color) {
    if (image.page < 0) return;
    Size page = pageSize(image.page);
    float scale = _pixelsPerUnit;
    float x0 = static_cast<float>(placed.x + image.left) / scale;
    float x1 = static_cast<float>(placed.x + image.left + image.width) / scale;
    // y is flipped: with a box height of 40, lineTop 0, an image 20 high at top 6 and factor 2, y1
    // = (40 - 6) / 2 = 17 and y0 = (40 - 26) / 2 = 7.
    float y1 = (_boxHeightPixels - static_cast<float>(placed.lineTop + image.top)) / scale;
    float y0 =
        (_boxHeightPixels - static_cast<float>(placed.lineTop + image.top + image.height)) / scale;
    float u0 = image.x / page.width, u1 = (image.x + image.width) / page.width;
    float v0 = image.y / page.height, v1 = (image.y + image.height) / page.height;
    // Corners go bottom left, bottom right, top right, top left; the triangles 0 1 2 and 0 2 3 in
    // rebuildQuads() depend on this order.
    _localVertices.push_back({x0, y0, u0, v1, color});
    _localVertices.push_back({x1, y0, u1, v1, color});
    _localVertices.push_back({x1, y1, u1, v0, color});
    _localVertices.push_back({x0, y1, u0, v0, color});
    std::size_t quad = _localVertices.size() / 4 - 1;
    // A run is one draw call: it ends when the page changes or at 16384 quads. Runs keep the order
    // in which quads were added.
    if (_runs.empty() || _runs.back().page != image.page ||
        _runs.back().quadCount == MAX_QUADS_PER_DRAW)
        _runs.push_back({image.page, quad, 0});
    ++_runs.back().quadCount;
}

void Label::rebuildQuads() {
    _localVertices.clear();
    _runs.clear();
    // Outlines go first as a whole, so that one letter's outline does not cover its neighbour's
    // fill.
    if (_atlas && _atlas->outlinePixels() > 0) {
        Color4B outline = tinted(_outlineColor);
        for (const PlacedGlyph& placed : _layout.glyphs)
            addQuad(placed, placed.glyph->outline, outline);
    }
    Color4B fill = tinted(_textColor);
    for (const PlacedGlyph& placed : _layout.glyphs) addQuad(placed, placed.glyph->fill, fill);
    std::size_t longest = 0;
    for (const QuadRun& run : _runs) longest = std::max(longest, run.quadCount);
    // The list only grows and serves each run, since a run's indices start from 0. Quad 3 adds 12,
    // 13, 14, 12, 14, 15; the last possible one, 16383, ends at 65535, which still fits 16 bits.
    for (std::size_t quad = _indices.size() / 6; quad < longest; ++quad) {
        auto base = static_cast<std::uint16_t>(quad * 4);
        for (int corner : {0, 1, 2, 0, 2, 3})
            _indices.push_back(static_cast<std::uint16_t>(base + corner));
    }
    _quadsDirty = false;
}

TextureHandle Label::pageTexture(int page) {
    if (_atlas) return _atlas->pageTexture(page);
    if (page < 0 || static_cast<std::size_t>(page) >= _bmPages.size() || !_bmPages[page]) return 0;
    TextureHandle handle = _bmPages[page]->getHandle();
    // One failed reload sets `_bmPageLost`, which stops further loads during drawing until
    // releaseFont() clears it.
    if (!handle && !_bmPageLost) {
        // The renderer that held the page is gone: load it again into the current one.
        Texture2D* again =
            Director::getInstance()->getTextureCache()->addImage(_bmFont->pageFiles()[page]);
        if (again) {
            assignRetained(_bmPages[page], again);
            handle = again->getHandle();
        } else {
            _bmPageLost = true;
        }
    }
    return handle;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_quadsDirty) rebuildQuads();
    if (_localVertices.empty()) return;
    // Uploads first, so that no upload breaks this label's batch.
    for (const QuadRun& run : _runs) pageTexture(run.page);
    _worldVertices.resize(_localVertices.size());
    for (std::size_t i = 0; i < _localVertices.size(); ++i) {
        Vertex vertex = _localVertices[i];
        Vec2 world = nodeToWorld.apply(Vec2(vertex.x, vertex.y));
        vertex.x = world.x;
        vertex.y = world.y;
        _worldVertices[i] = vertex;
    }
    for (const QuadRun& run : _runs) {
        TextureHandle texture = pageTexture(run.page);
        if (!texture) continue;
        // The vertex pointer moves to the run, so the shared indices fit: a run from quad 5 with 3
        // quads sends 12 vertices from number 20 and 18 indices.
        renderer.drawTriangles(texture, &_worldVertices[run.firstQuad * 4], run.quadCount * 4,
                               _indices.data(), run.quadCount * 6, BlendFunc::ALPHA_PREMULTIPLIED);
    }
}

}  // namespace engine
