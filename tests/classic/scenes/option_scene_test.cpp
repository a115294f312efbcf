// The options screen through real touches: the sliders, the auto-hint switch and the three
// bottom buttons, with the generated pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "classic/scenes/help_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/option_scene.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/menu_item_toggle.h"
#include "engine/scene/director.h"
#include "scene_stage.h"

using namespace Corundex;
using displaytest::layerOf;
using displaytest::SceneStage;

namespace {

// Opens the options screen for a test and turns positions on the sliders into touch points. The
// base class first sets sound and brightness to 100 and the auto-hint on, so a test that needs
// other starting values changes the globals after constructing the stage and before calling
// open(), which builds the screen from them. After open() the tests press, move and release
// through the driver at points from bandX() and the two row heights, then read the result from the
// nodes and the globals.
class OptionStage : public SceneStage {
public:
    // Opened from a play scene (pushed) unless from the main menu.
    void open(bool fromMainMenu = false) {
        scene = OptionScene::createScene(fromMainMenu);
        options = layerOf<OptionScene>(scene);
        // A failed ASSERT returns from this method alone, and it compiles here because the method
        // returns void.
        ASSERT_NE(options, nullptr);
        // The flag is inverted: coming from a play scene means being pushed, which also fills
        // `below` with the plain scene underneath. The base must be named because this open()
        // hides the inherited one.
        SceneStage::open(scene, !fromMainMenu);
    }
    // Fraction 0 is the band's left end and 1 its right end; values outside that range are allowed
    // and give points beyond the ends. With the left end at 54.4 and a width of 200, 0.25 gives
    // 104.4.
    float bandX(float fraction) const {
        return options->getSliderLeft() + fraction * options->getSliderWidth();
    }
    // Read from the knob at the time of the call and used directly as a touch height, which relies
    // on the layer's coordinates matching the touch coordinates.
    float soundY() const { return options->getSoundKnob()->getPositionY(); }
    float brightnessY() const { return options->getBrightnessKnob()->getPositionY(); }

    // Both pointers are borrowed, not retained, and stay null until open() has run.
    engine::Scene* scene = nullptr;
    OptionScene* options = nullptr;
};

}  // namespace

TEST(OptionScene, KnobsBarsAndPreviewStartFromTheSettings) {
    OptionStage stage;
    // Set before open(), because the knobs, bars and preview take their starting state from these
    // globals while the screen is built.
    GlobalConstant::soundValue = 25;
    CommonConstant::brightnessValue = 40;
    stage.open();
    OptionScene* options = stage.options;
    // The fractions are of a 320 x 568 design area: the band starts at 54.4, the sound knob sits
    // at 482.8 and the brightness knob at 431.68.
    EXPECT_FLOAT_EQ(options->getSliderLeft(), 0.17f * 320);
    EXPECT_FLOAT_EQ(options->getSliderWidth(), options->getSoundFrame()->getContentSize().width);
    EXPECT_FLOAT_EQ(options->getSoundKnob()->getPositionX(), stage.bandX(0.25f));
    EXPECT_FLOAT_EQ(options->getSoundKnob()->getPositionY(), 0.85f * 568);
    EXPECT_FLOAT_EQ(options->getBrightnessKnob()->getPositionX(), stage.bandX(0.4f));
    EXPECT_FLOAT_EQ(options->getBrightnessKnob()->getPositionY(), 0.76f * 568);
    EXPECT_FLOAT_EQ(options->getSoundBar()->getPercentage(), 25);
    EXPECT_FLOAT_EQ(options->getBrightnessBar()->getPercentage(), 40);
    // The preview is darkened by what brightness lacks to 100: (100 - 40) % of 255 is 153.
    EXPECT_EQ(options->getPreview()->getOpacity(), 153);
    // The tags must lead to the very nodes the getters return, since either way may be used to
    // reach them.
    EXPECT_EQ(options->getChildByTag(OptionScene::SOUND_BAR_TAG), options->getSoundBar());
    EXPECT_EQ(options->getChildByTag(OptionScene::SOUND_KNOB_TAG), options->getSoundKnob());
    EXPECT_EQ(options->getChildByTag(OptionScene::PREVIEW_TAG), options->getPreview());
}

