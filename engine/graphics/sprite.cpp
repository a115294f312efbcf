/*
 * Turns a picture choice into one tinted quad and hands it to the renderer. The setters and init
 * methods that pick a texture, rectangle or frame lead to showRect, which stores them in pixels,
 * sets the node's content size and calls updateGeometry. That step derives the quad in design
 * units from the stored state, and updateColor fills in its vertex colours. Drawing reads the
 * finished quad, so a change to the stored rectangle, flips or tint has to be followed by the
 * matching update.
 */
#include "engine/graphics/sprite.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Dereferences the texture without a check, so callers test for null first.
Rect wholeTexture(const Texture2D* texture) {
    return {Vec2::ZERO, texture->getContentSizeInPixels()};
}

}  // namespace

// Multiplies each channel by opacity / 255. Adding 127 before the integer division rounds to the
// nearest value: 200 at opacity 128 gives (25600 + 127) / 255 = 100, and at opacity 255 a channel
// comes out unchanged.
Color4B premultipliedColor(const Color3B& color, std::uint8_t opacity) {
    auto scale = [opacity](std::uint8_t c) {
        return static_cast<std::uint8_t>((c * opacity + 127) / 255);
    };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

Sprite* Sprite::create() {
    return createWith<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

// Puts the sprite into its empty state through showRect, so content size, quad and offset are all
// defined before a picture is chosen.
bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    showRect(nullptr, Rect::ZERO, false, Vec2::ZERO, Size::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // The texture cache logs a missing or broken picture.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame given");
        return false;
    }
    // The qualified call runs this class's init even when a subclass overrides it. It must come
    // before setSpriteFrame because it resets the picture to none.
    if (!Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

// Goes on to the virtual overload with a rectangle, so a subclass that overrides that one also
// sees sprites made from a file or a whole texture.
bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture given");
        return false;
    }
    return initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("Sprite: no texture given");
        return false;
    }
    if (!Sprite::init()) return false;
    showRect(texture, rect, rotated, Vec2::ZERO, rect.size);
    return true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Marks the sprite as showing a sheet frame, which changes the blend chosen in draw. The frame's
// values are copied, so later changes to its rectangle or offset do not reach this sprite until
// the frame is set again.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _sheetFrame = true;
    showRect(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(),
             frame->getOffsetInPixels(), frame->getOriginalSizeInPixels());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture) return nullptr;
    return SpriteFrame::create(_texture, _rect, _rotated, _frameOffset, _originalSize);
}

// Compares texture pointers, not pixels: two textures loaded from the same picture count as
// different.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRectInPixels() == _rect &&
           frame->isRotated() == _rotated && frame->getOffsetInPixels() == _frameOffset;
}

// Resets rectangle, rotation and offset even if the file's texture is the one already shown,
// unlike the overload that takes a pointer.
void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (texture)
        showRect(texture, wholeTexture(texture), false, Vec2::ZERO,
                 texture->getContentSizeInPixels());
}

// Null stops drawing but leaves the rectangle and content size as they are; the next texture set
// through here then shows whole, because the sprite has none at that moment.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (!_texture && texture) {
        showRect(texture, wholeTexture(texture), false, Vec2::ZERO,
                 texture->getContentSizeInPixels());
        return;
    }
    assignRetained(_texture, texture);
    // The pixel rectangle stays, but its texture coordinates depend on the size of the texture and
    // must be worked out again.
    updateGeometry();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// Passing a zero offset drops any trim offset left by an earlier frame.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    showRect(_texture, rect, rotated, Vec2::ZERO, untrimmedSize);
}

void Sprite::showRect(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                      const Size& originalSize) {
    assignRetained(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    _frameOffset = offset;
    // If either side is zero or less, both are replaced: a source of 0 x 50 with a 20 x 30
    // rectangle becomes 20 x 30.
    _originalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    setContentSize(_originalSize / contentScaleFactor());
    updateGeometry();
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateGeometry();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateGeometry();
}

void Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
    updateColor();
}

void Sprite::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    updateColor();
}

// Rebuilds positions and texture coordinates from the stored state rather than adjusting the old
// quad, so repeated calls give the same result.
void Sprite::updateGeometry() {
    const float scale = contentScaleFactor();
    const float w = _rect.size.width / scale, h = _rect.size.height / scale;
    const Size source = _originalSize / scale;
    Vec2 offset = _frameOffset / scale;
    // A flip mirrors the whole source picture, so the trimmed part moves to the other side. With a
    // source 100 wide, a rectangle 60 wide, offset 10 and scale 1, the left edge is (100 - 60) / 2
    // + 10 = 30 unflipped and 20 - 10 = 10 flipped.
    if (_flippedX) offset.x = -offset.x;
    if (_flippedY) offset.y = -offset.y;
    _offsetPosition = Vec2((source.width - w) / 2 + offset.x, (source.height - h) / 2 + offset.y);

    const float x0 = _offsetPosition.x, y0 = _offsetPosition.y;
    _quad[0].x = x0;
    _quad[0].y = y0;
    _quad[1].x = x0 + w;
    _quad[1].y = y0;
    _quad[2].x = x0 + w;
    _quad[2].y = y0 + h;
    _quad[3].x = x0;
    _quad[3].y = y0 + h;

    if (_texture) {
        setQuadTexCoords(_quad, _texture->getContentSizeInPixels(), _rect, _rotated,
                         Rect(Vec2::ZERO, _rect.size));
    }
    // Flips exchange u and v together between corners while the positions stay put, which also
    // works for rotated frames. The coordinates were written unflipped just above, so flips do not
    // pile up from call to call.
    auto swapTexCoords = [this](int a, int b) {
        std::swap(_quad[a].u, _quad[b].u);
        std::swap(_quad[a].v, _quad[b].v);
    };
    if (_flippedX) {
        swapTexCoords(0, 1);
        swapTexCoords(3, 2);
    }
    if (_flippedY) {
        swapTexCoords(0, 3);
        swapTexCoords(1, 2);
    }
    updateColor();
}

// Reads the tint back from the node, which is why setColor and setOpacity call the Node version
// first.
void Sprite::updateColor() {
    const Color4B color = premultipliedColor(getColor(), getOpacity());
    for (Vertex& vertex : _quad) vertex.color = color;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // An empty rectangle or a missing texture is a normal state here, not an error.
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    const TextureHandle handle = _texture->getHandle();
    if (!handle) return;
    for (int i = 0; i < 4; ++i) {
        // Transforms a copy, leaving the content-space quad intact for the next draw and for
        // getQuad.
        _worldQuad[i] = _quad[i];
        const Vec2 p = nodeToWorld.apply(Vec2(_quad[i].x, _quad[i].y));
        _worldQuad[i].x = p.x;
        _worldQuad[i].y = p.y;
    }
    // Frames of a sheet keep their blend, so that sprites of one sheet share draw calls.
    renderer.drawQuad(handle, _worldQuad,
                      _sheetFrame ? _blend : _texture->blendFor(_blend, _quad[0].color.a));
}

}  // namespace engine
