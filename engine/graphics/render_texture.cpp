/*
 * Wraps a render target owned by the renderer: init creates it, a sprite child shows its texture,
 * and the destructor deletes it. begin pushes the target and end pops it, with _begun marking the
 * pass in between; clear, draw and newImage join an open pass or make a short one of their own.
 * Each use of the target first goes through targetRenderer, because the handle means nothing to a
 * renderer other than the one that made it.
 */
#include "engine/graphics/render_texture.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

constexpr ColorMask ALL_CHANNELS{};

}  // namespace

RenderTexture::~RenderTexture() {
    // An open pass has to be popped before its target is deleted.
    if (_begun) end();
    if (_texture) _texture->release();
    if (Renderer* renderer = targetRenderer()) renderer->deleteRenderTarget(_target);
}

RenderTexture* RenderTexture::create(float width, float height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(float width, float height) {
    Director* director = Director::getInstance();
    float scale = director->getContentScaleFactor();
    // Rounded to whole pixels: a height of 0.2 at scale 2 is 0.4, which becomes 0 and is refused
    // below.
    _pixelsWide = static_cast<int>(std::lround(width * scale));
    _pixelsHigh = static_cast<int>(std::lround(height * scale));
    if (_pixelsWide < 1 || _pixelsHigh < 1) {
        log("RenderTexture: cannot make a target of %g x %g", width, height);
        return false;
    }
    Renderer* renderer = director->getRenderer();
    _target = renderer->createRenderTarget(_pixelsWide, _pixelsHigh);
    // Stored together with the handle, as targetRenderer compares it to tell whether the handle
    // still applies.
    _rendererSerial = renderer->serial();
    Texture2D* texture = _target
                             ? Texture2D::createWithBorrowedHandle(
                                   renderer->renderTargetTexture(_target), _pixelsWide, _pixelsHigh)
                             : nullptr;
    if (!texture) {
        log("RenderTexture: the renderer made no %d x %d target", _pixelsWide, _pixelsHigh);
        return false;
    }
    assignRetained(_texture, texture);
    // The size stays in design units; begin passes it along with the target, so drawing inside
    // uses design units too.
    setContentSize(Size(width, height));
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);

    _sprite = Sprite::createWithTexture(_texture);
    if (!_sprite) return false;
    // The sprite's lower-left corner sits on this node's origin, so the picture fills exactly the
    // content size.
    _sprite->setAnchorPoint(Vec2::ZERO);
    _sprite->setPosition(Vec2::ZERO);
    addChild(_sprite);
    return true;
}

Renderer* RenderTexture::targetRenderer() const {
    // Uses the existing director only, so destroying a render texture after the director is gone
    // does not create a new one.
    Director* director = Director::existingInstance();
    Renderer* renderer = director ? director->getRenderer() : nullptr;
    return renderer && _target && renderer->serial() == _rendererSerial ? renderer : nullptr;
}

void RenderTexture::begin() {
    Renderer* renderer = targetRenderer();
    // Passes do not nest: a second begin changes nothing, and one end closes the pass.
    if (_begun || !renderer) return;
    renderer->pushRenderTarget(_target, getContentSize());
    if (_colorMask != ALL_CHANNELS) renderer->setColorMask(_colorMask);
    _begun = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // Runs inside the pass just begun, so it does not open or close another.
    clear(r, g, b, a);
}

void RenderTexture::end() {
    Renderer* renderer = targetRenderer();
    if (!_begun || !renderer) return;
    // begin relies on finding all channels enabled, since it sets a mask only when its own
    // differs.
    if (_colorMask != ALL_CHANNELS) renderer->setColorMask(ALL_CHANNELS);
    renderer->popRenderTarget();
    _begun = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer* renderer = targetRenderer();
    if (!renderer) return;
    bool ownPass = !_begun;
    // begin applies the colour mask, so it has to be lifted afterwards, not before.
    if (ownPass) begin();
    bool masked = _colorMask != ALL_CHANNELS;
    if (masked) renderer->setColorMask(ALL_CHANNELS);
    renderer->clear(Color4F{r, g, b, a});
    // Put back for the draws that follow when the pass stays open.
    if (masked) renderer->setColorMask(_colorMask);
    if (ownPass) end();
}

void RenderTexture::draw(Node* node) {
    Renderer* renderer = targetRenderer();
    if (!node || !renderer) return;
    bool ownPass = !_begun;
    if (ownPass) begin();
    // The identity transform leaves out the node's parents: a node positioned at (10, 20) is drawn
    // there from the target's lower-left corner, wherever it sits in a scene.
    node->visit(*renderer, AffineTransform::IDENTITY);
    if (ownPass) end();
}

void RenderTexture::setColorMask(ColorMask mask) {
    // In an open pass the change takes effect at once; otherwise it is only stored until the next
    // begin.
    if (_begun && mask != _colorMask) {
        if (Renderer* renderer = targetRenderer()) renderer->setColorMask(mask);
    }
    _colorMask = mask;
}

Image* RenderTexture::newImage() {
    Renderer* renderer = targetRenderer();
    if (!renderer) return nullptr;
    // Pushes directly instead of calling begin, because reading needs no colour mask. In an open
    // pass the target is already pushed and must remain so afterwards.
    if (!_begun) renderer->pushRenderTarget(_target, getContentSize());
    PixelBuffer pixels = renderer->readPixels();
    if (!_begun) renderer->popRenderTarget();
    if (pixels.rgba.empty()) return nullptr;
    return Image::createWithPixels(std::move(pixels), true);
}

bool RenderTexture::saveToFile(const std::string& path) {
    // Only a leading slash counts as absolute; "shots/a.png" is appended to the writable path.
    std::string fullPath = !path.empty() && path.front() == '/'
                               ? path
                               : FileUtils::getInstance()->getWritablePath() + path;
    Image* image = newImage();
    if (!image) {
        log("RenderTexture: no pixels to save to %s", fullPath.c_str());
        return false;
    }
    return image->saveToFile(fullPath);
}

Texture2D* RenderTexture::addToTextureCache(const std::string& key) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (Image* image = newImage()) return cache->addImage(image, key);
    // Also reached when the renderer has been replaced, so the key gets a texture of the right
    // size in that case too.
    Texture2D* blank = Texture2D::createBlank(_pixelsWide, _pixelsHigh);
    cache->addTexture(blank, key);
    return blank;
}

}  // namespace engine
