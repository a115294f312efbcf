// The pictures whose sizes the layout and the game logic read have the sizes they need.
#include <gtest/gtest.h>

#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

// Grid side in pixels. The board, selection, gem and effect checks below are all multiples of this
// or bounded by it, so changing it moves those expectations together.
constexpr int CELL = 76;  // pixels: 38 design units at content scale 2

// Width and height in pixels. The zero defaults stand in for a picture that failed to load, so a
// test can carry on after the failure is recorded.
struct Px {
    int w = 0, h = 0;
};

// Offers two sources of sizes: file() loads a standalone picture, while frame() looks up a
// rectangle packed into a sprite sheet. The sheet names are resolved after useTree() has selected
// the asset tree, so that call comes first.
class PictureSizes : public ::testing::Test {
protected:
    void SetUp() override {
        useTree(ASSET_DIR);
        // Both sheets fill one map, so a test need not know which sheet holds a frame. If a name
        // occurred in both, the entry from AssetsEffect, read second, would replace the first.
        for (const char* sheet : {"Assets", "AssetsEffect"})
            for (const auto& [name, r] : frameRects(engine::readPlistFile(std::string(sheet) + ".plist")))
                frames[name] = {r.w, r.h};
    }
    // A failed load is reported with the picture's name and yields 0 x 0. An upper-bound check on
    // that result would pass, so the failure recorded here is what makes the test fail.
    Px file(const std::string& name) {
        engine::Image* image = engine::Image::createWithImageFile(name);
        EXPECT_NE(image, nullptr) << name;
        return image ? Px{image->getWidth(), image->getHeight()} : Px{};
    }
    // A missing name is a non-fatal failure; operator[] then adds a 0 x 0 entry for it and the
    // test continues.
    Px frame(const std::string& name) {
        EXPECT_TRUE(frames.count(name)) << name;
        return frames[name];
    }
    engine::testing::HeadlessDriver driver;
    std::map<std::string, Px> frames;
};

}  // namespace

TEST_F(PictureSizes, CellBoardAndTouchCellAgree) {
    EXPECT_EQ(frame("selecting_icon.png").w, CELL);
    EXPECT_EQ(file("SELECTDIAMOND.png").w, frame("selecting_icon.png").w);
    Px board = file("NEN_CARO.png");
    // Eight cells of 76 make a board of 608 x 608; the preview below has the same width but half
    // the rows, 608 x 304.
    EXPECT_EQ(board.w, 8 * CELL);
    EXPECT_EQ(board.h, 8 * CELL);
    Px preview = file("NenCARO.png");
    EXPECT_EQ(preview.w, 8 * CELL);
    EXPECT_EQ(preview.h, 4 * CELL);
}

TEST_F(PictureSizes, GemFramesShareTheirColoursSizeAndFitACell) {
    // Frames per colour, counting the resting frame _0. Colours start at 1, so index 0 is a
    // filler; colour 7 has frames _0 to _6.
    const int counts[8] = {0, 10, 9, 10, 10, 9, 10, 7};
    for (int c = 1; c <= 7; ++c) {
        // The resting frame is the reference for its colour. Since it fits a cell and the others
        // must equal it, the whole animation fits too.
        Px rest = frame("diamond_" + std::to_string(c) + "_0.png");
        EXPECT_LE(rest.w, CELL);
        EXPECT_LE(rest.h, CELL);
        for (int i = 1; i < counts[c]; ++i) {
            Px f = frame("diamond_" + std::to_string(c) + "_" + std::to_string(i) + ".png");
            EXPECT_EQ(f.w, rest.w) << c << "_" << i;
            EXPECT_EQ(f.h, rest.h) << c << "_" << i;
        }
    }
    // Cubes and overlays are measured against colour 1, whereas the loop above compares frames
    // only within one colour.
    Px gem = frame("diamond_1_0.png");
    for (int i = 0; i < 28; ++i) {
        Px cube = frame("rubik_" + std::to_string(i) + ".png");
        EXPECT_EQ(cube.w, gem.w);
        EXPECT_EQ(cube.h, gem.h);
    }
    // Strictly smaller, so that the gem stays visible around the overlay.
    for (const char* overlay : {"diamond_bonus_coin.png", "x2.png", "x3.png", "x4.png", "x5.png", "x6.png"}) {
        EXPECT_LT(frame(overlay).w, gem.w) << overlay;
        EXPECT_LT(frame(overlay).h, gem.h) << overlay;
    }
}

TEST_F(PictureSizes, ScreensAndBarsCoverTheTallestDesignScreen) {
    for (const char* bg : {"PLAY_SCREEN_BGR.png", "MENU_SCREEN_BGR.png", "CHOOSEYOURBOOST_BGR.png",
                           "SETTING_SCREEN_BGR.png", "RESULT_SCREEN_BGR.png", "SHOPPING_SCREEN_BGR.png"}) {
        Px p = file(bg);
        // Lower bounds, because a larger background still covers the screen; the bars below must
        // match the width of 640 exactly.
        EXPECT_GE(p.w, 640) << bg;
        EXPECT_GE(p.h, 1136) << bg;
    }
    for (const char* bar : {"top_screen.png", "BOTTOM.png", "Header.png"}) EXPECT_EQ(file(bar).w, 640) << bar;
}

