// Pictures whose layout or colour a screen relies on: the help page's swap arrow, the menu's
// badge and emblem clear of the lettering, Speed mode's blue clock bar, flames that read as
// fire, special gems that tell each other apart, and coin piles clear of the shop's titles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"
#include "tools/assetgen/common/art.h"

using namespace assetgen_test;

namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

using PixelTest = std::function<bool(const engine::Color4B&)>;

// Pixels passing `test` inside [x0, x1) x [y0, y1) (y down from the top row).
int countIn(const engine::Image* image, int x0, int y0, int x1, int y1, const PixelTest& test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image->getHeight(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image->getWidth(), x1); ++x)
            n += test(image->pixels().at(x, y)) ? 1 : 0;
    return n;
}

Box boxOf(const engine::Image* image, const PixelTest& test) {
    Box box;
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x)
            if (test(image->pixels().at(x, y))) box.add(x, y);
    return box;
}

bool isWhite(const engine::Color4B& p) {
    return p.a == 255 && std::min({p.r, p.g, p.b}) >= 250;
}

// The white-to-cream fill of the buttons' lettering.
bool isLettering(const engine::Color4B& p) {
    return p.a > 200 && p.r >= 235 && p.g >= 225 && p.b >= 190;
}

// Warm and saturated: red to yellow, blue the weakest channel by far.
bool isFireColour(const engine::Color4B& p) {
    int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
    return p.r == high && p.b == low && high >= 160 && (high - low) >= 0.55 * high;
}

// The coins' orange rims, faces, stars and outlines; the gold button's shades are yellower.
bool isCoinColour(const engine::Color4B& p) {
    return p.a > 200 && p.r >= 120 && p.g <= 0.65 * p.r && p.b <= 60;
}

}  // namespace

TEST(ScreenArt, HelpSwapArrowPointsAtTheFramedColumn) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const char* name : {"help1.png", "help1_vn.png"}) {
        SCOPED_TRACE(name);
        engine::Image* page = loadImage(name);
        ASSERT_NE(page, nullptr);
        // The two gold frames mark the swapped cells of one column.
        Box frames = boxOf(page, [](const engine::Color4B& p) {
            return p.a == 255 && p.r >= 250 && std::abs(p.g - 192) <= 8 && std::abs(p.b - 48) <= 12;
        });
        ASSERT_FALSE(frames.empty());
        const int column = frames.right - frames.left + 1;
        ASSERT_GT(frames.bottom - frames.top, column) << "two cells one above the other";
        // White arrow pixels over a column's two cells, the column `shift` columns over.
        auto arrowOn = [&](int shift) {
            int left = frames.left + shift * column;
            return countIn(page, left, frames.top, left + column, frames.bottom + 1, isWhite);
        };
        int inColumn = arrowOn(0), rightOfIt = arrowOn(1), leftOfIt = arrowOn(-1);
        EXPECT_GT(inColumn, 300) << "no white arrow on the framed column";
        EXPECT_LT(rightOfIt, inColumn / 4) << "the arrow lies on the next column";
        EXPECT_LT(leftOfIt, inColumn / 4) << "the arrow lies on the previous column";
    }
}

TEST(ScreenArt, NewBadgeLeavesTheBattleLetteringClear) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::Image* badge = loadImage("new_mode_icon.png");
    ASSERT_NE(badge, nullptr);
    for (const char* name : {"BATTLE_MODE_btn.png", "BATTLE_MODE_btn_vn.png"}) {
        SCOPED_TRACE(name);
        engine::Image* button = loadImage(name);
        ASSERT_NE(button, nullptr);
        const int w = button->getWidth();
        // The menu centres the badge half its size in from the button's top-right corner.
        EXPECT_GT(countIn(button, 0, 0, w, button->getHeight(), isLettering), 300);
        EXPECT_EQ(countIn(button, w - badge->getWidth(), 0, w, badge->getHeight(), isLettering), 0)
            << "lettering under the badge";
    }
}

TEST(ScreenArt, EmblemKeepsClearOfTheTitleLetteringAndTheCoinBox) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::Image* emblem = loadImage("5LUMINA.png");
    ASSERT_NE(emblem, nullptr);
    const int ew = emblem->getWidth(), eh = emblem->getHeight();
    for (const char* name : {"CORUNDEX_TEXT.png", "CORUNDEX_TEXT_vn.png"}) {
        SCOPED_TRACE(name);
        engine::Image* title = loadImage(name);
        ASSERT_NE(title, nullptr);
        // Both at one scale, centred; the emblem's top 0.2 of the title's height below its top.
        const int ox = (title->getWidth() - ew) / 2;
        const int oy = static_cast<int>(std::lround(0.2 * title->getHeight()));
        int drawn = 0, overLettering = 0;
        for (int y = 0; y < eh; ++y)
            for (int x = 0; x < ew; ++x) {
                if (emblem->pixels().at(x, y).a <= 48) continue;
                ++drawn;
                int tx = x + ox, ty = y + oy;
                if (tx >= 0 && tx < title->getWidth() && ty < title->getHeight() &&
                    title->pixels().at(tx, ty).a > 160)
                    ++overLettering;
            }
        EXPECT_GT(drawn, 5000);
        EXPECT_EQ(overLettering, 0);
    }
    // The coin box sits on the emblem's lowest tenth.
    const int boxTop = static_cast<int>(std::lround(0.9 * eh));
    EXPECT_EQ(countIn(emblem, 0, boxTop, ew, eh,
                      [](const engine::Color4B& p) { return p.a > 48; }),
              0);
}

