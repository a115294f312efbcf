// Sizes of saga frames that the play screen's layout reads (design units = pixels / 2).
#include <gtest/gtest.h>

#include "app/screen_metrics.h"
#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

// Width and height in design units. Doubles keep the half unit of an odd pixel size: 75 pixels
// become 37.5.
struct Units {
    double w, h;
};

class SagaFrameSizes : public ::testing::Test {
protected:
    // Runs before each test, so every test starts from its own map of frame rectangles, still in
    // pixels.
    void SetUp() override { _frames = frameRects(engine::readPlistFile(ASSET_DIR + "/Buzzaria/bz_assets.plist")); }
    // Halves the frame's pixel size. An unknown name records a failure and yields a zero size, so
    // the rest of the test still runs. Zero would pass an upper bound, and then only the recorded
    // failure shows that the frame is absent.
    Units units(const std::string& name) {
        auto it = _frames.find(name);
        EXPECT_NE(it, _frames.end()) << name;
        if (it == _frames.end()) return {0, 0};
        return {it->second.w / 2.0, it->second.h / 2.0};
    }

private:
    std::map<std::string, FrameRect> _frames;
};

// The 320 x 480 screen whose cells must be 37.5 units.
constexpr double SCREEN_W = DESIGN_WIDTH, SCREEN_H = 480, CELL = 37.5;
constexpr double MARGIN = 10;  // IMAGE_SCALE_RATIO x 24 on a 320-unit screen
// Applied to the meter's height only; the header's width check below takes the meter at full
// width.
constexpr double METER_SCALE = 0.85;

}  // namespace

TEST_F(SagaFrameSizes, MeterAndBoosterRowLeaveEightFullCellsOfHeight) {
    // The height left for one of eight rows once the scaled meter, the booster row and both
    // margins are taken off the screen.
    const double byHeight =
        (SCREEN_H - units("move.png").h * METER_SCALE - units("booster_background.png").h - 2 * MARGIN) / 8;
    EXPECT_GE(byHeight, CELL);
    // The same limit seen from the other side: 480 - 2 x 10 - 8 x 37.5 = 160 units for the meter
    // and booster row together.
    EXPECT_LE(units("move.png").h * METER_SCALE + units("booster_background.png").h, 160);
}

TEST_F(SagaFrameSizes, HeaderHoldsTheMeterAndFiveTargetsAndFooterFiveBoostersBesideTheOption) {
    EXPECT_LE(units("move.png").w + 5 * units("button_target.png").w, SCREEN_W);
    const double left = 10 + units("button_option.png").w;
    // What remains right of the option button, less two gaps of 10, shared by five boosters. An
    // option button 40 wide would give left = 50 and slot = (320 - 50 - 20) / 5 = 50.
    const double slot = (SCREEN_W - left - 2 * 10) / 5;
    EXPECT_GE(slot, units("booster_background.png").w);
    EXPECT_LE(units("button_option.png").h, units("booster_background.png").h);
}

TEST_F(SagaFrameSizes, PieceTilesFitACellAndTheGreySquareAddsTheClipMargin) {
    const char* colours[] = {"blue", "green", "red", "violet", "yellow", "rainbow", "gray"};
    for (const char* colour : colours)
        for (const char* form : {"", "_sick"}) {
            // Builds both the healthy and the sick name, such as cell_red.png and
            // cell_red_sick.png. Each side may measure 34 to 38 units.
            const std::string name = std::string("cell_") + colour + form + ".png";
            EXPECT_NEAR(units(name).w, 36, 2) << name;
            EXPECT_NEAR(units(name).h, 36, 2) << name;
        }
    for (const char* colour : colours) {
        const std::string name = std::string("cell_") + colour + "_border.png";
        EXPECT_GE(units(name).w, units("cell_red.png").w) << name;
    }
    EXPECT_NEAR(units("selecting_icon.png").w, 36, 2.5);
    // Exact comparison works because halving a whole pixel count loses nothing in a double: 80
    // pixels are exactly 40 units, 2.5 more than a cell.
    EXPECT_EQ(units("square_gray.png").w, 40);
    EXPECT_EQ(units("square_gray.png").h, 40);
    EXPECT_GT(units("square_gray.png").w, CELL);  // its excess is the board clip's margin
}

