/*
 * Builds and draws a nine-piece stretched picture. The file, frame and texture initialisers all
 * end in initWithTexture, which stores the source through show, takes the picture's size as
 * content size and builds the quads. Changes of picture, size or insets rebuild the quads in node
 * space through updateGeometry, while colour and opacity changes only rewrite vertex colours.
 * Drawing transforms a copy of the cached quads, so moving the node needs no rebuild.
 */
#include "engine/graphics/scale9_sprite.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Indices of up to nine quads drawn as pairs of triangles.
struct QuadIndices {
    std::uint16_t values[9 * 6];
    // Each quad's corners run around its edge, so both triangles share the diagonal from corner 0
    // to corner 2. Quad 2 starts at vertex 8 and gets 8, 9, 10, 8, 10, 11.
    constexpr QuadIndices() : values() {
        for (std::uint16_t q = 0; q < 9; ++q) {
            const std::uint16_t base = q * 4;
            const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
            for (int i = 0; i < 6; ++i)
                values[q * 6 + i] = static_cast<std::uint16_t>(base + quad[i]);
        }
    }
};
constexpr QuadIndices INDICES;

// Splits `length` between two caps of `first` and `second`, shrinking both evenly when they
// do not fit; returns the three spans.
void splitSpan(float length, float first, float second, float spans[3]) {
    const float caps = first + second;
    if (caps > length && caps > 0) {
        // A length of 30 with caps of 20 and 40 shrinks by 0.5 into 10, 0 and 20. The last span is
        // the remainder, so rounding leaves no gap at the far end.
        const float shrink = length / caps;
        spans[0] = first * shrink;
        spans[1] = 0;
        spans[2] = length - spans[0];
    } else {
        spans[0] = first;
        spans[1] = length - caps;
        spans[2] = second;
    }
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createWith<Scale9Sprite>([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect,
                                   const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    return createWith<Scale9Sprite>(
        [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(frameName, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite::~Scale9Sprite() {
    // Gives back the reference that show took through assignRetained.
    if (_texture) _texture->release();
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    // The texture cache logs a missing or broken picture.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) return false;
    // A rectangle with either side at zero or below selects the whole texture.
    const bool whole = rect.size.width <= 0 || rect.size.height <= 0;
    return initWithTexture(texture,
                           whole ? Rect(Vec2::ZERO, texture->getContentSizeInPixels()) : rect,
                           false, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // A name that is not found fails here, before the null check and log line of
    // initWithSpriteFrame.
    return frame && initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        log("Scale9Sprite: no sprite frame given");
        return false;
    }
    return initWithTexture(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(),
                           capInsets);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                   const Rect& capInsets) {
    if (!texture) {
        log("Scale9Sprite: no texture given");
        return false;
    }
    // The qualified call skips virtual dispatch, so a subclass's init override is not run from
    // here.
    if (!Scale9Sprite::init()) return false;
    show(texture, rect, rotated, capInsets);
    // Converts pixels to design units: 200 pixels at a scale factor of 2 become 100 units. Calling
    // the Node version avoids an extra rebuild, but the updateGeometry after it is then required,
    // since show built the quads for the earlier size.
    Node::setContentSize(rect.size / contentScaleFactor());
    updateGeometry();
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    show(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(), capInsets);
    updateGeometry();
}

void Scale9Sprite::show(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    assignRetained(_texture, texture);
    // The rectangle must be in place before setCapInsets, which measures the insets against it and
    // then rebuilds from the texture, rectangle and rotation set here.
    _rect = rect;
    _rotated = rotated;
    setCapInsets(capInsets);
}

void Scale9Sprite::setContentSize(const Size& size) {
    // The size is stored first because updateGeometry reads it back through getContentSize.
    Node::setContentSize(size);
    updateGeometry();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const float w = _rect.size.width, h = _rect.size.height;
    // Only an empty rectangle at the origin means thirds: a width of 90 gives a centre from 30 to
    // 60. An empty one elsewhere is kept as a cut with no centre.
    if (capInsets.size.width <= 0 && capInsets.size.height <= 0 && capInsets.origin == Vec2::ZERO) {
        _capInsets = Rect(w / 3, h / 3, w / 3, h / 3);
    } else {
        // The origin is clamped first so the size can be limited to what remains: in a width of
        // 90, x 80 with width 20 becomes width 10. No source span can then turn negative.
        const float x = std::clamp(capInsets.origin.x, 0.0f, w);
        const float y = std::clamp(capInsets.origin.y, 0.0f, h);
        _capInsets = Rect(x, y, std::clamp(capInsets.size.width, 0.0f, w - x),
                          std::clamp(capInsets.size.height, 0.0f, h - y));
    }
    updateGeometry();
}

Size Scale9Sprite::getOriginalSize() const {
    return _rect.size / contentScaleFactor();
}

void Scale9Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
    updateColor();
}

void Scale9Sprite::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    updateColor();
}

void Scale9Sprite::updateGeometry() {
    // Reset before the early return, so without a texture there are no stale quads to draw.
    _quadCount = 0;
    if (!_texture) return;
    const float scale = contentScaleFactor();
    const Size size = getContentSize();
    const Rect& c = _capInsets;
    // Source spans in picture pixels: columns left to right, rows top to bottom.
    const float srcX[4] = {0, c.getMinX(), c.getMaxX(), _rect.size.width};
    const float srcY[4] = {0, c.getMinY(), c.getMaxY(), _rect.size.height};
    // Target spans in design units: columns left to right, rows bottom to top.
    float cols[3], rows[3];
    splitSpan(size.width, srcX[1] / scale, (srcX[3] - srcX[2]) / scale, cols);
    // The source rows run downwards and the target rows upwards, so the picture's bottom cap is
    // passed first.
    splitSpan(size.height, (srcY[3] - srcY[2]) / scale, srcY[1] / scale, rows);
    // The last edge is the size itself, not a sum of spans, so the quads end exactly at the
    // border. A picture 90 wide cut in thirds, at scale 1 and stretched to 200, gives edges 0, 30,
    // 170 and 200.
    const float dstX[4] = {0, cols[0], cols[0] + cols[1], size.width};
    const float dstY[4] = {0, rows[0], rows[0] + rows[1], size.height};

    for (int row = 0; row < 3; ++row) {
        const int srcRow = 2 - row;  // the bottom row shows the picture's bottom
        for (int col = 0; col < 3; ++col) {
            const Rect part(srcX[col], srcY[srcRow], srcX[col + 1] - srcX[col],
                            srcY[srcRow + 1] - srcY[srcRow]);
            const float x0 = dstX[col], x1 = dstX[col + 1], y0 = dstY[row], y1 = dstY[row + 1];
            // Drops pieces with no source pixels or no room, such as the middle column when the
            // caps had to shrink. Nine kept pieces is the most the arrays hold.
            if (part.size.width <= 0 || part.size.height <= 0 || x1 <= x0 || y1 <= y0) continue;
            // Kept quads are packed without gaps, because updateColor and draw walk the first
            // _quadCount * 4 vertices.
            Vertex* quad = &_quads[_quadCount * 4];
            quad[0].x = x0;
            quad[0].y = y0;
            quad[1].x = x1;
            quad[1].y = y0;
            quad[2].x = x1;
            quad[2].y = y1;
            quad[3].x = x0;
            quad[3].y = y1;
            setQuadTexCoords(quad, _texture->getContentSizeInPixels(), _rect, _rotated, part);
            ++_quadCount;
        }
    }
    // A rebuild can use quads that were not in use at the last colour change, so the colour is
    // written again.
    updateColor();
}

void Scale9Sprite::updateColor() {
    // Colours are stored already multiplied by opacity, to match the default premultiplied blend
    // function.
    const Color4B color = premultipliedColor(getColor(), getOpacity());
    for (std::size_t i = 0; i < _quadCount * 4; ++i) _quads[i].color = color;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _quadCount == 0) return;
    const TextureHandle handle = _texture->getHandle();
    if (!handle) return;
    const std::size_t vertexCount = _quadCount * 4;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        // Copies colour and texture coordinates along, then replaces only the position; _quads
        // itself stays in node space for the next frame.
        _worldQuads[i] = _quads[i];
        const Vec2 p = nodeToWorld.apply(Vec2(_quads[i].x, _quads[i].y));
        _worldQuads[i].x = p.x;
        _worldQuads[i].y = p.y;
    }
    // Every vertex has the same colour, so the first one's alpha stands for the whole sprite when
    // the blend is chosen.
    renderer.drawTriangles(handle, _worldQuads, vertexCount, INDICES.values, _quadCount * 6,
                           _texture->blendFor(_blend, _quads[0].color.a));
}

}  // namespace engine
