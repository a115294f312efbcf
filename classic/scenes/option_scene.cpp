/*
 * Builds the options screen and applies changes while the player makes them. The sliders and the
 * hint toggle write straight to the shared globals, so the effects volume and the preview follow
 * at once, and Done stores those globals. Touches arrive through ButtonPress: buttons go to
 * onButtonReleased, other touches to updateProgresses, which remembers the grabbed slider between
 * moves. Depending on _fromMainMenu, Done opens a new main menu or pops back to the scene below.
 */
#include "classic/scenes/option_scene.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "classic/scenes/classic_pictures.h"
#include "app/global_constant.h"
#include "app/screen_metrics.h"
#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"
#include "classic/board/diamond_sprite.h"
#include "classic/board/diamond_types.h"
#include "frame/ui/button_press.h"
#include "classic/scenes/help_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_sprite.h"
#include "engine/ui/menu_item_toggle.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/app_settings.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

namespace {

constexpr const char* BACKGROUND_IMAGE = "SETTING_SCREEN_BGR.png";
constexpr const char* HEADER_IMAGE = "Header.png";
constexpr const char* BOTTOM_IMAGE = "BOTTOM.png";
constexpr const char* FRAME_IMAGE = "KhungDieuChinh.png";
constexpr const char* BAR_IMAGE = "ThanhANHSANGDIEUCHINH.png";
constexpr const char* KNOB_IMAGE = "NutKeo.png";
constexpr const char* HINT_ON_IMAGE = "AutoHINT_SELECT.png";
constexpr const char* HINT_OFF_IMAGE = "AutoHINT_NONESELECT.png";
constexpr const char* PREVIEW_IMAGE = "NenCARO.png";
constexpr const char* MORE_IMAGE = "MORONG_btn.png";
constexpr const char* DONE_IMAGE = "DONE_BTN.png";
constexpr const char* HELP_IMAGE = "HELP_btn.png";

// Fractions of the visible width and height.
constexpr float LABEL_LEFT = 0.14f;
// Where the track starts for both sliders, used for placing the knobs and for turning a touch back
// into a percentage.
constexpr float SLIDER_LEFT = 0.17f;
constexpr float SOUND_LABEL_Y = 0.89f;
constexpr float SOUND_SLIDER_Y = 0.85f;
constexpr float BRIGHTNESS_LABEL_Y = 0.8f;
constexpr float BRIGHTNESS_SLIDER_Y = 0.76f;
constexpr float AUTO_HINT_Y = 0.71f;
constexpr float PREVIEW_TOP = 0.65f;
// Distance from the end of the label to the toggle's position.
constexpr float TOGGLE_GAP = 1.25f;  // widths of the "on" picture
// How far from the knob's centre a touch still grabs it.
constexpr float KNOB_REACH = 1.5f;   // knob widths
// Bottom buttons: x as a fraction of the width, y of the bottom bar's height.
constexpr float MORE_X = 0.224f, MORE_Y = 0.48f;
constexpr float DONE_X = 0.498f, DONE_Y = 0.56f;
constexpr float HELP_X = 0.7735f, HELP_Y = 0.48f;

constexpr int FRAME_Z = 0;
constexpr int LABEL_Z = 1;
constexpr int BAR_Z = 3;
constexpr int KNOB_Z = 4;
constexpr int BUTTON_Z = 1;

// 255 at 0 %, 0 at 100 %.
std::uint8_t previewOpacity(int percent) {
    // The cast drops the fraction: 10 % gives 255 - 25.5 = 229.5, so 229. The clamp keeps a
    // percentage outside 0 to 100 from wrapping round in the 8-bit result.
    return static_cast<std::uint8_t>(255 - std::clamp(percent / 100.0f * 255, 0.0f, 255.0f));
}

engine::Sprite* localizedSprite(const char* key, const char* defaultFile) {
    return engine::Sprite::create(LocalizedString::localizedString(key, defaultFile));
}

}  // namespace

