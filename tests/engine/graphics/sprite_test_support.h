#pragma once
// A running scene under a headless director with a recording renderer (or the GL renderer),
// a temporary resource folder for generated pictures and copied sheets, and checks for
// recorded vertices and drawn pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "tests/engine/platform/temp_dir.h"

namespace spritetest {

// Straight-alpha colour of pixel (x, y), top row first.
using Painter = std::function<engine::Color4B(int x, int y)>;

enum class Drawing { Recorded, Real };

class SpriteStage {
public:
    explicit SpriteStage(Drawing drawing = Drawing::Recorded)
        : _roots(engine::FileUtils::getInstance()->getResourceRoots()),
          _searchPaths(engine::FileUtils::getInstance()->getSearchPaths()) {
        if (drawing == Drawing::Real) {
            realDrawing = driver.useRealDrawing();
            EXPECT_TRUE(realDrawing) << (driver.logLines().empty() ? "" : driver.logLines().back());
        } else {
            auto recording = std::make_unique<engine::testing::RecordingRenderer>();
            renderer = recording.get();
            engine::Director::getInstance()->setRenderer(std::move(recording));
        }
        engine::FileUtils::getInstance()->setResourceRoots({dir.path()});
        engine::FileUtils::getInstance()->setSearchPaths({});
        scene = engine::Scene::create();
        driver.run(scene);
    }
    ~SpriteStage() {
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoots(_roots);
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);
    }
    SpriteStage(const SpriteStage&) = delete;
    SpriteStage& operator=(const SpriteStage&) = delete;

    // Writes a PNG of `width` x `height` pixels into the resource folder.
    void savePicture(const std::string& name, int width, int height, const Painter& paint) const {
        engine::PixelBuffer pixels;
        pixels.width = width;
        pixels.height = height;
        pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                engine::Color4B c = paint(x, y);
                std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        engine::Image* image = engine::Image::createWithPixels(std::move(pixels), false);
        ASSERT_TRUE(image && image->saveToFile(dir.at(name))) << name;
    }
    void savePicture(const std::string& name, int width, int height, engine::Color4B color) const {
        savePicture(name, width, height, [color](int, int) { return color; });
    }

    // Copies a file of tests/engine/graphics/fixtures/ into the resource folder.
    void copyFixture(const std::string& name) const {
        std::filesystem::path source =
            std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
        std::filesystem::copy_file(source, dir.at(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void writeFile(const std::string& name, const std::string& text) const {
        dir.write(name, text);
    }

    // Steps one frame and returns what it drew (recorded drawing).
    const std::vector<engine::testing::RecordedDraw>& drawFrame() {
        driver.step();
        return renderer->draws;
    }

    // Steps one frame and returns its pixels (real drawing).
    engine::PixelBuffer drawPixels() { return driver.drawFrame(); }

    engine::testing::HeadlessDriver driver;
    platform_test::TempDir dir;
    engine::testing::RecordingRenderer* renderer = nullptr;  // recorded drawing only
    bool realDrawing = false;
    engine::Scene* scene = nullptr;

private:
    std::vector<std::string> _roots, _searchPaths;
};

// Expected corner of a quad: position and texture coordinates.
struct Corner {
    float x, y, u, v;
};

inline void expectCorners(const engine::Vertex* vertices, const Corner (&expected)[4]) {
    const char* names[4] = {"bottom-left", "bottom-right", "top-right", "top-left"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NEAR(vertices[i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(vertices[i].y, expected[i].y, 1e-4);
        EXPECT_NEAR(vertices[i].u, expected[i].u, 1e-6);
        EXPECT_NEAR(vertices[i].v, expected[i].v, 1e-6);
    }
}

// The frame pixel under a design point, for the 640 x 1136 px frame showing 320 x 568 units.
inline engine::Color4B pixelAt(const engine::PixelBuffer& pixels, float x, float y) {
    return pixels.at(static_cast<int>(x * 2), pixels.height - 1 - static_cast<int>(y * 2));
}

// Each channel within `tolerance` of the expected colour.
inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected,
                                       int tolerance = 2) {
    auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << ") instead of (" << int(expected.r) << ", " << int(expected.g)
           << ", " << int(expected.b) << ", " << int(expected.a) << ")";
}

}  // namespace spritetest
