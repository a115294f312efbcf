#pragma once
// A picture uploaded to the renderer. Its size in design units is its pixel size divided by
// the content scale factor.
#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/renderer.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    ~Texture2D() override;
    // Uploads through the director's renderer; null when the image is null.
    static Texture2D* createWithImage(Image* image);
    // A blank texture of a given pixel size.
    static Texture2D* createBlank(int pixelsWide, int pixelsHigh);
    // Wraps a handle the renderer made for something else (a render target's pixels); the
    // texture does not free it.
    static Texture2D* createWithBorrowedHandle(TextureHandle handle, int pixelsWide, int pixelsHigh);

    bool initWithImage(Image* image);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const {
        return {static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)};
    }
    Size getContentSize() const;
    // The renderer's handle; 0 once the renderer that made it is gone.
    TextureHandle getHandle() const;
    // Colours are always stored premultiplied by alpha.
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel of the image it was made from has full alpha, so blending it changes
    // nothing; false for blank and borrowed textures.
    bool isOpaque() const { return _opaque; }
    // The blend to draw it with under `blend` at vertex alpha `alpha`: none where the default
    // blend of opaque pixels at full alpha would change nothing (the same pixels, less work).
    BlendFunc blendFor(BlendFunc blend, std::uint8_t alpha) const {
        const bool covers = _opaque && alpha == 255 && blend == BlendFunc::ALPHA_PREMULTIPLIED;
        return covers ? BlendFunc::DISABLE : blend;
    }
    // Bilinear filtering (default) or nearest.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

private:
    bool adopt(TextureHandle handle, int w, int h, bool owned);

    TextureHandle _handle = 0;
    std::uint64_t _rendererSerial = 0;
    int _pixelsWide = 0, _pixelsHigh = 0;
    bool _owned = true;
    bool _opaque = false;
};

}  // namespace engine
