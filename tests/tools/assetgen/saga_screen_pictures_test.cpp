// The saga screens' pictures against the layouts that place them: popup buttons inside their
// panels, the shop's rows, the option panel's slogan above its switches, friends' pictures
// behind the avatar frames' windows, the score bubble's label, and the failure popup's video
// button found in each language.
#include <gtest/gtest.h>

#include <cairo.h>

#include "app/screen_metrics.h"
#include "assetgen_test_support.h"
#include "contact_sheet_support.h"
#include "engine/testing/headless_driver.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/localized_string.h"
#include "tools/assetgen/common/canvas.h"

using namespace assetgen_test;

namespace {

struct Size {
    double w = 0, h = 0;  // design units (pixels / 2)
};

class SagaScreenPictures : public ::testing::Test {
protected:
    void SetUp() override {
        useTree(ASSET_DIR);
        _frames = frameRects(engine::readPlistFile(ASSET_DIR + "/Buzzaria/bz_assets.plist"));
    }
    Size frame(const std::string& name) {
        auto it = _frames.find(name);
        EXPECT_NE(it, _frames.end()) << name;
        return it == _frames.end() ? Size{} : Size{it->second.w / 2.0, it->second.h / 2.0};
    }
    static Size file(const std::string& name) {
        engine::Image* image = loadImage(name);
        return image ? Size{image->getWidth() / 2.0, image->getHeight() / 2.0} : Size{};
    }

    engine::testing::HeadlessDriver _driver;
    // The 320 x 480 phone.
    const ScreenMetrics _phone = computeScreenMetrics(640, 960, 326);

private:
    std::map<std::string, FrameRect> _frames;
};

// Alpha of a picture file at pixel (x, y).
int alphaAt(const std::string& name, int x, int y) {
    engine::Image* image = engine::Image::createWithImageFile(name);
    return image ? image->pixels().at(x, y).a : -1;
}

}  // namespace

TEST_F(SagaScreenPictures, PanelsHoldTheirButtonPairsSideBySide) {
    const double longButton = std::max(frame("btn_red_long.png").w, frame("btn_green_long.png").w);
    struct Case {
        const char* panel;
        double left, right;  // button centres, fractions of the panel width
        double minWidth;
    } cases[] = {
        {"no_more_move.png", 0.25, 0.75, 0},                    // GIVE UP and CONTINUE
        {"booster_control_panel.png", 0.2, 0.8, DESIGN_WIDTH},  // CANCEL and OK across the screen
    };
    for (const Case& c : cases) {
        const Size panel = file(c.panel);
        EXPECT_GE(panel.w, c.minWidth) << c.panel;
        EXPECT_LE(panel.w, DESIGN_WIDTH) << c.panel;
        EXPECT_GE(c.left * panel.w - longButton / 2, 0) << c.panel;
        EXPECT_LE(c.right * panel.w + longButton / 2, panel.w) << c.panel;
        EXPECT_GE((c.right - c.left) * panel.w, longButton) << c.panel;
        EXPECT_GE(panel.h, frame("btn_green_long.png").h) << c.panel;
    }
}

TEST_F(SagaScreenPictures, ShopRowsFitThePanelBelowTheBalanceWithTheirPilesAndIcons) {
    const double r = _phone.shoppingScaleRatio, s = r / _phone.fontMenuScaleRatio;
    const Size panel = file("purchase_background.png"), row = frame("table_shop_row.png");
    // Centred at 0.52 of the panel's width.
    EXPECT_GE(0.52 * panel.w - row.w * s / 2, 0);
    EXPECT_LE(0.52 * panel.w + row.w * s / 2, panel.w);
    // The free-video row at position 2 and two package rows below it stay under the balance
    // counter (its bottom at 0.78 of the panel's height less half the counter).
    const double top = 0.22 * panel.h + 2 * (3 * r + row.h * s) + row.h * s / 2;
    EXPECT_LE(top, 0.78 * panel.h - frame("info_count.png").h * s / 2);
    // In the row's own units: piles at 0.35 (scale 0.8) between the amount at 0.2 and the price
    // at 0.49; icons at 0.87 within the row.
    for (int i = 0; i <= 5; ++i) {
        const std::string pile = "purchase_gold_" + std::to_string(i) + ".png";
        EXPECT_LE(frame(pile).w * 0.8, (0.49 - 0.2) * row.w) << pile;
        EXPECT_LE(frame(pile).h * 0.8, row.h) << pile;
    }
    const std::pair<Size, double> icons[] = {{frame("purchase_shop_cart.png"), 1.0},
                                             {file("btn_shop_watch_ads.png"), 0.7}};
    for (const auto& [icon, scale] : icons) {
        EXPECT_LE(0.87 * row.w + icon.w * scale / 2, row.w);
        EXPECT_LE(icon.h * scale, row.h);
    }
}

TEST_F(SagaScreenPictures, OptionSloganSitsInThePanelAboveTheSwitches) {
    const Size panel = file("option_background.png"), slogan = frame("option_slogan.png");
    const double switches = 0.65 * panel.h + frame("btn_music_on.png").h / 2;
    EXPECT_LE(slogan.w, panel.w);
    EXPECT_LE(0.85 * panel.h + slogan.h / 2, panel.h);
    EXPECT_GE(0.85 * panel.h - slogan.h / 2, switches);
}