TEST(OptionScene, DraggingAKnobSetsItsValue) {
    struct Case {
        const char* name;
        bool sound;
        std::vector<float> path;  // fractions of the band: the press, then the moves
        // In percent. Together with the knob fraction it shows the clamping: a path that ends at
        // -0.3 must give 0 and 0, one that ends at 1.4 must give 100 and 1.
        float value;
        float knob;  // fraction of the band
    };
    // 0.4 is just past the float nearest to 40 %, so that the whole percent is 40.
    const Case cases[] = {
        {"sound to the far left", true, {1.0f, 0.6f, 0.2f, 0.0f, -0.3f}, 0, 0},
        {"sound past the right end", true, {1.0f, 1.1f, 1.4f}, 100, 1},
        {"sound to the middle", true, {1.0f, 0.5f}, 50, 0.5f},
        {"brightness to 40", false, {1.0f, 0.7f, 0.40001f}, 40, 0.40001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionStage stage;
        stage.open();
        OptionScene* options = stage.options;
        const float y = c.sound ? stage.soundY() : stage.brightnessY();
        // The paths start at fraction 1 because the stage's settings are 100, which puts both
        // knobs at the right end.
        stage.driver.press({stage.bandX(c.path[0]), y});
        EXPECT_EQ(options->getGrabbedSlider(),
                  c.sound ? OptionScene::Slider::SOUND : OptionScene::Slider::BRIGHTNESS);
        for (std::size_t i = 1; i < c.path.size(); ++i)
            stage.driver.move({stage.bandX(c.path[i]), y});
        // Released where the last move ended, so the release adds no travel of its own.
        stage.driver.release({stage.bandX(c.path.back()), y});
        engine::Sprite* knob = c.sound ? options->getSoundKnob() : options->getBrightnessKnob();
        engine::ProgressTimer* bar = c.sound ? options->getSoundBar() : options->getBrightnessBar();
        // The finger may have left the band, but the knob must stop at its end, and the next check
        // holds it to its row.
        EXPECT_NEAR(knob->getPositionX(), stage.bandX(c.knob), 1e-3);
        EXPECT_FLOAT_EQ(knob->getPositionY(), y);
        EXPECT_NEAR(bar->getPercentage(), c.value, 1e-3);
        if (c.sound) {
            EXPECT_NEAR(GlobalConstant::soundValue, c.value, 1e-3);
            // Settings run from 0 to 100 and volumes from 0 to 1, hence the division. The value is
            // checked in the engine and again in the stage's audio object, so a change that stops
            // halfway shows.
            EXPECT_NEAR(engine::AudioEngine::getInstance()->getEffectsVolume(), c.value / 100,
                        1e-5);
            EXPECT_NEAR(stage.audio->effectsVolume(), c.value / 100, 1e-5);
            EXPECT_EQ(CommonConstant::brightnessValue, 100) << "the other slider stays";
        } else {
            // Brightness is a whole number, and the cast cuts 40.001 down to 40 in the same way.
            EXPECT_EQ(CommonConstant::brightnessValue, static_cast<int>(c.value));
            // A literal fits here because the table has one brightness case: 40 leaves 60 % of
            // 255, which is 153.
            EXPECT_EQ(options->getPreview()->getOpacity(), 153);
            EXPECT_FLOAT_EQ(GlobalConstant::soundValue, 100) << "the other slider stays";
        }
    }
}

TEST(OptionScene, ATouchBeginningAwayFromTheSlidersMovesNothing) {
    struct Case {
        const char* name;
        float pressFraction;  // of the band, on the sound row unless onPreview
        bool onPreview;
    };
    // The sound knob stands at fraction 1, so the press at 1.1 is just a tenth of the band beyond
    // it and still must not grab it.
    for (const Case& c :
         {Case{"on the preview board", 0.5f, true}, Case{"left of the band", -0.1f, false},
          Case{"right of the band", 1.1f, false}}) {
        SCOPED_TRACE(c.name);
        OptionStage stage;
        stage.open();
        OptionScene* options = stage.options;
        const engine::Vec2 knob = options->getSoundKnob()->getPosition();
        const engine::Vec2 press{
            stage.bandX(c.pressFraction),
            c.onPreview ? SceneStage::centreOf(options->getPreview()).y : stage.soundY()};
        stage.driver.press(press);
        EXPECT_EQ(options->getGrabbedSlider(), OptionScene::Slider::NONE);
        // The moves cross the sound row and then the brightness row inside the band. A slider is
        // chosen at the press, so passing over one later must not pick it up.
        stage.driver.move({stage.bandX(0.5f), stage.soundY()});
        stage.driver.move({stage.bandX(0.3f), stage.brightnessY()});
        stage.driver.release({stage.bandX(0.3f), stage.brightnessY()});
        EXPECT_EQ(options->getSoundKnob()->getPosition(), knob);
        EXPECT_FLOAT_EQ(GlobalConstant::soundValue, 100);
        EXPECT_EQ(CommonConstant::brightnessValue, 100);
        // Brightness 100 leaves nothing to darken, so the preview stays fully transparent.
        EXPECT_EQ(options->getPreview()->getOpacity(), 0);
    }
}

TEST(OptionScene, KnobReachIsOneAndAHalfKnobWidthsOnBothAxes) {
    OptionStage stage;
    stage.open();
    OptionScene* options = stage.options;
    engine::Sprite* knob = options->getSoundKnob();
    const engine::Vec2 at = knob->getPosition();
    // The knob's width sets the reach vertically as well as horizontally; its height plays no
    // part.
    const float reach = 1.5f * knob->getContentSize().width;
    // The corner of the area counts, so the reach is a square around the knob and not a circle.
    EXPECT_TRUE(options->isTouchForControlNode(at + engine::Vec2(-reach, reach), knob));
    // The distance loses its fraction before it is compared. With a knob 30 wide the reach is 45:
    // 45.5 becomes 45 and still counts, while 46.5 becomes 46 and does not. This is why the misses
    // below go 1.5 beyond the reach.
    EXPECT_TRUE(options->isTouchForControlNode(at + engine::Vec2(0, -reach - 0.5f), knob))
        << "truncated";
    EXPECT_FALSE(options->isTouchForControlNode(at + engine::Vec2(0, reach + 1.5f), knob));
    EXPECT_FALSE(options->isTouchForControlNode(at + engine::Vec2(-reach - 1.5f, 0), knob));
    EXPECT_FALSE(options->isTouchForControlNode(at, nullptr));
}

TEST(OptionScene, TheAutoHintToggleFlipsTheSetting) {
    for (bool start : {true, false}) {
        SCOPED_TRACE(start ? "on" : "off");
        OptionStage stage;
        // Comes after the stage, whose constructor turns the hint on, and before open(), which
        // reads it.
        CommonConstant::isAutoHint = start;
        stage.open();
        engine::MenuItemToggle* toggle = stage.options->getAutoHintToggle();
        // Index 0 is the "on" picture and 1 the "off" one, the reverse of the usual reading of a
        // bool.
        EXPECT_EQ(toggle->getSelectedIndex(), start ? 0u : 1u);
        stage.tapOn(toggle);
        EXPECT_EQ(CommonConstant::isAutoHint, !start);
        EXPECT_EQ(toggle->getSelectedIndex(), start ? 1u : 0u);
        // The second tap must bring the setting back, which shows that a tap flips the value
        // rather than setting a fixed one.
        stage.tapOn(toggle);
        EXPECT_EQ(CommonConstant::isAutoHint, start);
        EXPECT_EQ(stage.countSound("menuclick.mp3"), 2u);
        EXPECT_FLOAT_EQ(GlobalConstant::soundValue, 100) << "the toggle is no slider";
    }
}

TEST(OptionScene, DoneStoresTheSettingsThenPopsOrReplaces) {
    for (bool fromMainMenu : {false, true}) {
        SCOPED_TRACE(fromMainMenu ? "from the main menu" : "over a play scene");
        OptionStage stage;
        // None of the four values equals the one the stage starts with, so finding them in the
        // store shows that the current settings were saved.
        GlobalConstant::soundValue = 30;
        GlobalConstant::musicValue = 70;
        CommonConstant::brightnessValue = 45;
        CommonConstant::isAutoHint = false;
        stage.open(fromMainMenu);
        stage.tapOn(stage.options->getDoneButton());
        EXPECT_EQ(stage.countSound("menuclick.mp3"), 1u);
        // Gives the change of scene time to finish before the running scene is looked at.
        stage.driver.advance(0.6);
        engine::Director* director = engine::Director::getInstance();
        // From the main menu the options were run as the sole scene, so Done replaces them and the
        // depth stays 1. Otherwise they were pushed, and popping them brings back the same scene
        // object that lay below.
        if (fromMainMenu) {
            EXPECT_NE(layerOf<MainMenuScene>(director->getRunningScene()), nullptr);
            EXPECT_EQ(director->getSceneStackDepth(), 1u);
        } else {
            EXPECT_EQ(director->getRunningScene(), stage.below);
        }
        // The store is pointed at its file again so that the values come from disk, not from
        // memory. The fallbacks, -1 and true, differ from the expected values, so a missing key
        // fails the check.
        engine::UserDefault* store = stage.reloadedStore();
        EXPECT_FLOAT_EQ(store->getFloatForKey("SoundValue", -1), 30);
        EXPECT_FLOAT_EQ(store->getFloatForKey("MusicValue", -1), 70);
        EXPECT_EQ(store->getIntegerForKey("BrightnessValue", -1), 45);
        EXPECT_FALSE(store->getBoolForKey("isHintOn", true));
    }
}

TEST(OptionScene, MoreOpensTheStorePageAndHelpPushesTheHelp) {
    OptionStage stage;
    stage.open();
    stage.tapOn(stage.options->getMoreButton());
    auto opened = stage.save->host->callsTo("openURL");
    ASSERT_EQ(opened.size(), 1u);
    // The recorded argument is a variant, and std::get throws if it does not hold an optional
    // string.
    EXPECT_EQ(std::get<std::optional<std::string>>(opened[0].args.at(0)),
              AppSettings::current().getStorePageUrl());
    // Rules out the case where the comparison above holds because both addresses are empty.
    EXPECT_FALSE(AppSettings::current().getStorePageUrl().empty());

    stage.tapOn(stage.options->getHelpButton());
    stage.driver.step();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_NE(layerOf<HelpScene>(director->getRunningScene()), nullptr);
    // The three are the plain scene from open(), the options and the help.
    EXPECT_EQ(director->getSceneStackDepth(), 3u) << "pushed over the options";
    EXPECT_EQ(stage.countSound("menuclick.mp3"), 2u);
}

TEST(OptionScene, ATouchOnAButtonEndingOutsideItDoesNothing) {
    OptionStage stage;
    stage.open();
    engine::Sprite* done = stage.options->getDoneButton();
    stage.driver.press(SceneStage::centreOf(done));
    // A held button is tinted half grey; the tint shows whether the touch still counts as being on
    // it.
    EXPECT_EQ(done->getColor(), (engine::Color3B{128, 128, 128}));
    stage.driver.move({160, 300});
    EXPECT_EQ(done->getColor(), engine::Color3B::WHITE);
    // The finger returns to the button before it lifts. Leaving once has to cancel the touch for
    // good, so this release must not count as a tap.
    stage.driver.move(SceneStage::centreOf(done));
    stage.driver.release(SceneStage::centreOf(done));
    stage.driver.advance(0.6);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), stage.scene);
    EXPECT_EQ(stage.countSound("menuclick.mp3"), 0u);
    // Done writes the settings to this file, so its absence shows that nothing was stored.
    EXPECT_FALSE(std::filesystem::exists(stage.userDefaultFile()));
}

