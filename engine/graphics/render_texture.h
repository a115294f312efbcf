#pragma once
// An off-screen target of a given size in design units that nodes are drawn into, shown by a
// sprite child, so adding the render texture to a scene shows what was drawn. Position places
// its centre; inside it, (0, 0) is its lower-left corner.
//
//     rt->beginWithClear(0, 0, 0, 0.5f);
//     rt->draw(node);  // node->visit(renderer, identity) in the target's space
//     rt->end();
//
// begin / end may run during a frame or outside one (baking at set-up). With a renderer that
// keeps no pixels the target still has its size and texture handle.
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    ~RenderTexture() override;
    // The target is width x height design units times the content scale factor in pixels;
    // null (with a log line) when either pixel size is below 1.
    static RenderTexture* create(float width, float height);
    bool init(float width, float height);

    // Draws until end() land in the target; the colour mask set with setColorMask applies.
    void begin();
    // begin(), then clear().
    void beginWithClear(float r, float g, float b, float a);
    // Back to the previous target; the colour mask returns to all channels.
    void end();
    // Sets every pixel (all channels, whatever the colour mask); outside begin / end it makes
    // its own pass.
    void clear(float r, float g, float b, float a);
    // Visits `node` in the target's space; outside begin / end it makes its own pass.
    using Node::draw;
    void draw(Node* node);

    // Channels written between begin and end; the drawn node brings its own blend function.
    void setColorMask(ColorMask mask);
    ColorMask getColorMask() const { return _colorMask; }

    Sprite* getSprite() const { return _sprite; }
    // The target's pixels as a texture (owned by the render texture).
    Texture2D* getTexture() const { return _texture; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }

    // The target's pixels, premultiplied, top row first, autoreleased; null when the
    // renderer keeps no pixels.
    Image* newImage();
    // PNG; a relative path lands in the writable folder. False with a log line on failure.
    bool saveToFile(const std::string& path);
    // Caches a copy of the pixels under `key`, replacing what was there (a blank texture of
    // the target's size when the renderer keeps no pixels).
    Texture2D* addToTextureCache(const std::string& key);

private:
    // The renderer the target was made with, null when it has been replaced.
    Renderer* targetRenderer() const;

    RenderTargetHandle _target = 0;
    std::uint64_t _rendererSerial = 0;
    int _pixelsWide = 0, _pixelsHigh = 0;
    Texture2D* _texture = nullptr;  // retained
    Sprite* _sprite = nullptr;      // a child
    ColorMask _colorMask;
    bool _begun = false;
};

}  // namespace engine
