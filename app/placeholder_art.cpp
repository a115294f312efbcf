/*
 * Computes pictures pixel by pixel into RGBA buffers of four bytes per pixel. For the gem sheet,
 * each pixel centre is mapped to coordinates from -1 to 1, gemDistance tells how far it lies from
 * the outline, and that distance sets both the alpha and the darker rim. The particle dot needs
 * only the distance from its centre. Both pictures store their pixels through put, which clamps
 * and rounds.
 */
#include "app/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace placeholder_art {
namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb GEM_COLOURS[GEM_COUNT] = {{0.91f, 0.22f, 0.25f}, {0.98f, 0.58f, 0.16f},
                                        {0.99f, 0.85f, 0.24f}, {0.30f, 0.78f, 0.36f},
                                        {0.20f, 0.56f, 0.95f}, {0.66f, 0.38f, 0.92f},
                                        {0.93f, 0.93f, 0.96f}};

// Signed distance (negative inside) from p to the outline of gem `kind`, radius 1.
float gemDistance(int kind, float x, float y) {
    float angle = std::atan2(y, x), radius = std::hypot(x, y);
    switch (kind) {
        case 0: return radius - 0.9f;                                     // round
        case 1: return std::max(std::abs(x), std::abs(y)) - 0.75f;        // square
        case 2: return std::abs(x) + std::abs(y) - 0.95f;                 // diamond
        default: {
            // Regular polygons with 3 to 6 sides.
            int sides = kind;
            float sector = 2 * std::numbers::pi_v<float> / sides;
            // Folds the angle into one sector, from -sector/2 to sector/2, so a single edge
            // formula serves every side. atan2 can return -pi, and the 8 added sectors keep the
            // fmod argument positive. Adding pi/2 places a corner straight down.
            float local = std::fmod(angle + std::numbers::pi_v<float> / 2 + 8 * sector, sector) - sector / 2;
            // The corners lie at radius 0.8 and the middle of an edge at 0.8 * cos(pi / sides);
            // for a triangle that is 0.4.
            return radius * std::cos(local) - 0.8f * std::cos(std::numbers::pi_v<float> / sides);
        }
    }
}

// Colour is stored without being multiplied by alpha. x and y must lie inside the image, as no
// bounds are checked.
void put(engine::PixelBuffer& image, int x, int y, float r, float g, float b, float a) {
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    // Clamping comes first because lit colours can exceed 1 and would not fit a byte. Adding 0.5
    // rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    p[0] = byte(r);
    p[1] = byte(g);
    p[2] = byte(b);
    p[3] = byte(a);
}

}  // namespace

engine::PixelBuffer gemSheet() {
    engine::PixelBuffer sheet{GEM_PIXELS * GEM_COUNT, GEM_PIXELS,
                              std::vector<std::uint8_t>(GEM_PIXELS * GEM_COUNT * GEM_PIXELS * 4)};
    // One pixel is 1/32 wide in gem coordinates, since 64 pixels span -1 to 1.
    const float half = GEM_PIXELS / 2.0f, pixel = 1 / half;
    for (int kind = 0; kind < GEM_COUNT; ++kind) {
        const Rgb& c = GEM_COLOURS[kind];
        for (int y = 0; y < GEM_PIXELS; ++y)
            for (int x = 0; x < GEM_PIXELS; ++x) {
                // Samples at pixel centres and flips y, so that up is positive: x = 0, y = 0 gives
                // about (-0.984, 0.984).
                float gx = (x + 0.5f - half) / half, gy = (half - y - 0.5f) / half;
                float d = gemDistance(kind, gx, gy);
                // Smooths the edge over one pixel: alpha is 0.5 on the outline, 1 from half a
                // pixel inside and 0 from half a pixel outside.
                float coverage = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
                // Light from the top left, a rim darker than the face.
                float light = 0.75f + 0.35f * (gy - gx) * 0.5f - (d > -0.12f ? 0.2f : 0.0f);
                // A white highlight centred at (-0.3, 0.35), fading linearly to nothing at a
                // distance of 0.25.
                float shine = std::max(0.0f, 1 - std::hypot(gx + 0.3f, gy - 0.35f) / 0.25f);
                put(sheet, kind * GEM_PIXELS + x, y, c.r * light + shine, c.g * light + shine,
                    c.b * light + shine, coverage);
            }
    }
    return sheet;
}

engine::PixelBuffer softDot(int pixels) {
    engine::PixelBuffer dot{pixels, pixels, std::vector<std::uint8_t>(static_cast<std::size_t>(pixels) * pixels * 4)};
    const float half = pixels / 2.0f;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            float r = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            float a = std::clamp(1 - r, 0.0f, 1.0f);
            // Squaring makes the fade softer towards the rim: halfway out, a is 0.5 and the stored
            // alpha 0.25. Corners beyond the rim were clamped to 0.
            put(dot, x, y, 1, 1, 1, a * a);
        }
    return dot;
}

}  // namespace placeholder_art
