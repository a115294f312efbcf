/*
 * Plain colour values that default to white, opaque where there is an alpha, and compare field by
 * field. Color4F::fromBytes carries byte colours into the 0 to 1 float range.
 */
#pragma once
// Colours as bytes (tints, opacity 0-255) and as floats.
#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    // These are only declared here, since Color3B is still incomplete inside its own body; the
    // constexpr definitions follow below.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    // The one grey used for pressed and disabled looks.
    static const Color3B GRAY;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;

    static constexpr Color4F fromBytes(Color4B c) {
        // Dividing by 255 makes a full byte exactly 1, while 128 becomes about 0.502.
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
};

// Being inline, the definitions can be included in many source files without clashing at link
// time.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

}  // namespace engine
