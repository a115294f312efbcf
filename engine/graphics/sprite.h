#pragma once
// A node showing one picture: a whole texture, a rectangle of it, or a sprite frame of a
// sheet. Tinted by its colour and opacity, flippable, drawn as one quad.
#include <string>

#include "engine/graphics/sprite_frame.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite; it draws nothing until it gets a texture or a frame.
    static Sprite* create();
    // Null, with one log line naming the picture or frame, when it cannot be found.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in texture pixels as in SpriteFrame.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    // Shows the frame; an unknown name (logged) or a null frame keeps the current one.
    void setSpriteFrame(const std::string& frameName);
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A new frame describing the texture and rectangle shown now (null without a texture).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // The whole picture from the texture cache; a missing file (logged) changes nothing.
    void setTexture(const std::string& file);
    // Keeps the rectangle, except that a sprite without a texture shows the whole new one.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Pixels of the texture; the content size becomes `untrimmedSize` (pixels; zero: the
    // rectangle's size) with the rectangle centred in it.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rotated; }
    // Where the picture's trimmed rectangle sits, in content space (design units).
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The quad in content space, corners bottom-left, bottom-right, top-right, top-left.
    const Vertex* getQuad() const { return _quad; }

protected:
    // Shows `rect` of `texture`, trimmed from a source of `originalSize` pixels with its
    // centre at `offset` pixels from the source's centre.
    void showRect(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                  const Size& originalSize);

private:
    void updateGeometry();
    void updateColor();

    Texture2D* _texture = nullptr;  // retained
    Rect _rect;                     // pixels
    bool _rotated = false;
    Vec2 _frameOffset;   // pixels, y up, unflipped
    Size _originalSize;  // pixels
    Vec2 _offsetPosition;
    bool _flippedX = false, _flippedY = false;
    bool _sheetFrame = false;  // shown from a sprite frame at least once
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    Vertex _quad[4];
    Vertex _worldQuad[4];
};

// Premultiplied vertex colour of a tint and an opacity.
Color4B premultipliedColor(const Color3B& color, std::uint8_t opacity);

}  // namespace engine
