/*
 * Opens the save-life popup on a headless stage and checks its layout, countdown and answers. The
 * open helper builds the layer and puts it in the scene; tests then move time or tap buttons
 * through the stage's driver. Outcomes are read from the recorded delegate calls and from whether
 * the layer is still in the scene. The picture files have to exist before the layer is created, so
 * SetUp writes them first.
 */
#include "frame/ui/save_life_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/device.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/save_life_delegate.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

using engine::Vec2;

// Goes through world space because the buttons sit inside the panel, whose position and scale
// shift the point; the result can be passed straight to tap.
Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Writes each answer as text into one list, so a single comparison checks which call came, how
// often and, for gems, at what price.
class RecordingDelegate : public SaveLifeDelegate {
public:
    void onSelectedUsingGem(int price) override { calls.push_back("gem " + std::to_string(price)); }
    void onSelectedViewFreeVideo() override { calls.push_back("video"); }
    void onTimeOut() override { calls.push_back("time-out"); }

    std::vector<std::string> calls;
};

class SaveLifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizedString::destroyInstance();
        stage.savePicture(GraySprite::IMAGE, 1, 1, engine::Color4B{0, 0, 0, 255});
        // Sizes are in pixels, two to a point: this 400 x 300 panel measures 200 x 150 in the
        // layout checks.
        stage.savePicture(SaveLifeLayer::PANEL_IMAGE, 400, 300, engine::Color4B{240, 240, 240, 255});
        stage.savePicture(SaveLifeLayer::BAR_BACKGROUND_IMAGE, 200, 20, engine::Color4B{40, 40, 40, 255});
        stage.savePicture(SaveLifeLayer::BAR_IMAGE, 180, 16, engine::Color4B{0, 220, 0, 255});
        stage.savePicture(SaveLifeLayer::BUTTON_IMAGE, 160, 60, engine::Color4B{0, 160, 0, 255});
        stage.savePicture(SaveLifeLayer::COIN_IMAGE, 16, 16, engine::Color4B{255, 200, 0, 255});
        stage.savePicture(SaveLifeLayer::VIDEO_ICON_IMAGE, 20, 20, engine::Color4B{0, 0, 255, 255});
        stage.saveSounds({"sfx_click.mp3"});
        GlobalConstant::isRewardedVideoReady = true;
    }
    void TearDown() override { LocalizedString::destroyInstance(); }

    // Tag 55 is what isOpen looks for. The null check keeps a failed create away from addChild,
    // and the step runs a frame with the layer in place.
    SaveLifeLayer* open(int price, bool canPay, bool offerVideo) {
        SaveLifeLayer* layer = SaveLifeLayer::create(&delegate, price, canPay, offerVideo);
        EXPECT_NE(layer, nullptr);
        if (layer) stage.scene->addChild(layer, 100, 55);
        stage.driver.step();
        return layer;
    }
    bool isOpen() const { return stage.scene->getChildByTag(55) != nullptr; }

    uitest::UiStage stage;
    RecordingDelegate delegate;
};

TEST_F(SaveLifeTest, LayoutWithTheVideoOffered) {
    GlobalConstant::ABSOLUTE_CONTENT_SCALE = 0.9f;
    SaveLifeLayer* layer = open(1500, true, true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPrice(), 1500);
    engine::Sprite* panel = layer->getPanel();
    EXPECT_EQ(panel->getPosition(), Vec2(160, 0.65f * 568));
    EXPECT_FLOAT_EQ(panel->getScale(), 0.9f);

    engine::Label* title = layer->getTitleLabel();
    EXPECT_EQ(title->getString(), "Save Life?");
    EXPECT_EQ(title->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 24);
    // Positions inside the panel are fractions of its unscaled 200 x 150 points, so the 0.9 scale
    // does not enter: 0.87 * 150 = 130.5.
    EXPECT_EQ(title->getPosition(), Vec2(100, 0.87f * 150));

    engine::ProgressTimer* bar = layer->getCountdown();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    // open has already stepped the driver, so a little time may be gone; 0.5 percent of six
    // seconds allows 0.03 seconds for it.
    EXPECT_NEAR(bar->getPercentage(), 100, 0.5);
    EXPECT_EQ(bar->getParent()->getPosition(), Vec2(100, 0.7f * 150));
    EXPECT_EQ(bar->getPosition(), Vec2(50, 5));

    engine::ui::Button* pay = layer->getPayButton();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->getPosition(), Vec2(100, 0.5f * 150));
    EXPECT_EQ(pay->getTitleText(), "1,500");
    EXPECT_EQ(pay->getTitleFontName(), "sans-serif-black");
    EXPECT_FLOAT_EQ(pay->getTitleFontSize(), 18);
    EXPECT_EQ(pay->getTitleColor(), engine::Color3B::BLACK);
    EXPECT_TRUE(pay->isEnabled());
    engine::Node* coin = pay->getChildByName(SaveLifeLayer::COIN_IMAGE);
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->getScale(), 2);
    const engine::Rect text = pay->getTitleLabel()->getBoundingBox();
    EXPECT_NEAR(coin->getBoundingBox().getMinX(), text.getMaxX() + 5, 1e-3);

    engine::ui::Button* video = layer->getVideoButton();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getPosition(), Vec2(100, 0.2f * 150));
    EXPECT_EQ(video->getTitleText(), "FREE");
    EXPECT_EQ(video->getTitleFontName(), "sans-serif-black");
    EXPECT_NE(video->getChildByName(SaveLifeLayer::VIDEO_ICON_IMAGE), nullptr);
    EXPECT_TRUE(video->isEnabled());
}

