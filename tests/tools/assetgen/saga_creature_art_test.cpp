// The board's creatures read apart at phone size: any two kinds differ in outline, and a sick
// creature is plain grey and differs from its healthy self in lightness and in a red-green
// colour-blind view.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<engine::Color4B> pixels;
    // Pixels lie row by row; the index is unchecked, and an empty Picture has no pixel to return.
    const engine::Color4B& at(int x, int y) const { return pixels[y * w + x]; }
};

// One region of a generated skeleton's atlas page.
Picture region(const std::string& stem, const std::string& name) {
    const std::string folder = ASSET_DIR + "/Buzzaria/AnimationInsect/";
    std::ifstream atlas(folder + stem + "_spine.atlas");
    std::string line;
    int x = -1, y = -1, w = 0, h = 0;
    bool inside = false;
    while (std::getline(atlas, line)) {
        // Lines are skipped until the region's name, so a size line further up is not taken. The
        // region's xy line must come before its size line, which ends the search.
        if (line == name) inside = true;
        else if (inside && line.find("xy:") != std::string::npos) std::sscanf(line.c_str(), " xy: %d, %d", &x, &y);
        else if (inside && line.find("size:") != std::string::npos) {
            std::sscanf(line.c_str(), " size: %d, %d", &w, &h);
            break;
        }
    }
    Picture p;
    engine::Image* page = engine::Image::createWithImageFile(folder + stem + "_spine.png");
    EXPECT_NE(page, nullptr) << stem;
    EXPECT_GE(x, 0) << stem << " " << name;
    // The EXPECTs above report a failure but do not stop, and ASSERT cannot be used in a function
    // that returns a value. Returning an empty picture avoids reading from a null page or from
    // position -1.
    if (!page || x < 0) return p;
    p.w = w;
    p.h = h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) p.pixels.push_back(page->pixels().at(x + i, y + j));
    return p;
}

bool ink(const engine::Color4B& c) { return c.a > 128; }

// The weights add up to 1, so the result stays within 0 to 255; pure green gives about 150, pure
// blue about 28.
double lightness(const engine::Color4B& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// A red-green colour-blind (deuteranope) view of a colour.
std::array<double, 3> deuteranope(const engine::Color4B& c) {
    // Each row's weights add up to 1, so a grey maps to itself: (100, 100, 100) stays as it is.
    return {0.625 * c.r + 0.375 * c.g, 0.7 * c.r + 0.3 * c.g, 0.3 * c.g + 0.7 * c.b};
}

const char* const CREATURES[] = {"item_ant",       "item_bee",     "item_firefly", "item_snail",
                                 "item_scoprion",  "item_dragonfly", "item_ladybug", "item_worm",
                                 "item_honey_drop", "item_spider"};

}  // namespace

TEST(SagaCreatureArt, AnyTwoKindsDifferInOutlineByAFifthOfTheirInk) {
    engine::testing::HeadlessDriver driver;
    for (const char* form : {"healthy", "sick"}) {
        std::vector<Picture> pictures;
        for (const char* stem : CREATURES) pictures.push_back(region(stem, form));
        // b starts after a, so each pair is compared once: ten kinds make 45 pairs per form, and a
        // healthy picture meets only healthy ones.
        for (std::size_t a = 0; a < pictures.size(); ++a)
            for (std::size_t b = a + 1; b < pictures.size(); ++b) {
                const Picture &p = pictures[a], &q = pictures[b];
                ASSERT_EQ(p.w, q.w);
                int differ = 0, inkA = 0, inkB = 0;
                for (int y = 0; y < p.h; ++y)
                    for (int x = 0; x < p.w; ++x) {
                        inkA += ink(p.at(x, y));
                        inkB += ink(q.at(x, y));
                        // Counts pixels inked in exactly one of the two; colour plays no part.
                        // With 1000 and 800 ink pixels the limit is 200.
                        differ += ink(p.at(x, y)) != ink(q.at(x, y));
                    }
                EXPECT_GE(differ, 0.2 * std::max(inkA, inkB)) << CREATURES[a] << " and " << CREATURES[b] << " " << form;
            }
    }
}

TEST(SagaCreatureArt, SickIsPlainGreyAndDiffersInLightnessAndForTheColourBlind) {
    engine::testing::HeadlessDriver driver;
    for (const char* stem : CREATURES) {
        const Picture healthy = region(stem, "healthy"), sick = region(stem, "sick");
        double saturation = 0, greyDifference = 0, blindDifference = 0;
        int sickInk = 0, both = 0;
        for (int y = 0; y < sick.h; ++y)
            for (int x = 0; x < sick.w; ++x) {
                const engine::Color4B &s = sick.at(x, y), &h = healthy.at(x, y);
                if (ink(s)) {
                    ++sickInk;
                    // The gap between the strongest and weakest channel is 0 for a pure grey;
                    // (120, 110, 115) adds 10. The average must stay below 20.4.
                    saturation += std::max({s.r, s.g, s.b}) - std::min({s.r, s.g, s.b});
                }
                if (!ink(s) && !ink(h)) continue;
                // Counts pixels where at least one form has ink, not only those where both do. It
                // divides both sums below, so shared background does not dilute the averages.
                ++both;
                // Where only one has ink, the other counts as the clear background.
                const engine::Color4B clear{255, 255, 255, 0};
                // The clear background counts as white, so ink of lightness 50 facing no ink adds
                // 205 to the grey difference.
                const engine::Color4B& sc = ink(s) ? s : clear;
                const engine::Color4B& hc = ink(h) ? h : clear;
                greyDifference += std::fabs(lightness(sc) - lightness(hc));
                auto ds = deuteranope(sc), dh = deuteranope(hc);
                blindDifference += std::sqrt(std::pow(ds[0] - dh[0], 2) + std::pow(ds[1] - dh[1], 2) + std::pow(ds[2] - dh[2], 2));
            }
        // Stops before the divisions below; some sick ink also means that both is above 0.
        ASSERT_GT(sickInk, 0) << stem;
        EXPECT_LT(saturation / sickInk, 0.08 * 255) << stem << ": sick is drawn in greys";
        EXPECT_GT(greyDifference / both, 0.08 * 255) << stem << ": sick differs in lightness";
        EXPECT_GT(blindDifference / both, 0.1 * 255) << stem << ": sick differs for the colour-blind";
    }
}