TEST(OptionLayout, EveryRowHangsUnderTheHeaderOnEveryDevice) {
    for (const displaytest::DeviceScreen& device : displaytest::DEVICE_SCREENS) {
        SCOPED_TRACE(device.name);
        // Uses the base stage because OptionStage has no constructor that takes a device.
        SceneStage stage(false, &device);
        engine::Scene* scene = OptionScene::createScene(true);
        OptionScene* options = layerOf<OptionScene>(scene);
        ASSERT_NE(options, nullptr);
        stage.open(scene, false);
        engine::Node* header = options->getChildByTag(OptionScene::HEADER_TAG);
        ASSERT_NE(header, nullptr);
        // The header and the rows are children of the same layer, so their bounding boxes can be
        // compared without conversion.
        const float headerBottom = header->getBoundingBox().getMinY();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        int rows = 0;
        for (engine::Node* child : options->getChildren()) {
            if (child->getTag() == OptionScene::HEADER_TAG) continue;  // the header, the bottom bar
            // Only sprites and progress timers are measured; children of other types, such as
            // labels, are passed over.
            if (!dynamic_cast<engine::Sprite*>(child) &&
                !dynamic_cast<engine::ProgressTimer*>(child))
                continue;
            const engine::Rect box = child->getBoundingBox();
            if (box.size.width >= visible.width) continue;  // the background
            // A picture's clear margin may touch the header, its middle may not.
            EXPECT_LE(box.getMidY(), headerBottom - box.size.height / 3) << "at " << box.getMidY();
            ++rows;
        }
        // Without a minimum count the loop could skip all the children and the test would pass
        // having measured nothing.
        EXPECT_GT(rows, 8);
        // The preview still ends above the bottom bar.
        EXPECT_GT(options->getPreview()->getBoundingBox().getMinY(),
                  options->getDoneButton()->getBoundingBox().getMaxY());
    }
}