engine::Scene* OptionScene::createScene(bool fromMainMenu) {
    return sceneOf(engine::createAutoreleased<OptionScene>(fromMainMenu));
}

// Defined here, where button_press.h is included, because destroying the owned ButtonPress needs
// its complete type.
OptionScene::~OptionScene() = default;

// Any missing picture makes init fail, unlike in the main menu, because later code uses the bars,
// knobs and preview without testing them.
bool OptionScene::init(bool fromMainMenu) {
    if (!CXGameBaseLayer::init()) return false;
    _fromMainMenu = fromMainMenu;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height, banner = GlobalConstant::bannerHeight;

    engine::Sprite* background = engine::Sprite::create(BACKGROUND_IMAGE);
    engine::Sprite* header = engine::Sprite::create(HEADER_IMAGE);
    engine::Sprite* bottom = engine::Sprite::create(BOTTOM_IMAGE);
    if (!background || !header || !bottom) return false;
    background->setPosition(w / 2, h / 2);
    addChild(background);
    // The header hangs directly below the banner, which takes up the top `banner` units of the
    // screen.
    header->setPosition(w / 2, h - header->getBoundingBox().size.height / 2 - banner);
    addChild(header, 0, HEADER_TAG);
    bottom->setPosition(w / 2, bottom->getBoundingBox().size.height / 2);
    addChild(bottom, 0, HEADER_TAG);

    // The rows hang from the top by fractions of the height; on short screens that puts the
    // first one on the header, so all of them move down under it.
    float top = banner;
    if (h < MAX_DESIGN_HEIGHT) {
        // This copy of the first label is made to measure its height; buildSliders creates the one
        // that is shown.
        if (engine::Sprite* first =
                localizedSprite("IMG_SOUND_EFFECT_TEXT", "SoundEffect_TEXT.png")) {
            constexpr float GAP = 2;
            float firstTop = SOUND_LABEL_Y * h - banner + first->getBoundingBox().size.height / 2;
            // Moves the rows down by the overlap plus the gap. With h = 480, no banner, a label 20
            // high and a header bottom at 430, the label's top is 427.2 + 10 = 437.2 and the shift
            // is 9.2. The max keeps rows that already fit from moving up.
            top += std::max(0.0f, firstTop - header->getBoundingBox().getMinY() + GAP);
        }
    }
    // All three take the same `top`, so the rows keep their distances whatever the shift.
    if (!buildSliders(w, h, top) || !buildAutoHint(w, h, top) || !buildPreview(w, h, top))
        return false;

    _moreButton = engine::Sprite::create(MORE_IMAGE);
    _doneButton = engine::Sprite::create(DONE_IMAGE);
    _helpButton = engine::Sprite::create(HELP_IMAGE);
    if (!_moreButton || !_doneButton || !_helpButton) return false;
    const float bottomHeight = bottom->getBoundingBox().size.height;
    _moreButton->setPosition(MORE_X * w, MORE_Y * bottomHeight);
    _doneButton->setPosition(DONE_X * w, DONE_Y * bottomHeight);
    _helpButton->setPosition(HELP_X * w, HELP_Y * bottomHeight);
    addChild(_moreButton, BUTTON_Z);
    addChild(_doneButton, BUTTON_Z);
    addChild(_helpButton, BUTTON_Z);

    _press = std::make_unique<ButtonPress>(
        this, this, [this](engine::Node* button) { onButtonReleased(button); });
    _press->setButtons({_moreButton, _doneButton, _helpButton});
    // The first callback handles the start of a touch that is not on a button, the second its
    // moves. Starting clears the grab, so a slider is chosen afresh for each touch; moves act just
    // when the start grabbed one. A finger that slides onto a slider from elsewhere therefore
    // changes nothing.
    _press->setFreeTouch(
        [this](engine::Vec2 point) {
            _grabbed = Slider::NONE;
            updateProgresses(point);
        },
        [this](engine::Vec2 point) {
            if (_grabbed != Slider::NONE) updateProgresses(point);
        });
    return true;
}