TEST(SagaPlayPictures, BandsHoldTheirRowsAndTheEnergyCoversTheBoardPlusAQuarterWave) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    // Measures whole picture files, unlike the fixture's function of the same name, which measures
    // frames inside a sheet. A picture that fails to load counts as 0 x 0, which also fails the
    // minimum checks below.
    auto units = [](const std::string& name) {
        engine::Image* image = engine::Image::createWithImageFile(name);
        EXPECT_NE(image, nullptr) << name;
        return image ? Units{image->getWidth() / 2.0, image->getHeight() / 2.0} : Units{0, 0};
    };
    std::map<std::string, FrameRect> frames = frameRects(engine::readPlistFile(ASSET_DIR + "/Buzzaria/bz_assets.plist"));
    const double targetH = frames["button_target.png"].h / 2.0, meterH = frames["move.png"].h / 2.0;
    const double boosterH = frames["booster_background.png"].h / 2.0;
    EXPECT_GE(units("bg_play_header.png").w, SCREEN_W);
    // The header must hold the taller of two things: a target placed 10 units down, or the scaled
    // meter.
    EXPECT_GE(units("bg_play_header.png").h, std::max(10 + targetH, meterH * METER_SCALE));
    EXPECT_GE(units("bg_play_bottom.png").w, SCREEN_W);
    EXPECT_GE(units("bg_play_bottom.png").h, boosterH);
    const FrameRect wave = frameRects(engine::readPlistFile(ASSET_DIR + "/Buzzaria/BZParticles/Particles.plist"))["wave_0.png"];
    EXPECT_GE(units("swapy_energy.png").w, 8 * CELL);
    // The board is 8 x 37.5 = 300 units high. The wave's pixels are halved to units and then
    // quartered, so a wave 80 pixels high would ask for 300 + 10 = 310.
    EXPECT_GE(units("swapy_energy.png").h, 8 * CELL + wave.h / 2.0 / 4);
}

TEST(SagaPlayPictures, PopupPanelsFitTheSmallestScreenAndOptionBackdropsFillTheirs) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    // Limits are inclusive. A maximum of 1e9 leaves the size open upwards, for backdrops that may
    // overfill the screen.
    struct Case {
        const char* name;
        double minW, minH, maxW, maxH;  // design units
    } cases[] = {
        {"purchase_diaglog.png", 200, 150, SCREEN_W, SCREEN_H},
        {"purchase_background.png", 200, 250, SCREEN_W, SCREEN_H},
        {"bg_ask_for_enery.png", 200, 200, SCREEN_W, SCREEN_H},
        {"message_background.png", 200, 150, SCREEN_W, SCREEN_H},
        {"your_messages_background.png", 200, 250, SCREEN_W, SCREEN_H},
        {"bg_level_info.png", 200, 250, SCREEN_W, SCREEN_H},
        {"bg_settings.png", 200, 250, SCREEN_W, SCREEN_H},
        {"option_background.png", SCREEN_W, SCREEN_H, 1e9, 1e9},
        {"option_background_ip5.png", SCREEN_W, 568, 1e9, 1e9},
    };
    for (const Case& c : cases) {
        engine::Image* image = engine::Image::createWithImageFile(c.name);
        // Ends the test on a picture that does not load, because its size is read next.
        ASSERT_NE(image, nullptr) << c.name;
        const double w = image->getWidth() / 2.0, h = image->getHeight() / 2.0;
        EXPECT_GE(w, c.minW) << c.name;
        EXPECT_GE(h, c.minH) << c.name;
        EXPECT_LE(w, c.maxW) << c.name;
        EXPECT_LE(h, c.maxH) << c.name;
    }
}
