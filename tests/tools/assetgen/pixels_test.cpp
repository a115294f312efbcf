// Pictures whose pixels carry meaning: the dimmer, the hint arrow's direction, the room left
// for the amount on the "you have" plate.
#include <gtest/gtest.h>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

}  // namespace

TEST(PicturePixels, DimmerIsOpaqueBlack) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::Image* black = loadImage("1px_black.png");
    ASSERT_NE(black, nullptr);
    for (int y = 0; y < black->getHeight(); ++y)
        for (int x = 0; x < black->getWidth(); ++x) {
            engine::Color4B p = black->pixels().at(x, y);
            EXPECT_EQ(p.r + p.g + p.b, 0);
            EXPECT_EQ(p.a, 255);
        }
}

TEST(PicturePixels, HintArrowPointsDown) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    // The frame and the file are the same picture; the file is easier to read here.
    engine::Image* arrow = loadImage("hint_arrow.png");
    ASSERT_NE(arrow, nullptr);
    // Opaque width of each row: a flat shaft end at the top, a pointed tip at the bottom.
    std::vector<int> widths;
    for (int y = 0; y < arrow->getHeight(); ++y) {
        int opaque = 0;
        for (int x = 0; x < arrow->getWidth(); ++x) opaque += arrow->pixels().at(x, y).a > 128;
        if (opaque > 0) widths.push_back(opaque);
    }
    ASSERT_GT(widths.size(), 10u);
    const int widest = *std::max_element(widths.begin(), widths.end());
    EXPECT_GT(widths.front(), 3 * widths.back()) << "the tip is not at the bottom";
    EXPECT_GE(widest, 2 * widths.front()) << "no head wider than the shaft";
}

TEST(PicturePixels, YouHaveTextStaysLeftOfTheCoin) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const char* name : {"YOUHAVE.png", "YOUHAVE_vn.png"}) {
        engine::Image* plate = loadImage(name);
        ASSERT_NE(plate, nullptr);
        const int w = plate->getWidth(), h = plate->getHeight();
        auto lightPixels = [&](int x0, int x1) {
            int n = 0;
            for (int y = h * 3 / 10; y < h * 7 / 10; ++y)
                for (int x = x0; x < x1; ++x) {
                    engine::Color4B p = plate->pixels().at(x, y);
                    n += std::min({p.r, p.g, p.b}) > 200;
                }
            return n;
        };
        EXPECT_GT(lightPixels(w / 20, w * 4 / 10), 50) << name << ": the text is missing";
        EXPECT_EQ(lightPixels(w * 4 / 10, w * 9 / 10), 0) << name << ": text right of 0.4 w";
    }
}