bool OptionScene::buildSliders(float w, float h, float top) {
    // The last pointers name the members that receive the row's nodes, so one loop can build both
    // sliders.
    struct Row {
        const char* labelKey;
        const char* labelFile;
        float labelY, sliderY, percent;
        engine::Sprite** frame;
        engine::ProgressTimer** bar;
        engine::Sprite** knob;
        bool tagged;
    };
    const Row rows[] = {
        {"IMG_SOUND_EFFECT_TEXT", "SoundEffect_TEXT.png", SOUND_LABEL_Y, SOUND_SLIDER_Y,
         GlobalConstant::soundValue, &_soundFrame, &_soundBar, &_soundKnob, true},
        {"IMG_BACKGROUND_BRIGHTNESS_TEXT", "BackgroundBrightness_TEXT.png", BRIGHTNESS_LABEL_Y,
         BRIGHTNESS_SLIDER_Y, static_cast<float>(CommonConstant::brightnessValue),
         &_brightnessFrame, &_brightnessBar, &_brightnessKnob, false},
    };
    for (const Row& row : rows) {
        engine::Sprite* label = localizedSprite(row.labelKey, row.labelFile);
        engine::Sprite* frame = engine::Sprite::create(FRAME_IMAGE);
        engine::ProgressTimer* bar =
            engine::ProgressTimer::create(engine::Sprite::create(BAR_IMAGE));
        engine::Sprite* knob = engine::Sprite::create(KNOB_IMAGE);
        // Checked before anything of the row is added to the layer or written to the members.
        if (!label || !frame || !bar || !knob) return false;
        const float y = row.sliderY * h - top;

        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(LABEL_LEFT * w, row.labelY * h - top);
        frame->setPosition(w / 2, y);
        bar->setType(engine::ProgressTimer::Type::BAR);
        // A midpoint at the left and a change rate along x alone make the bar fill from left to
        // right at full height.
        bar->setMidpoint(engine::Vec2(0, 0));
        bar->setBarChangeRate(engine::Vec2(1, 0));
        bar->setPercentage(row.percent);
        bar->setPosition(frame->getPosition());
        // The inverse of moveSlider: at w = 400, a frame 260 wide and 50 %, the knob goes to 68 +
        // 130 = 198.
        knob->setPosition(SLIDER_LEFT * w + row.percent / 100 * frame->getContentSize().width, y);
        if (row.tagged) {
            addChild(label, LABEL_Z, SOUND_LABEL_TAG);
            addChild(frame, FRAME_Z);
            addChild(bar, BAR_Z, SOUND_BAR_TAG);
            addChild(knob, KNOB_Z, SOUND_KNOB_TAG);
        } else {
            addChild(label, LABEL_Z);
            addChild(frame, FRAME_Z);
            addChild(bar, BAR_Z);
            addChild(knob, KNOB_Z);
        }
        *row.frame = frame;
        *row.bar = bar;
        *row.knob = knob;
    }
    // One pair of numbers serves both sliders, as they share the left edge and the frame picture.
    // updateProgresses and moveSlider depend on them, and moveSlider divides by the width.
    _sliderLeft = SLIDER_LEFT * w;
    _sliderWidth = _soundFrame->getContentSize().width;
    return true;
}

