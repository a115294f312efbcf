#pragma once
// A picture cut in nine by its cap insets and stretched to the content size: the centre and
// the edges stretch, the four corners keep their size (shrunk evenly when the size is smaller
// than the corners together). Drawn as up to nine quads.
#include <cstddef>
#include <string>

#include "engine/graphics/sprite_frame.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture2D;

class Scale9Sprite : public Node {
public:
    // `capInsets` is the centre piece in pixels of the picture, origin at its top-left; a
    // zero rectangle means the middle third each way. `rect` is the picture's rectangle in
    // the texture's pixels; zero means the whole texture. Null, with one log line naming the
    // picture or frame, when it cannot be loaded. A trimmed frame is stretched as its trimmed
    // rectangle.
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                               const Rect& capInsets = Rect::ZERO);
    ~Scale9Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& rect = Rect::ZERO,
                              const Rect& capInsets = Rect::ZERO);
    virtual bool initWithSpriteFrameName(const std::string& frameName,
                                         const Rect& capInsets = Rect::ZERO);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Rect& capInsets);

    // Shows another picture, keeping the content size.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    Texture2D* getTexture() const { return _texture; }

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets);
    // The insets in force, in pixels of the picture.
    const Rect& getCapInsets() const { return _capInsets; }
    // The picture's size in design units.
    Size getOriginalSize() const;

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The pieces in content space, four corners each (bottom-left, bottom-right, top-right,
    // top-left), bottom row first, left to right.
    std::size_t getQuadCount() const { return _quadCount; }
    const Vertex* getQuads() const { return _quads; }

private:
    static constexpr std::size_t MAX_QUADS = 9;

    void show(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    void updateGeometry();
    void updateColor();

    Texture2D* _texture = nullptr;  // retained
    Rect _rect;                     // pixels of the texture
    bool _rotated = false;
    Rect _capInsets;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    std::size_t _quadCount = 0;
    Vertex _quads[MAX_QUADS * 4];
    Vertex _worldQuads[MAX_QUADS * 4];
};

}  // namespace engine
