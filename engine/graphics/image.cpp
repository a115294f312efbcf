/*
 * Turns encoded files, bytes in memory or ready-made pixels into one RGBA8 buffer plus a flag
 * telling whether its colours carry alpha. Loading from a file ends in the memory path, which
 * checks size and structure before the decoder runs. Decoded pictures start with straight alpha;
 * premultiplyAlpha converts them in place and sets the flag, and saveToFile reads the flag to know
 * whether to divide alpha out again.
 */
#include "engine/graphics/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

// Sides beyond this are refused before decoding: a header alone can ask for gigabytes.
constexpr int MAX_SIDE = 8192;

// False for a PNG whose chunk claims more bytes than follow it: the decoder would reserve that
// much before finding the data missing.
bool pngChunksFit(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Other formats pass here and are left to the decoder.
    if (size < 8 || !std::equal(SIGNATURE, SIGNATURE + 8, data)) return true;
    std::size_t at = 8;
    // The offset never passes the size, so the subtraction cannot wrap: a chunk takes 12 bytes
    // besides its data, and the length check keeps the whole of it within what is left. With 20
    // bytes left, a length of 8 fits and 9 is refused.
    while (size - at >= 12) {
        const std::uint32_t length = static_cast<std::uint32_t>(data[at]) << 24 |
                                     static_cast<std::uint32_t>(data[at + 1]) << 16 |
                                     static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
        if (length > size - at - 12) return false;
        if (std::equal(data + at + 4, data + at + 8, "IEND")) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace

Image* Image::createWithImageFile(const std::string& path) {
    return createWith<Image>([&](Image* image) { return image->initWithImageFile(path); });
}

Image* Image::createWithImageData(const std::uint8_t* data, std::size_t size, const std::string& name) {
    return createWith<Image>([&](Image* image) { return image->initWithImageData(data, size, name); });
}

Image* Image::createWithPixels(PixelBuffer pixels, bool premultiplied) {
    return createWith<Image>([&](Image* image) { return image->initWithPixels(std::move(pixels), premultiplied); });
}

bool Image::initWithImageFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: cannot find %s", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes = files->getDataFromFile(full);
    if (bytes.empty()) {
        log("Image: cannot read %s", path.c_str());
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size(), path);
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = nullptr;
    // Nothing is decoded until every limit holds. The size must fit an int because the decoder
    // takes one, and the final 4 asks for RGBA whatever the file stores.
    if (data && size > 0 && size <= static_cast<std::size_t>(INT_MAX) &&
        stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) && w <= MAX_SIDE &&
        h <= MAX_SIDE && pngChunksFit(data, size))
        decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) {
        log("Image: cannot decode %s", name.c_str());
        return false;
    }
    _pixels.width = w;
    _pixels.height = h;
    _pixels.rgba.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    _premultiplied = false;
    return true;
}

bool Image::initWithPixels(PixelBuffer pixels, bool premultiplied) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        log("Image: pixel buffer of %dx%d has %zu bytes", pixels.width, pixels.height, pixels.rgba.size());
        return false;
    }
    // Replaced only after the size check, so a refused buffer leaves the image as it was.
    _pixels = std::move(pixels);
    _premultiplied = premultiplied;
    return true;
}

void Image::premultiplyAlpha() {
    if (_premultiplied) return;
    std::uint8_t* p = _pixels.rgba.data();
    for (std::size_t i = 0, n = _pixels.rgba.size(); i < n; i += 4) {
        unsigned a = p[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255 keeps
        // a colour and alpha 0 turns it black.
        p[i] = static_cast<std::uint8_t>((p[i] * a + 127) / 255);
        p[i + 1] = static_cast<std::uint8_t>((p[i + 1] * a + 127) / 255);
        p[i + 2] = static_cast<std::uint8_t>((p[i + 2] * a + 127) / 255);
    }
    _premultiplied = true;
}

bool Image::saveToFile(const std::string& path) const {
    std::vector<std::uint8_t> straight = _pixels.rgba;
    if (_premultiplied) {
        for (std::size_t i = 0; i < straight.size(); i += 4) {
            unsigned a = straight[i + 3];
            // Alpha 0 would divide by zero, and 255 changes nothing. Otherwise 100 at alpha 128
            // becomes 25564 / 128 = 199, so 200 does not survive the round trip exactly; the cap
            // holds colours larger than their alpha to 255.
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c)
                straight[i + c] = static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
        }
    }
    if (!stbi_write_png(path.c_str(), _pixels.width, _pixels.height, 4, straight.data(), _pixels.width * 4)) {
        log("Image: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
