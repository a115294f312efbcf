/*
 * Draws a flat two-colour square from a digest of the id and encodes it as PNG in memory. No
 * randomness or stored state is involved, so equal ids give equal pixels and nothing needs caching
 * for consistency.
 */
#include "tools/cloud-server/avatar_picture.h"

#include <array>
#include <cstdint>
#include <vector>

#include "tools/cloud-server/checksum.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace cloud_server {
namespace {

// The encoder's write callback; it appends, so output arriving in several pieces still joins up in
// order.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Needs two hex digits at the offset, since std::stoi throws on text it cannot read; "ff" gives
// 255.
std::uint8_t hexByte(const std::string& hex, std::size_t at) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
}

}  // namespace

std::string avatarPicture(const std::string& facebookId) {
    // Two colours from the id's digest: a background and a disc.
    const std::string digest = md5Hex("avatar:" + facebookId);
    const std::array<std::uint8_t, 3> back = {hexByte(digest, 0), hexByte(digest, 2),
                                              hexByte(digest, 4)};
    // Halving keeps each disc channel within 128..255: a background of 200 gives 155, and 0 gives
    // 255.
    const std::array<std::uint8_t, 3> disc = {
        static_cast<std::uint8_t>(255 - back[0] / 2), static_cast<std::uint8_t>(255 - back[1] / 2),
        static_cast<std::uint8_t>(255 - back[2] / 2)};
    std::vector<std::uint8_t> pixels(kAvatarSide * kAvatarSide * 3);
    const int centre = kAvatarSide / 2, radius = kAvatarSide / 3;
    for (int y = 0; y < kAvatarSide; ++y) {
        for (int x = 0; x < kAvatarSide; ++x) {
            const int dx = x - centre, dy = y - centre;
            // Squared distances avoid a root: with radius 21, an offset of 21 (441) is inside and
            // 22 (484) outside.
            const auto& colour = dx * dx + dy * dy <= radius * radius ? disc : back;
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((y * kAvatarSide + x) * 3)];
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
        }
    }
    std::string png;
    if (!stbi_write_png_to_func(appendBytes, &png, kAvatarSide, kAvatarSide, 3, pixels.data(),
                                kAvatarSide * 3))
        return {};
    return png;
}

}  // namespace cloud_server
