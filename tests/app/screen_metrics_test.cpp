/*
 * Checks the screen metrics computed from frame size and density, the banner height in pixels, and
 * the resource search paths. The first two are table-driven, with rows placed around the limits
 * where a rule changes.
 */
#include "app/screen_metrics.h"

#include <gtest/gtest.h>

#include "app/screen_utils.h"

namespace {

struct MetricsCase {
    const char* name;
    float w, h, dpi;
    float designHeight;
    int deviceType;
    float absoluteContentScale, maxContentScale;
    float bannerHeight;  // design units
};

// Design height is 320 * h / w, capped at 568; the content scales are that height over 480 and
// over 568. In the first row 320 * 960 / 640 = 480, giving 1 and 0.8451. Its banner is 50 dp, or
// 101.875 pixels at 326 dpi, and two pixels per design unit make that 50.9375. An absolute scale
// of 0.99375 is raised to 1, while the tablet's 0.8889 is kept.
const MetricsCase METRICS_CASES[] = {
    {"3:2 phone", 640, 960, 326, 480, 2, 1.0f, 0.8451f, 50.9375f},
    {"tall phone clamps to 568", 1080, 1920, 480, 568, 4, 1.0f, 1.0f, 44.4444f},
    {"taller phone clamps to 568", 1080, 2160, 480, 568, 4, 1.0f, 1.0f, 44.4444f},
    {"tablet keeps its scale under 0.99", 768, 1024, 132, 426.6667f, 2, 0.8889f, 0.7512f, 30.9375f},
    {"aspect exactly 1.55 is a 3:2 phone", 400, 620, 160, 496, 2, 1.0f, 0.8732f, 40},
    {"scale 0.99375 becomes 1", 640, 954, 326, 477, 2, 1.0f, 0.8398f, 50.9375f},
    {"landscape under 6 inches", 960, 640, 326, 213.3333f, 2, 0.4444f, 0.3756f, 21.7333f},
};

TEST(ScreenMetrics, FollowFrameSizeAndDensity) {
    for (const auto& c : METRICS_CASES) {
        SCOPED_TRACE(c.name);
        const ScreenMetrics m = computeScreenMetrics(c.w, c.h, c.dpi);
        EXPECT_EQ(m.designSize.width, 320);
        EXPECT_NEAR(m.designSize.height, c.designHeight, 1e-3);
        EXPECT_EQ(m.targetDeviceType, c.deviceType);
        EXPECT_EQ(m.templateType, 2);
        EXPECT_NEAR(m.absoluteContentScale, c.absoluteContentScale, 1e-4);
        EXPECT_NEAR(m.maxContentScale, c.maxContentScale, 1e-4);
        EXPECT_NEAR(m.bannerHeight, c.bannerHeight, 1e-3);
        EXPECT_FLOAT_EQ(m.imageScaleRatio, 320.0f / 768);
        EXPECT_FLOAT_EQ(m.fontScaleRatio, 320.0f / 768);
        EXPECT_FLOAT_EQ(m.fontMenuScaleRatio, 0.5f);
        EXPECT_FLOAT_EQ(m.shoppingScaleRatio, 0.65f);
        EXPECT_FLOAT_EQ(m.messageScaleRatio, 0.6f);
    }
}

struct BannerCase {
    const char* name;
    float dpi, width, height;
    float pixels;
};

// The diagonal in inches picks the class and density / 160 scales the result. The 384 x 512 frame
// measures 640 pixels across: 4 inches at 160 dpi, so 50 pixels, but 8 inches at 80 dpi, so 90 dp,
// which is 45 pixels.
const BannerCase BANNER_CASES[] = {
    {"portrait under 6 inches: 50 dp", 160, 384, 512, 50},
    {"landscape under 6 inches: 32 dp", 160, 512, 384, 32},
    {"square counts as landscape", 160, 320, 320, 32},
    {"portrait tablet: 90 dp", 160, 960, 1280, 90},
    {"landscape tablet: 90 dp", 160, 1280, 960, 90},
    {"dp scale with density", 320, 768, 1024, 100},
    {"diagonal in inches uses density", 80, 384, 512, 45},
    {"no density, no banner", 0, 640, 960, 0},
};

TEST(ScreenMetrics, BannerHeightInPixels) {
    for (const auto& c : BANNER_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ScreenUtils::calculateBannerHeight(c.dpi, c.width, c.height), c.pixels, 1e-4);
    }
}

// Comparing whole vectors fixes the order as well as the contents. "iphonehd" is listed twice,
// once near the front and once after the Buzzaria folders, and both entries must stay.
TEST(ScreenMetrics, SearchPathsInLookupOrder) {
    const std::vector<std::string> expected = {
        "iphonehd/iphone5",
        "helphd",
        "sharehd",
        "iphonehd",
        "Buzzaria/iPhonehd/Option",
        "Buzzaria/iPhonehd/Play",
        "Buzzaria/iPhonehd/LevelInfo",
        "Buzzaria/iPhonehd/MainMenu",
        "Buzzaria/iPhonehd/LevelMap",
        "Buzzaria/iPhonehd/Purchase",
        "Buzzaria/iPhonehd/Message",
        "Buzzaria/iPhonehd/Setting",
        "Buzzaria/iPhonehd/Grid.atlas",
        "Buzzaria/iPhonehd/LevelMapConfig",
        "Buzzaria",
        "Buzzaria/fonts",
        "Buzzaria/sound",
        "Buzzaria/Strings",
        "Buzzaria/BZParticles",
        "Buzzaria/Animation",
        "Buzzaria/AnimationInsect",
        "iphonehd",
        "sound",
        "string",
        "Particles",
        "iphonehd/loading",
        "iphonehd/play",
        "iphonehd/main_menu",
        "iphonehd/setting",
        "iphonehd/common",
        "iphonehd/choose_boots",
        "iphonehd/result",
        "iphonehd/shop",
        "iphonehd/resume_game",
        "iphonehd/fonts",
    };
    EXPECT_EQ(launchSearchPaths(), expected);
}

}  // namespace
