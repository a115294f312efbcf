#pragma once
// A temporary folder holding the skeleton fixtures next to a generated atlas page picture,
// used as the resource root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/graphics/image.h"
#include "engine/platform/file_utils.h"
#include "tests/engine/platform/temp_dir.h"

namespace skeleton_test {

inline const std::filesystem::path FIXTURES =
    std::filesystem::path(__FILE__).parent_path() / "fixtures";

// Page colours of hero.png (64 x 32): the body region red; the arm region (32 x 8, stored a
// quarter turn counter-clockwise at 16, 0) in quadrants of its upright picture; the rest clear.
constexpr engine::Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255},
    YELLOW{255, 255, 0, 255}, MAGENTA{255, 0, 255, 255}, BLACK{0, 0, 0, 255}, CLEAR{0, 0, 0, 0};

// The arm picture upright: left half green over yellow, right half blue over magenta.
inline engine::Color4B armPixel(int x, int y) {
    bool top = y < 4, left = x < 16;
    return left ? (top ? GREEN : YELLOW) : (top ? BLUE : MAGENTA);
}

inline engine::PixelBuffer heroPage() {
    engine::PixelBuffer page{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 0)};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            engine::Color4B c = CLEAR;
            if (x < 16) {
                c = RED;
            } else if (x < 24) {
                // Turned a quarter counter-clockwise: page column = picture row, page row
                // counts from the picture's right end.
                c = armPixel(31 - y, x - 16);
            }
            std::uint8_t* p = &page.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return page;
}

class FixtureFolder {
public:
    FixtureFolder() : _path(_folder.path()) {
        for (const auto& entry : std::filesystem::directory_iterator(FIXTURES))
            std::filesystem::copy_file(entry.path(),
                                       std::filesystem::path(_path) / entry.path().filename());
        engine::Image* page = engine::Image::createWithPixels(heroPage(), false);
        EXPECT_TRUE(page && page->saveToFile(_path + "/hero.png"));
        engine::FileUtils::getInstance()->setResourceRoots({_path});
    }
    ~FixtureFolder() { engine::FileUtils::destroyInstance(); }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::string& path() const { return _path; }

private:
    platform_test::TempDir _folder;
    std::string _path;
};

}  // namespace skeleton_test