TEST_F(PictureSizes, PicturesStayWithinTheRoomTheLayoutGivesThem) {
    struct Limit {
        const char* name;
        int maxWidth;
    };
    // Fractions are of a width of 640. 0.14 W is 89.6, so 88 leaves a gap; three 160-wide slots
    // 1.4 widths apart span 2 * 224 + 160 = 608; 0.17 W is 108.8, taken as 109, which leaves 531
    // for the slider.
    const Limit limits[] = {
        {"Go!.png", 400}, {"LevelUP.png", 400}, {"NOMOREMOVE.png", 400}, {"TimeUp.png", 400},
        {"Excellent.png", 8 * CELL}, {"CORUNDEX_TEXT.png", 640}, {"CHOOSEYOURBOOTS_TEXT.png", 640},
        {"GAMEOVER_TEXT.png", 640}, {"congratulation_TEXT.png", 640}, {"Shopping_TEXT.png", 640},
        {"CORUNDEX_TEXT_vn.png", 640}, {"CHOOSEYOURBOOTS_TEXT_vn.png", 640}, {"GAMEOVER_TEXT_vn.png", 640},
        {"congratulation_TEXT_vn.png", 640}, {"Shopping_TEXT_vn.png", 640},
        // Boost slots: 0.14 W apart in the top bar; three large slots 1.4 widths apart.
        {"O_BOOTS.png", 88}, {"O_BOOTS_LON.png", 160},
        {"yourhighestscore.png", 384}, {"yourhighestscore_vn.png", 384},
        // The slider starts at 0.17 W.
        {"KhungDieuChinh.png", 640 - 109}};
    for (const Limit& l : limits) EXPECT_LE(file(l.name).w, l.maxWidth) << l.name;
    // Five boost buttons with four 5-unit gaps and a 10-unit margin each side fit the width.
    EXPECT_LE(5 * file("O_BOOTS_NHO.png").w + 40, 640);
    // The same icons are checked against both the top-bar slot and the smaller button picture, so
    // the narrower of the two sets the real limit.
    for (const char* icon : {"CHUYENBANDO_IN5BOOTS.png", "BOMB_IN5BOOTS.png", "HYPERCUPE_IN5BOOTS.png",
                             "STAR_GEM_IN5BOOTS.png", "TIME_IN5BOOTS.png"}) {
        EXPECT_LE(file(icon).w, file("O_BOOTS.png").w) << icon;
        EXPECT_LE(file(icon).w, file("O_BOOTS_NHO.png").w) << icon;
    }
}

TEST_F(PictureSizes, BarFillsMatchTheirTracksAndFitTheirFrames) {
    Px bar = file("LIGHTING_BAR.png"), track = file("LIGHTING_BAR_bg.png"), frame = file("Khung_LIGHTING.png");
    // A fill and its track must be equal, not just close, or a full bar would not cover its track;
    // the frame may be larger.
    EXPECT_EQ(bar.w, track.w);
    EXPECT_EQ(bar.h, track.h);
    EXPECT_LE(bar.w, frame.w);
    EXPECT_LE(bar.h, frame.h);
    Px slider = file("KhungDieuChinh.png"), fill = file("ThanhANHSANGDIEUCHINH.png");
    EXPECT_EQ(fill.w, slider.w);
    EXPECT_EQ(fill.h, slider.h);
    Px countdown = file("showAnswerProgressBar.png"), countdownFrame = file("showAnswerProgressBg.png");
    EXPECT_LT(countdown.w, countdownFrame.w);
    EXPECT_LT(countdown.h, countdownFrame.h);
    EXPECT_LT(file("Ok_TEXT.png").w, file("Button_BE.png").w);
    EXPECT_LE(file("PlayAgain_TEXT.png").w, file("Button.png").w);
}

TEST_F(PictureSizes, HelpPagesShareOneSizeInBothLanguages) {
    // The first page sets the size for the other nine pictures and is itself bounded by the
    // screen.
    Px first = file("help1.png");
    EXPECT_LE(first.w, 640);
    EXPECT_LE(first.h, 1136);
    for (int i = 1; i <= 5; ++i)
        for (const char* suffix : {"", "_vn"}) {
            std::string name = "help" + std::to_string(i) + suffix + ".png";
            EXPECT_EQ(file(name).w, first.w) << name;
            EXPECT_EQ(file(name).h, first.h) << name;
        }
}

TEST_F(PictureSizes, EffectPiecesHaveTheirLengthAxisAndCellSize) {
    for (int c = 1; c <= 7; ++c) {
        Px tile = frame("lightning_" + std::to_string(c) + ".png");
        EXPECT_EQ(tile.w, CELL);
        EXPECT_EQ(tile.h, CELL);
        for (int v = 0; v <= 4; ++v) {
            Px bolt = frame("bolt_" + std::to_string(c) + "_" + std::to_string(v) + ".png");
            // The bolt's length runs along its height, so a picture turned on its side fails here.
            EXPECT_GT(bolt.h, 2 * bolt.w) << "bolt_" << c << "_" << v;
        }
    }
    // The fire ring is drawn at 1.25: about three cells across.
    Px ring = frame("VongTronLUA.png");
    // Three cells are 228 pixels and the tolerance is 38, so the drawn width may lie between 190
    // and 266, which means a picture 152 to 212 pixels wide.
    EXPECT_NEAR(ring.w * 1.25, 3 * CELL, CELL * 0.5);
}