TEST(ScreenArt, SpeedClockBarIsBlueAndTheLevelBarIsNot) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    engine::Image* track = loadImage("LIGHTING_BAR_bg.png");
    ASSERT_NE(track, nullptr);
    const struct {
        const char* name;
        bool blue;
    } bars[] = {{"LIGHTING_BAR.png", false}, {"SPEEDMODE_LIGHTING_BAR.png", true}};
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.name);
        engine::Image* fill = loadImage(bar.name);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->getWidth(), track->getWidth());
        EXPECT_EQ(fill->getHeight(), track->getHeight());
        // The lower half, under the gloss.
        double r = 0, b = 0;
        int n = 0;
        for (int y = fill->getHeight() / 2; y < fill->getHeight() * 7 / 8; ++y)
            for (int x = fill->getWidth() / 8; x < fill->getWidth() * 7 / 8; ++x, ++n) {
                r += fill->pixels().at(x, y).r;
                b += fill->pixels().at(x, y).b;
            }
        ASSERT_GT(n, 0);
        EXPECT_GT((bar.blue ? b - r : r - b) / n, 80) << "red " << r / n << ", blue " << b / n;
    }
    engine::Image* clock = loadImage("SPEEDMODE_CLOCK.png");
    ASSERT_NE(clock, nullptr);
    EXPECT_GE(clock->getHeight(), track->getHeight()) << "the clock stands out of the bar";
}

TEST(ScreenArt, FlameGemFireLooksLikeFire) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    for (const char* name : {"flame_gem_fire.png", "small_fire.png"}) {
        SCOPED_TRACE(name);
        engine::Image* fire = loadImage(name);
        ASSERT_NE(fire, nullptr);
        const int w = fire->getWidth(), h = fire->getHeight();
        int visible = countIn(fire, 0, 0, w, h, [](const engine::Color4B& p) { return p.a > 64; });
        int fiery = countIn(fire, 0, 0, w, h, [](const engine::Color4B& p) {
            return p.a > 64 && isFireColour(p);
        });
        ASSERT_GT(visible, w * h / 5);
        EXPECT_GE(fiery, visible * 9 / 10) << fiery << " of " << visible << " look like fire";
    }
}

// A special drawn as the help page and the result icons draw it, in one gem colour.
struct SpecialLook {
    int fire = 0;  // red-orange pixels around the gem
    int star = 0;  // bright gold and white pixels around the gem
};

SpecialLook lookOf(int kind) {
    constexpr int SIZE = 96;
    assetgen::Canvas canvas(SIZE, SIZE);
    assetgen::drawSpecialGem(canvas, kind, SIZE / 2.0, SIZE / 2.0, SIZE * 0.9, 5);
    SpecialLook look;
    const std::uint32_t* words = canvas.pixels();
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            std::uint32_t word = words[y * canvas.stridePixels() + x];
            std::uint8_t a = word >> 24;
            auto straight = [a](std::uint32_t v) {
                return static_cast<std::uint8_t>(a ? std::min(255u, v * 255 / a) : 0);
            };
            engine::Color4B p{straight(word >> 16 & 255), straight(word >> 8 & 255),
                              straight(word & 255), a};
            if (std::hypot(x - SIZE / 2.0, y - SIZE / 2.0) < SIZE * 0.27) continue;  // the gem
            if (p.a > 128 && isFireColour(p) && p.g < 0.75 * p.r) ++look.fire;
            if (p.a > 110 && p.r >= 230 && p.g >= 190 && p.b >= 60) ++look.star;
        }
    return look;
}

TEST(ScreenArt, FlameGemStarGemAndSuperNovaTellEachOtherApart) {
    const struct {
        const char* name;
        int kind;
        bool fire, star;
    } cases[] = {{"flame gem", 1, true, false},
                 {"star gem", 4, false, true},
                 {"super nova", 3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialLook look = lookOf(c.kind);
        if (c.fire) {
            EXPECT_GT(look.fire, 300);
        } else {
            EXPECT_LT(look.fire, 60);
        }
        if (c.star) {
            EXPECT_GT(look.star, 300);
        } else {
            EXPECT_LT(look.star, 120);
        }
    }
}

TEST(ScreenArt, CoinPilesStayLeftOfThePackageTitle) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    int lastWidth = 0;
    for (int pack = 1; pack <= 6; ++pack) {
        const std::string name = "coin_pack_" + std::to_string(pack) + ".png";
        SCOPED_TRACE(name);
        engine::Image* picture = loadImage(name);
        ASSERT_NE(picture, nullptr);
        const int w = picture->getWidth(), h = picture->getHeight();
        Box pile = boxOf(picture, isCoinColour);
        ASSERT_FALSE(pile.empty());
        // The title is centred at 0.7 of the width and spans up to 0.3 of it ("150,000 coins").
        EXPECT_LT(pile.right, 0.4 * w) << "coins under the title";
        // On the button's face, clear of its rounded ends and its darker base.
        EXPECT_GE(pile.left, 0.06 * w);
        EXPECT_GE(pile.top, 0.08 * h);
        EXPECT_LE(pile.bottom, 0.9 * h);
        // A bigger pack, a pile at least as wide.
        EXPECT_GE(pile.right - pile.left, lastWidth);
        lastWidth = pile.right - pile.left;
    }
}
