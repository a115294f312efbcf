#pragma once
// A picture within a texture: its rectangle in pixels, whether the sheet stores it turned 90
// degrees clockwise, and how it was trimmed from its source picture.
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // `rect` is in texture pixels, origin at the texture's top-left, sized as the picture
    // stands upright; a rotated frame covers rect.size.height x rect.size.width pixels of the
    // texture. `offset` (pixels, y up) is the centre of the trimmed rectangle relative to the
    // centre of the source picture of `originalSize` pixels (zero size: the rect's size).
    // Null when the texture is null or the file cannot be loaded (logged once).
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect) {
        return create(texture, rect);
    }
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
        return create(texture, rect, rotated, offset, originalSize);
    }
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);
    ~SpriteFrame() override;
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRectInPixels() const { return _rect; }
    void setRectInPixels(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffsetInPixels() const { return _offset; }
    void setOffsetInPixels(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSizeInPixels() const { return _originalSize; }
    void setOriginalSizeInPixels(const Size& size) { _originalSize = size; }

    // The same in design units (pixels / content scale factor).
    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    // Same texture, rectangle, rotation, offset and source size.
    bool equals(const SpriteFrame* other) const;

private:
    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

// Pixels to design units through the director's content scale factor.
float contentScaleFactor();

// Sets u, v of `quad` (corners bottom-left, bottom-right, top-right, top-left) to show `part`
// (pixels within the upright picture, origin top-left) of a picture placed at `rect` in a
// texture of `textureSize` pixels, stored turned clockwise when `rotated`.
void setQuadTexCoords(Vertex quad[4], Size textureSize, const Rect& rect, bool rotated,
                      const Rect& part);

}  // namespace engine