TEST_F(SaveLifeTest, WithoutTheVideoThePayButtonSitsLower) {
    SaveLifeLayer* layer = open(50, true, false);
    EXPECT_EQ(layer->getVideoButton(), nullptr);
    // 0.4 * 150 = 60, against 75 when the video button is there as well.
    EXPECT_EQ(layer->getPayButton()->getPosition(), Vec2(100, 0.4f * 150));
    EXPECT_EQ(layer->getPayButton()->getTitleText(), "50");
}

TEST_F(SaveLifeTest, UnansweredOfferTimesOutExactlyOnceAfterSixSeconds) {
    SaveLifeLayer* layer = open(100, true, true);
    stage.driver.advance(3);
    EXPECT_NEAR(layer->getCountdown()->getPercentage(), 50, 1);
    // The total is now about 5.9 seconds, just short of the limit; the next 0.2 crosses it.
    stage.driver.advance(2.9);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(isOpen());
    stage.driver.advance(0.2);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"time-out"});
    EXPECT_FALSE(isOpen());
    stage.driver.advance(10);
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(SaveLifeTest, AnswerBeforeTheEndPreventsTheTimeOut) {
    struct Case {
        bool pressPay;
        const char* expected;
    };
    for (const Case& c : {Case{true, "gem 1200"}, Case{false, "video"}}) {
        SCOPED_TRACE(c.expected);
        delegate.calls.clear();
        SaveLifeLayer* layer = open(1200, true, true);
        // Half a second is left, so an answer that failed to stop the countdown would show up as a
        // time-out in the later advance.
        stage.driver.advance(5.5);
        const std::size_t sounds = stage.playedNames().size();
        stage.driver.tap(centreOf(c.pressPay ? layer->getPayButton() : layer->getVideoButton()));
        EXPECT_EQ(delegate.calls, std::vector<std::string>{c.expected});
        EXPECT_EQ(stage.playedNames().size(), sounds + 1);
        // The delegate has the answer right after the tap, while the layer's removal is checked
        // only after another step.
        stage.driver.step();
        EXPECT_FALSE(isOpen());
        stage.driver.advance(10);
        EXPECT_EQ(delegate.calls, std::vector<std::string>{c.expected});
    }
}

TEST_F(SaveLifeTest, DisabledButtonsDoNothingAndTheVideoFollowsItsReadiness) {
    GlobalConstant::isRewardedVideoReady = false;
    SaveLifeLayer* layer = open(900, false, true);
    EXPECT_FALSE(layer->getPayButton()->isEnabled());
    EXPECT_FALSE(layer->getVideoButton()->isEnabled());
    stage.driver.tap(centreOf(layer->getPayButton()));
    stage.driver.tap(centreOf(layer->getVideoButton()));
    EXPECT_TRUE(delegate.calls.empty());

    GlobalConstant::isRewardedVideoReady = true;
    // Readiness is followed while the popup is open: a step after the flag changes the video
    // button works, whereas the pay button stays off because canPay was false.
    stage.driver.step();
    EXPECT_TRUE(layer->getVideoButton()->isEnabled());
    EXPECT_FALSE(layer->getPayButton()->isEnabled());
    stage.driver.tap(centreOf(layer->getVideoButton()));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"video"});
}

TEST_F(SaveLifeTest, SwallowsEveryTouch) {
    // Sits at z 0 under the layer's 100, so it would count a touch the popup let through. Both
    // taps are low on the screen, away from the panel.
    uitest::Backdrop backdrop(stage.scene);
    open(10, true, false);
    stage.driver.tap({5, 5});
    stage.driver.tap({160, 20});
    EXPECT_EQ(backdrop.touches, 0);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(SaveLifeTest, TitleComesFromTheStringTable) {
    // TearDown leaves the device language alone, so the test puts the old one back itself.
    const std::string language = engine::Device::getLanguageCode();
    engine::Device::setLanguageCode("en");
    // Must be written before open asks for the title. With no table the title is the default, Save
    // Life?, as the layout test expects.
    stage.writeFile(LocalizedString::ENGLISH_TABLE,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>TXT_SAVE_LIFE</key><string>Keep going?</string></dict></plist>\n");
    SaveLifeLayer* layer = open(10, true, false);
    EXPECT_EQ(layer->getTitleLabel()->getString(), "Keep going?");
    engine::Device::setLanguageCode(language);
}

TEST_F(SaveLifeTest, VideoButtonReadsFreeInTheDeviceLanguage) {
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path() / ".." / "..";
    const std::filesystem::path tables = root / ".." / "frame" / "ui" / "strings";
    for (const char* table : {LocalizedString::ENGLISH_TABLE, LocalizedString::VIETNAMESE_TABLE})
        std::filesystem::copy_file(tables / (std::string(table) + ".plist"), stage.dir.at(table));
    const std::string language = engine::Device::getLanguageCode();
    const struct {
        const char* language;
        const char* free;
    } cases[] = {{"en", "FREE"}, {"vi", "MIỄN PHÍ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Device::setLanguageCode(c.language);
        // The shared instance would go on serving the previous language, so it is dropped after
        // each change.
        LocalizedString::destroyInstance();
        SaveLifeLayer* layer = open(10, true, true);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getVideoButton()->getTitleText(), c.free);
        layer->removeFromParent();
    }
    engine::Device::setLanguageCode(language);
}

TEST_F(SaveLifeTest, MissingPictureGivesNullWithOneLogLine) {
    // SetUp has already saved this picture, so it is deleted here. One missing picture must give
    // null instead of a partly built layer.
    std::filesystem::remove(stage.dir.at(SaveLifeLayer::BAR_IMAGE));
    stage.driver.clearLog();
    EXPECT_EQ(SaveLifeLayer::create(&delegate, 10, true, true), nullptr);
    EXPECT_EQ(stage.driver.countLogLines(SaveLifeLayer::BAR_IMAGE), 1u);
}

}  // namespace
