/*
 * Repacks a canvas into plain RGB rows and has stb encode them, collecting the output in memory
 * through a callback.
 */
#include "tools/assetgen/saga/jpeg.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace assetgen::saga {

namespace {

// stb may call this many times for one picture, so each piece is added at the end; context is the
// vector passed by jpegBytes.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> jpegBytes(Canvas& canvas, int quality) {
    const int w = canvas.width(), h = canvas.height();
    const std::uint32_t* argb = canvas.pixels();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Opaque pictures: the premultiplied words are the colours.
            const std::uint32_t p = argb[y * canvas.stridePixels() + x];
            // Source rows step by the stride, which may exceed the width, while the target is
            // packed; 0xff8040c0 becomes 80, 40, c0 and the alpha is dropped.
            std::uint8_t* o = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            o[0] = (p >> 16) & 0xff;
            o[1] = (p >> 8) & 0xff;
            o[2] = p & 0xff;
        }
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), quality);
    return out;
}

}  // namespace assetgen::saga
