/*
 * Ties a renderer's texture handle to the serial of the renderer it belongs to. The creating
 * methods end in adopt, which records handle, serial, size and ownership together. Later uses
 * compare that serial with the current renderer's, so a texture that outlives its renderer yields
 * no handle and deletes nothing.
 */
#include "engine/graphics/texture2d.h"

#include <cstddef>

#include "engine/graphics/image.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Checks the fourth byte of each RGBA pixel, at indices 3, 7, 11 and so on. An empty buffer counts
// as not opaque.
bool allOpaque(const PixelBuffer& pixels) {
    const std::size_t size = pixels.rgba.size();
    for (std::size_t i = 3; i < size; i += 4)
        if (pixels.rgba[i] != 255) return false;
    return size > 0;
}

// Null without a director; callers must handle that, as textures may be destroyed during teardown.
Renderer* currentRenderer() {
    Director* director = Director::existingInstance();
    return director ? director->getRenderer() : nullptr;
}

}  // namespace

Texture2D::~Texture2D() {
    Renderer* renderer = currentRenderer();
    // Borrowed handles stay with their owner. The serial check matters because a new renderer may
    // use the same handle value for another texture.
    if (_owned && _handle && renderer && renderer->serial() == _rendererSerial)
        renderer->deleteTexture(_handle);
}

Texture2D* Texture2D::createWithImage(Image* image) {
    return createWith<Texture2D>([&](Texture2D* texture) { return texture->initWithImage(image); });
}

Texture2D* Texture2D::createBlank(int pixelsWide, int pixelsHigh) {
    return createWith<Texture2D>([&](Texture2D* texture) {
        if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
        Renderer* renderer = Director::getInstance()->getRenderer();
        return texture->adopt(renderer->createTexture(pixelsWide, pixelsHigh, nullptr), pixelsWide, pixelsHigh, true);
    });
}

Texture2D* Texture2D::createWithBorrowedHandle(TextureHandle handle, int pixelsWide, int pixelsHigh) {
    return createWith<Texture2D>(
        [&](Texture2D* texture) { return texture->adopt(handle, pixelsWide, pixelsHigh, false); });
}

bool Texture2D::initWithImage(Image* image) {
    if (!image) return false;
    Renderer* renderer = Director::getInstance()->getRenderer();
    const PixelBuffer& pixels = image->pixels();
    TextureHandle handle;
    if (image->hasPremultipliedAlpha()) {
        handle = renderer->createTexture(pixels.width, pixels.height, pixels.rgba.data());
    } else {
        // Premultiplies a copy so that the caller's image keeps its own pixels.
        Image copy;
        copy.initWithPixels(pixels, false);
        copy.premultiplyAlpha();
        handle = renderer->createTexture(pixels.width, pixels.height, copy.pixels().rgba.data());
    }
    if (!adopt(handle, pixels.width, pixels.height, true)) return false;
    // The unconverted pixels serve here, since premultiplying changes colour and not alpha.
    _opaque = allOpaque(pixels);
    return true;
}

// A zero handle fails before any field changes. The serial is read now, so the handle must come
// from the director's current renderer.
bool Texture2D::adopt(TextureHandle handle, int w, int h, bool owned) {
    if (!handle) return false;
    _handle = handle;
    _rendererSerial = Director::getInstance()->getRenderer()->serial();
    _pixelsWide = w;
    _pixelsHigh = h;
    _owned = owned;
    return true;
}

Size Texture2D::getContentSize() const {
    Director* director = Director::existingInstance();
    // Without a director the size stays in pixels; at a factor of 2, 200 pixels give 100 units.
    float scale = director ? director->getContentScaleFactor() : 1;
    return getContentSizeInPixels() / scale;
}

TextureHandle Texture2D::getHandle() const {
    Renderer* renderer = currentRenderer();
    return renderer && renderer->serial() == _rendererSerial ? _handle : 0;
}

void Texture2D::setAntiAliasTexParameters() {
    // A nonzero handle proves that a current renderer exists, so the second lookup needs no null
    // check.
    if (TextureHandle handle = getHandle()) currentRenderer()->setTextureSmooth(handle, true);
}

void Texture2D::setAliasTexParameters() {
    if (TextureHandle handle = getHandle()) currentRenderer()->setTextureSmooth(handle, false);
}

}  // namespace engine
