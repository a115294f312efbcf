// Pictures whose header or chunk lengths ask for more memory than their bytes can fill are
// refused before the decoder reserves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/platform/temp_dir.h"

using engine::Image;

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk claiming `length` bytes, followed by `body` and a CRC (the decoder does not check it).
void chunk(std::vector<std::uint8_t>& out, const char* type, std::uint32_t length,
           const std::vector<std::uint8_t>& body) {
    put32(out, length);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, 0);
}

// A PNG of an 8-bit RGBA picture of `width` x `height` up to its IHDR chunk.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", 13, ihdr);
    return png;
}

struct LimitCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Written through the encoder, so that only the size stands between it and decoding.
std::vector<std::uint8_t> encoded(int width, int height, platform_test::TempDir& folder) {
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    engine::PixelBuffer pixels{width, height, std::vector<std::uint8_t>(bytes, 0x80)};
    Image* image = Image::createWithPixels(std::move(pixels), false);
    EXPECT_TRUE(image && image->saveToFile(folder.at("encoded.png")));
    std::string text = platform_test::readFile(folder.at("encoded.png"));
    return {text.begin(), text.end()};
}

}  // namespace

TEST(ImageLimits, HeadersAndChunksAskingForMoreThanTheBytesHoldAreRefused) {
    engine::testing::HeadlessDriver driver;
    platform_test::TempDir folder;
    // A header, then an IDAT chunk claiming 0x4B000E24 bytes where 16 follow.
    std::vector<std::uint8_t> longChunk = pngHeader(560, 460);
    chunk(longChunk, "IDAT", 0x4B000E24, std::vector<std::uint8_t>(16, 0x78));
    const LimitCase cases[] = {
        {"an IDAT chunk longer than the file", longChunk},
        {"a picture wider than 8192", encoded(8193, 1, folder)},
        {"a picture taller than 8192", encoded(1, 8193, folder)},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        driver.clearLog();
        EXPECT_EQ(Image::createWithImageData(c.bytes.data(), c.bytes.size(), "limit.png"), nullptr);
        EXPECT_EQ(driver.countLogLines("cannot decode limit.png"), 1u);
    }
}

TEST(ImageLimits, APictureAtTheLimitsStillDecodes) {
    engine::testing::HeadlessDriver driver;
    platform_test::TempDir folder;
    for (auto [width, height] : {std::pair{8192, 1}, std::pair{1, 8192}}) {
        std::vector<std::uint8_t> png = encoded(width, height, folder);
        Image* image = Image::createWithImageData(png.data(), png.size(), "edge.png");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), width);
        EXPECT_EQ(image->getHeight(), height);
    }
}
