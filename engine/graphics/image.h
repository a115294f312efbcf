#pragma once
// Decoded pictures: RGBA8, top row first. Decoding reads PNG and JPEG (and the other formats the
// decoder knows) from a file or from memory.
#include <cstdint>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"

namespace engine {

class Image : public Ref {
public:
    // Null, with one log line naming the file, when the file is missing or does not decode.
    static Image* createWithImageFile(const std::string& path);
    // `name` only labels the log line when the bytes do not decode.
    static Image* createWithImageData(const std::uint8_t* data, std::size_t size,
                                      const std::string& name = "image data");
    // Takes pixels as they are; `premultiplied` says whether colours already carry alpha.
    static Image* createWithPixels(PixelBuffer pixels, bool premultiplied = true);

    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const std::uint8_t* data, std::size_t size, const std::string& name);
    bool initWithPixels(PixelBuffer pixels, bool premultiplied);

    int getWidth() const { return _pixels.width; }
    int getHeight() const { return _pixels.height; }
    const PixelBuffer& pixels() const { return _pixels; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // Multiplies colours by alpha once; a second call does nothing.
    void premultiplyAlpha();

    // Writes a PNG (straight alpha); false with a log line on failure.
    bool saveToFile(const std::string& path) const;

private:
    PixelBuffer _pixels;
    bool _premultiplied = false;
};

}  // namespace engine
