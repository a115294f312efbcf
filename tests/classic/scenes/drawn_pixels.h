#pragma once
// Reading drawn frames: pixels under design points, the gem colour a pixel shows, frames kept
// in the build tree for a look, a frame drawn without moving the clock, and cheap frames while
// nobody looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "classic/board/diamond_types.h"
#include "engine/graphics/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/view.h"
#include "tools/assetgen/common/art.h"

namespace displaytest {

// Where a design point lies in a drawn frame: pixels from the top-left corner.
inline engine::Vec2 framePoint(engine::Vec2 designPoint) {
    return engine::Director::getInstance()->getView()->designToView(designPoint);
}

// The pixel under a design point (clamped into the frame).
inline engine::Color4B pixelAt(const engine::PixelBuffer& pixels, engine::Vec2 designPoint) {
    engine::Vec2 p = framePoint(designPoint);
    int x = std::clamp(static_cast<int>(std::floor(p.x)), 0, pixels.width - 1);
    int y = std::clamp(static_cast<int>(std::floor(p.y)), 0, pixels.height - 1);
    return pixels.at(x, y);
}

// The colour under a point of a node given as fractions of its size.
inline engine::Color4B under(const engine::PixelBuffer& pixels, const engine::Node* node, float fx,
                             float fy) {
    engine::Size size = node->getContentSize();
    return pixelAt(pixels, node->convertToWorldSpace({fx * size.width, fy * size.height}));
}

// The gem colour whose art colour is nearest to the pixel.
inline int nearestGemColour(const engine::Color4B& pixel) {
    int best = 0;
    double bestDistance = 1e9;
    for (int colour = Corundex::DIAMOND_COLOR_1; colour <= Corundex::DIAMOND_COLOR_7; ++colour) {
        assetgen::Rgb art = assetgen::gemColor(colour);
        double dr = pixel.r / 255.0 - art.r, dg = pixel.g / 255.0 - art.g,
               db = pixel.b / 255.0 - art.b;
        double d = std::sqrt(dr * dr + dg * dg + db * db);
        if (d < bestDistance) {
            bestDistance = d;
            best = colour;
        }
    }
    return best;
}

// Writes the frame into the build tree and returns how many distinct colours it holds.
inline std::size_t keep(const engine::PixelBuffer& pixels, const std::string& name) {
    engine::Image* shot = engine::Image::createWithPixels(pixels, true);
    EXPECT_TRUE(shot->saveToFile(std::string(CLASSIC_BUILD_DIR) + "/" + name));
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4 * 7)
        colours.insert(pixels.rgba[i] << 16 | pixels.rgba[i + 1] << 8 | pixels.rgba[i + 2]);
    return colours.size();
}

// Draws the scene as it stands: a frame of no time, so nothing moves between two draws.
inline engine::PixelBuffer drawStill() {
    engine::Director* director = engine::Director::getInstance();
    director->tick(0);
    return director->getRenderer()->readPixels();
}

// While it lives, frames are drawn into a few pixels only: stepping through animations that
// nobody looks at costs little. drawStill() draws the whole frame again.
class QuickFrames {
public:
    QuickFrames() { engine::Director::getInstance()->setDrawableSize({8, 8}); }
    ~QuickFrames() { engine::Director::getInstance()->setDrawableSize({0, 0}); }
    QuickFrames(const QuickFrames&) = delete;
    QuickFrames& operator=(const QuickFrames&) = delete;
};

}  // namespace displaytest
