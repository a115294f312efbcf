/*
 * Describes a picture as a region of a texture and maps such regions to texture coordinates. The
 * create overloads end in the one taking a texture and all the values. Measures are stored in
 * pixels and divided by contentScaleFactor when read, so the getters in design units follow a
 * later change of that factor. setQuadTexCoords is shared by the plain and the nine-piece sprites.
 */
#include "engine/graphics/sprite_frame.h"

#include "engine/base/log.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {

float contentScaleFactor() {
    Director* director = Director::existingInstance();
    float scale = director ? director->getContentScaleFactor() : 1;
    // Callers divide by this value, so a factor that is not positive becomes 1, as does a missing
    // director.
    return scale > 0 ? scale : 1;
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    // The texture cache logs a missing or broken file.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    // Returns here so that the overload below does not log the same failure again.
    if (!texture) return nullptr;
    return create(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture for the frame");
        return nullptr;
    }
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    assignRetained(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

void SpriteFrame::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

SpriteFrame* SpriteFrame::clone() const {
    // The copy shares the texture and duplicates just the description.
    return create(_texture, _rect, _rotated, _offset, _originalSize);
}

Rect SpriteFrame::getRect() const {
    float scale = contentScaleFactor();
    return {_rect.origin / scale, _rect.size / scale};
}

Vec2 SpriteFrame::getOffset() const {
    return _offset / contentScaleFactor();
}

Size SpriteFrame::getOriginalSize() const {
    return _originalSize / contentScaleFactor();
}

bool SpriteFrame::equals(const SpriteFrame* other) const {
    // Textures are compared by pointer, so equal pictures held in two texture objects make unequal
    // frames.
    return other && other->_texture == _texture && other->_rect == _rect &&
           other->_rotated == _rotated && other->_offset == _offset &&
           other->_originalSize == _originalSize;
}

void setQuadTexCoords(Vertex quad[4], Size textureSize, const Rect& rect, bool rotated,
                      const Rect& part) {
    // A texture without a size divides by 1 instead of zero.
    const float tw = textureSize.width > 0 ? textureSize.width : 1;
    const float th = textureSize.height > 0 ? textureSize.height : 1;
    // Picture corners (y down) in the order of the quad's corners.
    const Vec2 corners[4] = {{part.getMinX(), part.getMaxY()},
                             {part.getMaxX(), part.getMaxY()},
                             {part.getMaxX(), part.getMinY()},
                             {part.getMinX(), part.getMinY()}};
    for (int i = 0; i < 4; ++i) {
        // p is measured in the upright picture, and rect.size is the upright size even when
        // rotated, so the region in the texture is height wide and width high. For a rotated 40 by
        // 20 picture at (100, 50), the bottom-left corner (0, 20) maps to (100, 50) and the
        // top-left corner (0, 0) to (120, 50).
        Vec2 p = corners[i];
        // Turned clockwise, the picture's point (x, y) lands at (height - y, x) of its region.
        Vec2 texel = rotated ? Vec2(rect.origin.x + rect.size.height - p.y, rect.origin.y + p.x)
                             : Vec2(rect.origin.x + p.x, rect.origin.y + p.y);
        quad[i].u = texel.x / tw;
        quad[i].v = texel.y / th;
    }
}

}  // namespace engine