bool OptionScene::buildAutoHint(float w, float h, float top) {
    engine::Sprite* label = localizedSprite("IMG_AUTO_HINT_TEXT", "AutoHINT_TEXT.png");
    engine::MenuItemSprite* on = GameUtils::createMenuItemSpriteWithEffect(HINT_ON_IMAGE);
    engine::MenuItemSprite* off = GameUtils::createMenuItemSpriteWithEffect(HINT_OFF_IMAGE);
    if (!label || !on || !off) return false;
    const float y = AUTO_HINT_Y * h - top;
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(LABEL_LEFT * w, y);
    addChild(label, LABEL_Z);

    // The order {on, off} gives the indexes their meaning: 0 shows hints on, 1 shows them off.
    _autoHintToggle = engine::MenuItemToggle::createWithCallback(
        [this](engine::Ref*) { buttonAutoHintClicked(); }, {on, off});
    _autoHintToggle->setSelectedIndex(CommonConstant::isAutoHint ? 0 : 1);
    _autoHintToggle->setPosition(LABEL_LEFT * w + label->getBoundingBox().size.width +
                                     TOGGLE_GAP * on->getBoundingBox().size.width,
                                 y);
    engine::Menu* menu = engine::Menu::create({_autoHintToggle});
    // With the menu at the origin, the toggle's position can be given in the layer's coordinates
    // like the label's.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, LABEL_Z);
    return true;
}

// Shows a sample of the board at the chosen brightness: the background picture fades as the
// brightness rises, with random gems on top.
bool OptionScene::buildPreview(float w, float h, float top) {
    const float scale = GlobalConstant::MAX_CONTENT_SCALE;
    _preview = engine::Sprite::create(PREVIEW_IMAGE);
    if (!_preview) return false;
    _preview->setScale(scale);
    // Anchored at the middle of its top edge, so PREVIEW_TOP fixes the top and the picture extends
    // downwards.
    _preview->setAnchorPoint(engine::Vec2(0.5f, 1));
    _preview->setPosition(w / 2, PREVIEW_TOP * h - top);
    _preview->setOpacity(previewOpacity(CommonConstant::brightnessValue));
    addChild(_preview, LABEL_Z, PREVIEW_TAG);

    // Read after scale, anchor and position are set, since the box depends on all of them. Its
    // origin is the picture's lower left corner in the layer.
    const engine::Vec2 corner = _preview->getBoundingBox().origin;
    for (int row = 0; row < PREVIEW_ROWS; ++row) {
        for (int column = 0; column < PREVIEW_COLUMNS; ++column) {
            DiamondSprite* gem = DiamondSprite::create(
                GameUtils::getRandomNumber(DIAMOND_COLOR_1, DIAMOND_COLOR_7 + 1));
            if (!gem) return false;
            gem->setScale(scale);
            // The gems are children of the layer, not of the preview, so the cell position has to
            // be scaled and shifted here. It also keeps them apart from the preview's own opacity.
            gem->setPosition(corner + DiamondBatch::caculateDiamondPosition(row, column) * scale);
            addChild(gem, LABEL_Z);
        }
    }
    return true;
}

void OptionScene::onButtonReleased(engine::Node* button) {
    if (button == _moreButton)
        buttonMoreClicked();
    else if (button == _doneButton)
        buttonDoneClicked();
    else if (button == _helpButton)
        buttonHelpClicked();
}

// Flips the flag alone; the toggle changes its picture itself. The two agree because buildAutoHint
// sets the starting index from this same flag. Storing waits for Done.
void OptionScene::buttonAutoHintClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    CommonConstant::isAutoHint = !CommonConstant::isAutoHint;
}

void OptionScene::buttonMoreClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    NativeHelper::openURL(AppSettings::current().getStorePageUrl().c_str());
}

