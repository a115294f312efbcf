#pragma once
// A tiny sprite sheet made in code with every frame the classic board and its effects name:
// one texture, each gem colour a square of its own colour, 80 px cells (40 design units at
// content scale 2, so CELL_WIDTH is 40). Used by the board tests and the move benchmark.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace boardtest {

constexpr int CELL_PIXELS = 80;  // 40 design units at content scale 2
constexpr int SHEET_WIDTH = 1024, SHEET_HEIGHT = 128;

// Straight-alpha colours of the gem colours 1..7 in the sheet.
inline engine::Color4B gemColour(int colour) {
    static const engine::Color4B COLOURS[] = {
        {230, 40, 40, 255},  {40, 200, 60, 255},  {40, 80, 230, 255},  {240, 220, 40, 255},
        {200, 60, 220, 255}, {240, 140, 30, 255}, {230, 230, 230, 255}};
    return COLOURS[(colour - 1) % 7];
}

inline engine::Image* solidImage(int width, int height, engine::Color4B colour) {
    engine::PixelBuffer pixels{width, height, {}};
    pixels.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i)
        pixels.rgba.insert(pixels.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return engine::Image::createWithPixels(std::move(pixels), false);
}

inline std::string name(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Adds every frame the board and its effects name to the sprite-frame cache, on one texture.
inline bool makeBoardSheet() {
    engine::PixelBuffer pixels{SHEET_WIDTH, SHEET_HEIGHT,
                               std::vector<std::uint8_t>(SHEET_WIDTH * SHEET_HEIGHT * 4, 255)};
    for (int colour = 1; colour <= 7; ++colour) {
        engine::Color4B c = gemColour(colour);
        for (int y = 0; y < CELL_PIXELS; ++y)
            for (int x = (colour - 1) * CELL_PIXELS; x < colour * CELL_PIXELS; ++x) {
                std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * SHEET_WIDTH + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
    }
    engine::Image* image = engine::Image::createWithPixels(std::move(pixels), false);
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->addImage(image, "board_test_sheet.png");
    if (!texture) return false;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    auto add = [&](const std::string& name, engine::Rect rect) {
        cache->addSpriteFrame(engine::SpriteFrame::create(texture, rect), name);
    };
    engine::Rect white(7 * CELL_PIXELS, 0, CELL_PIXELS, CELL_PIXELS);
    for (int colour = 1; colour <= 7; ++colour) {
        engine::Rect gem((colour - 1) * CELL_PIXELS, 0, CELL_PIXELS, CELL_PIXELS);
        for (int frame = 0; frame < 10; ++frame) add(name("diamond_%i_%i.png", colour, frame), gem);
        add(name("lightning_%i.png", colour), {0, 88, 80, 24});
        for (int variant = 0; variant < 5; ++variant)
            add(name("bolt_%i_%i.png", colour, variant), {700, 0, 16, 40});
    }
    add("selecting_icon.png", white);
    add("SELECTDIAMOND.png", white);
    add("VongTronLUA.png", white);
    for (int frame = 0; frame < 28; ++frame) add(name("rubik_%i.png", frame), white);
    add("diamond_bonus_coin.png", {640, 0, 24, 24});
    for (int factor = 2; factor <= 6; ++factor) add(name("x%i.png", factor), {640, 0, 24, 24});
    add("flame_gem_fire.png", {640, 32, 16, 16});
    add("small_fire.png", {660, 32, 8, 8});
    add("star_gem_effect.png", {680, 32, 16, 16});
    add("hint_arrow.png", {640, 64, 16, 16});
    return true;
}

}  // namespace boardtest
