// The level map's pictures have the sizes of their size rows, the map's sky column and the
// play backgrounds are real JPEG pictures, and the sky pictures join in the order the map
// stacks them.
#include <gtest/gtest.h>

#include <cmath>

#include "app/resource_template.h"
#include "app/screen_metrics.h"
#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"
#include "saga/map_picture_sizes.h"

using namespace assetgen_test;

namespace {

constexpr double PIXELS_PER_MAP_UNIT = 2.0 * DESIGN_WIDTH / RESOURCE_IPAD.size.width;  // 0.8333

engine::Image* picture(const std::string& name) {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
    EXPECT_FALSE(full.empty()) << name;
    return full.empty() ? nullptr : engine::Image::createWithImageFile(full);
}

// Mean difference of the colour channels of row `a` of one picture and row `b` of another.
double rowDifference(const engine::Image* p, int a, const engine::Image* q, int b) {
    double sum = 0;
    for (int x = 0; x < p->getWidth(); ++x) {
        auto c = p->pixels().at(x, a), d = q->pixels().at(x, b);
        sum += std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b);
    }
    return sum / (3.0 * p->getWidth());
}

}  // namespace

TEST(SagaMapPictures, EverySizeRowHasItsPictureAtMapUnitsTimesPointEightThree) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    std::map<std::string, FrameRect> frames =
        frameRects(engine::readPlistFile(ASSET_DIR + "/Buzzaria/bz_assets.plist"));
    for (const Buzzaria::MapPictureSize& row : Buzzaria::MAP_PICTURE_SIZES) {
        const std::string name(row.name);
        // Level nodes come in one frame per star count, drawn at the node's size.
        std::vector<std::string> shown = {name + ".png"};
        if (name == "map_node") shown = {"map_node_0.png", "map_node_3.png", "map_node_unlocked.png"};
        if (name == "map_barrier") shown.push_back("map_barrier_open.png");
        for (const std::string& file : shown) {
            int w = 0, h = 0;
            if (frames.count(file)) {
                w = frames[file].w;
                h = frames[file].h;
            } else if (engine::Image* image = picture(file)) {
                w = image->getWidth();
                h = image->getHeight();
            }
            EXPECT_NEAR(w, row.width * PIXELS_PER_MAP_UNIT, 1) << file;
            EXPECT_NEAR(h, row.height * PIXELS_PER_MAP_UNIT, 1) << file;
        }
    }
}

TEST(SagaMapPictures, SkyAndPlayBackgroundsAreJpegOfAPhoneScreenOrMore) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const char* pattern : {"map_bg_%d.jpg", "background_%d.jpg"})
        for (int i = 1; i <= 4; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, pattern, i);
            const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
            ASSERT_FALSE(full.empty()) << name;
            std::vector<std::uint8_t> bytes = readBytes(full);
            ASSERT_GT(bytes.size(), 3u) << name;
            EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) << name << " is not JPEG";
            engine::Image* image = engine::Image::createWithImageFile(full);
            ASSERT_NE(image, nullptr) << name;
            EXPECT_GE(image->getWidth(), 640) << name;
            EXPECT_GE(image->getHeight(), 1136) << name;
        }
}

TEST(SagaMapPictures, SkyPicturesJoinInTheOrderTheMapStacksThem) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    // Bottom to top; each picture's top row meets the next one's bottom row.
    const int order[] = {4, 1, 2, 3, 4, 1, 2};
    for (std::size_t k = 0; k + 1 < std::size(order); ++k) {
        engine::Image* lower = picture("map_bg_" + std::to_string(order[k]) + ".jpg");
        engine::Image* upper = picture("map_bg_" + std::to_string(order[k + 1]) + ".jpg");
        ASSERT_TRUE(lower && upper);
        ASSERT_EQ(lower->getWidth(), upper->getWidth());
        EXPECT_LT(rowDifference(lower, 0, upper, upper->getHeight() - 1), 4)
            << order[k] << " under " << order[k + 1];
        // A wrong pair would show: the seams are distinct colours.
        EXPECT_GT(rowDifference(lower, 0, lower, lower->getHeight() - 1), 10) << order[k];
    }
}