// The globals already hold the new values, so this just writes them out, with the flush before the
// screen changes. The music value goes along although no slider here alters it.
void OptionScene::buttonDoneClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFloatForKey(KEY_SOUND_VALUE, GlobalConstant::soundValue);
    store->setFloatForKey(KEY_MUSIC_VALUE, GlobalConstant::musicValue);
    store->setIntegerForKey(KEY_BRIGHTNESS_VALUE, CommonConstant::brightnessValue);
    store->setBoolForKey(CommonConstant::STR_HINT_ON, CommonConstant::isAutoHint);
    store->flush();
    engine::Director* director = engine::Director::getInstance();
    // Not opened from the main menu: the scene underneath is still on the stack, and popping
    // returns to it as it was.
    if (!_fromMainMenu) {
        director->popScene();
        return;
    }
    engine::Scene* menu = MainMenuScene::createScene();
    // Without a menu to go to, the options stay open; the settings are stored by then.
    if (!menu) {
        engine::log("OptionScene::buttonDoneClicked no main menu");
        return;
    }
    director->replaceScene(menu, SCENE_FADE_SECONDS);
}

void OptionScene::buttonHelpClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    engine::Scene* help = HelpScene::createScene();
    if (!help) {
        engine::log("OptionScene::buttonHelpClicked no help screen");
        return;
    }
    // Pushed, not replaced: this screen waits underneath and comes back when the help's close
    // button pops it.
    engine::Director::getInstance()->pushScene(help);
}

// Serves the start of a touch and its moves. The first call finds no grab and picks a slider by
// its bar or knob; later calls keep to that slider even if the finger drifts over the other one.
void OptionScene::updateProgresses(engine::Vec2 point) {
    // A point left or right of the track is ignored, so nothing is grabbed there and a grabbed
    // slider keeps its last value.
    if (point.x < _sliderLeft || point.x > _sliderLeft + _sliderWidth) return;
    if (_grabbed == Slider::NONE) {
        // No music slider on this screen.
        if (_soundBar->getBoundingBox().containsPoint(point) ||
            isTouchForControlNode(point, _soundKnob))
            _grabbed = Slider::SOUND;
        else if (_brightnessBar->getBoundingBox().containsPoint(point) ||
                 isTouchForControlNode(point, _brightnessKnob))
            _grabbed = Slider::BRIGHTNESS;
        else
            return;
    }
    if (_grabbed == Slider::SOUND) {
        const float value = moveSlider(_soundBar, _soundKnob, point.x);
        GlobalConstant::soundValue = value;
        // Applied during the drag, so the next effect already plays at the new volume: 40 % is
        // passed as 0.4.
        engine::AudioEngine::getInstance()->setEffectsVolume(value / 100);
    } else if (_grabbed == Slider::BRIGHTNESS) {
        // The bar and knob follow the exact value while the setting keeps whole percent: 57.9 is
        // stored as 57.
        const float value = moveSlider(_brightnessBar, _brightnessKnob, point.x);
        // The preview from the stored whole percent: what the play board will show.
        CommonConstant::brightnessValue = static_cast<int>(value);
        _preview->setOpacity(previewOpacity(CommonConstant::brightnessValue));
    }
}

// Turns x into a percentage of the track and moves knob and bar to match. With the track from 68
// and 260 wide, x = 198 gives 130 / 260 * 100 = 50. The clamps keep value and knob within the
// ends.
float OptionScene::moveSlider(engine::ProgressTimer* bar, engine::Sprite* knob, float x) {
    const float value = std::clamp((x - _sliderLeft) / _sliderWidth * 100, 0.0f, 100.0f);
    knob->setPositionX(std::clamp(x, _sliderLeft, _sliderLeft + _sliderWidth));
    bar->setPercentage(value);
    return value;
}

// Tests a square around the knob's centre, not a circle. A knob 30 wide has a reach of 45 in each
// direction; distances lose their fraction first, so 45.9 still counts as a hit.
bool OptionScene::isTouchForControlNode(engine::Vec2 point, engine::Node* knob) const {
    if (!knob) return false;
    const float reach = KNOB_REACH * knob->getContentSize().width;
    const engine::Vec2 knobPosition = knob->getPosition();
    return std::abs(static_cast<int>(point.x - knobPosition.x)) <= reach &&
           std::abs(static_cast<int>(point.y - knobPosition.y)) <= reach;
}

}  // namespace Corundex