TEST_F(SagaScreenPictures, FriendsPicturesShowThroughTheAvatarWindowsWithTheirEdgesHidden) {
    EXPECT_EQ(frame("avatar_bg_2.png").w, frame("offline_avatar_0.png").w);
    EXPECT_EQ(frame("avatar_bg_2.png").h, frame("offline_avatar_0.png").h);
    // A table row scaled to 0.78 of its height on phones holds the avatar frame; the row
    // picture fits 0.9 of the level-info panel at 0.95 of its width.
    EXPECT_LE(frame("avatar_bg_1.png").h, 0.78 * frame("table_row.png").h);
    EXPECT_LE(0.95 * frame("table_row.png").w, 0.9 * file("bg_level_info.png").w);
    EXPECT_LE(frame("table_row.png").w, 0.9 * file("your_messages_background.png").w);

    ASSERT_TRUE(AppSettings::installFromResources());
    std::vector<std::uint8_t> bytes =
        unscramble(readBytes(ASSET_DIR + "/Buzzaria/bz_assets.png"),
                   AppSettings::current().getBuzzariaEncryptKey1() +
                       AppSettings::current().getBuzzariaEncryptKey2());
    cairo_surface_t* sheet = surfaceFromPng(bytes);
    ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
    const auto rects = frameRects(engine::readPlistFile(ASSET_DIR + "/Buzzaria/bz_assets.plist"));
    const auto* words = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sheet));
    const int stride = cairo_image_surface_get_stride(sheet) / 4;
    // The picture's square (pixels) centred where the game puts it: the ring's centre, the pin's
    // window at 0.55 of its height from the bottom with the picture at 0.95 of its size.
    const double picture = rects.at("avatar_bg_2.png").w;
    const struct {
        const char* frame;
        double cyFromTop, side;
    } cases[] = {{"avatar_bg_1.png", 0.5, picture}, {"avatar_bg_3.png", 0.45, 0.95 * picture}};
    for (const auto& c : cases) {
        const FrameRect f = rects.at(c.frame);
        const double cx = f.w / 2.0, cy = f.h * c.cyFromTop, half = c.side / 2;
        auto alpha = [&](double x, double y) {
            return static_cast<int>(
                words[(f.y + static_cast<int>(y)) * stride + f.x + static_cast<int>(x)] >> 24);
        };
        // Clear in the middle of the picture, opaque just inside and just outside its edges.
        int covered = 0, open = 0;
        for (double t = -0.5; t <= 0.5; t += 0.05) {
            covered += alpha(cx + t * half, cy + t * half) > 0;
            for (double edge : {half - 2, half + 2})
                for (const auto& [x, y] :
                     {std::pair{cx + t * c.side, cy - edge}, std::pair{cx + t * c.side, cy + edge},
                      std::pair{cx - edge, cy + t * c.side}, std::pair{cx + edge, cy + t * c.side}})
                    open += alpha(x, y) < 250;
        }
        EXPECT_EQ(covered, 0) << c.frame << ": the window is not clear";
        EXPECT_EQ(open, 0) << c.frame << ": the picture's edges show";
    }
    cairo_surface_destroy(sheet);
}

TEST_F(SagaScreenPictures, ScoreBubbleHoldsAThreeDigitScoreInTheLabelFont) {
    // "+%i" at IMAGE_SCALE_RATIO x 24 units, in pixels.
    const double size = _phone.imageScaleRatio * 24 * 2;
    const assetgen::TextMetrics m = assetgen::measureText("+999", assetgen::Font::SansBold, size);
    EXPECT_LE(m.width, 0.9 * frame("bubble_score.png").w * 2);
    EXPECT_LE(m.ascent + m.descent, 0.8 * frame("bubble_score.png").h * 2);
}

TEST_F(SagaScreenPictures, TheLoadingPictureFillsATallPhoneAndCharactersStandInACorner) {
    const Size loading = file("loading_ip5.png");
    EXPECT_GE(loading.w, DESIGN_WIDTH);
    EXPECT_GE(loading.h, MAX_DESIGN_HEIGHT);
    for (const char* name :
         {"tutorial_alfrex.png", "tutorial_hio.png", "tutorial_max.png", "tutorial_sarah.png"}) {
        const Size character = file(name);
        // Moved in from its corner by 0.4 of its width: it keeps to a half of the screen.
        EXPECT_LE(character.w, DESIGN_WIDTH / 2) << name;
        EXPECT_GT(
            alphaAt(name, static_cast<int>(character.w), static_cast<int>(character.h * 2 - 24)), 0)
            << name << " does not stand on its bottom edge";
    }
}

// Every key whose English text names a saga file: the Vietnamese table names another
// generated file, with other words on it.
TEST_F(SagaScreenPictures, PicturesLookedUpByKeyHaveTheirOwnFileInEachLanguage) {
    std::set<std::string> sagaFiles;
    for (const Named& n : assetNames("saga_asset_names.txt"))
        if (n.kind == "file") sagaFiles.insert(n.name);
    LocalizedString vietnamese("vi");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::set<std::string> keys;
    const engine::PlistValue english =
        engine::readPlistFile(ASSET_DIR + "/" + LocalizedString::ENGLISH_TABLE);
    for (const auto& [key, value] : english.asDict()) {
        if (!value.isString() || !sagaFiles.count(value.asString())) continue;
        keys.insert(key);
        const std::string vn = vietnamese.getLocalizedString(key.c_str(), "");
        EXPECT_TRUE(sagaFiles.count(vn)) << key << " " << vn;
        EXPECT_NE(files->getDataFromFile(value.asString()), files->getDataFromFile(vn))
            << key << ": one picture for both";
    }
    EXPECT_TRUE(keys.count("STR_BUTTON_WATCH_VIDEO"));
}
