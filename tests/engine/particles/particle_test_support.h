#pragma once
// Shared set-up for particle tests: a temporary resource root with pictures written into it,
// the fixture folder, and helpers over recorded quads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/testing/recording_renderer.h"
#include "tests/engine/platform/temp_dir.h"

namespace particles_test {

inline std::string fixture(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

// A fresh folder used as the only resource root; removed with its contents.
class ResourceRoot {
public:
    ResourceRoot() {
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoots({_folder.path()});
    }
    ~ResourceRoot() { engine::FileUtils::destroyInstance(); }
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

    std::string at(const std::string& relative) const { return _folder.at(relative); }
    std::string write(const std::string& relative, const std::string& text) const {
        return _folder.write(relative, text);
    }

    std::string copyFixture(const std::string& name, const std::string& relative) const {
        std::ifstream in(fixture(name), std::ios::binary);
        EXPECT_TRUE(in) << "no fixture " << name;
        return write(relative, std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // A PNG of one colour.
    void picture(const std::string& relative, int width, int height,
                 engine::Color4B color = {255, 255, 255, 255}) const {
        engine::PixelBuffer pixels{width, height, {}};
        for (int i = 0; i < width * height; ++i)
            pixels.rgba.insert(pixels.rgba.end(), {color.r, color.g, color.b, color.a});
        std::filesystem::create_directories(std::filesystem::path(at(relative)).parent_path());
        engine::Image* image = engine::Image::createWithPixels(std::move(pixels));
        ASSERT_TRUE(image && image->saveToFile(at(relative)));
    }

private:
    platform_test::TempDir _folder;
};

inline engine::Vec2 quadCentre(const engine::Vertex* q) {
    return {(q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4};
}

// Centres of every quad in the draws of the last frame.
inline std::vector<engine::Vec2> quadCentres(const engine::testing::RecordingRenderer& renderer) {
    std::vector<engine::Vec2> centres;
    for (const auto& draw : renderer.draws)
        for (std::size_t i = 0; i + 3 < draw.vertices.size(); i += 4)
            centres.push_back(quadCentre(&draw.vertices[i]));
    return centres;
}

}  // namespace particles_test
