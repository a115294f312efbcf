/*
 * Shows an option button that opens and closes a dimmed panel with up to two further buttons. One
 * ButtonPress watches all of them and reports a release to onReleased, which toggles the panel or
 * runs the screen's callback. The open state lives in _showing, and setShowHideOptionLayer keeps
 * the panel's visibility and the touch swallowing in step with it.
 */
#include "saga/social/option_layer.h"

#include <vector>

#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/button_press.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/progress/bz_menu_label.h"

namespace Buzzaria {

namespace {
constexpr unsigned char SHADE_OPACITY = 150;
constexpr float OPTION_MARGIN = 10;
constexpr const char* RESUME_FRAME = "btn_green_long.png";
constexpr const char* QUIT_FRAME = "btn_red_long.png";
}  // namespace

OptionLayer* OptionLayer::create(bool withQuitLevel, bool withBackToGame) {
    return engine::createAutoreleased<OptionLayer>(withQuitLevel, withBackToGame);
}

// Defined here because the header only declares ButtonPress, and unique_ptr needs the full type to
// delete it.
OptionLayer::~OptionLayer() = default;

bool OptionLayer::init(bool withQuitLevel, bool withBackToGame) {
    if (!BZGameBaseLayer::init()) return false;
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    _optionButton = createSagaButton(OPTION_FRAME, 1);
    if (!_optionButton) return false;
    addChild(_optionButton);

    _panel = engine::Node::create();
    // The dimmer and both panel buttons are children of the panel, so one setVisible call shows or
    // hides them together.
    addChild(_panel);
    GraySprite::addScreenDimmer(_panel, SHADE_OPACITY);
    std::vector<engine::Node*> buttons = {_optionButton};
    if (withBackToGame) {
        _resumeButton = createSagaButton(RESUME_FRAME, menu);
        if (!_resumeButton) return false;
        addButtonLabel(_resumeButton, LocalizedString::localizedString("STR_RESUME", "RESUME"),
                       24 * menu);
        _panel->addChild(_resumeButton);
        buttons.push_back(_resumeButton);
    }
    if (withQuitLevel) {
        _quitButton = createSagaButton(QUIT_FRAME, menu);
        if (!_quitButton) return false;
        addButtonLabel(_quitButton,
                       LocalizedString::localizedString("STR_QUIT_LEVEL", "QUIT LEVEL"), 24 * menu);
        _panel->addChild(_quitButton);
        buttons.push_back(_quitButton);
    }
    // The callback captures this; _press is owned by the layer and is destroyed with it.
    _press = std::make_unique<ButtonPress>(
        this, this, [this](engine::Node* button) { onReleased(button); }, ButtonPress::Look::Scale);
    _press->setButtons(buttons);
    // Runs after _press exists, since otherwise the listener's swallow flag would not be set for
    // the closed state.
    setShowHideOptionLayer(false);
    updateGuiLayout();
    return true;
}

void OptionLayer::updateGuiLayout() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size option = _optionButton->getContentSize();
    _optionButton->setPosition(origin.x + OPTION_MARGIN + option.width / 2,
                               origin.y + option.height / 2);
    // The first button present takes 0.55 of the height, so a lone quit button sits where resume
    // would be. For a button 50 high the next centre is 1.4 x 50 = 70 lower.
    float y = origin.y + 0.55f * visible.height;
    for (AnimationSprite* button : {_resumeButton, _quitButton}) {
        if (!button) continue;
        // Limited before its bounding box is read, so that the gap follows the final size.
        limitButtonWidth(button, 0.6f * visible.width);
        button->setPosition(origin.x + visible.width / 2, y);
        y -= 1.4f * button->getBoundingBox().size.height;
    }
}

void OptionLayer::setShowHideOptionLayer(bool show) {
    _showing = show;
    _panel->setVisible(show);
    // Closed, only the option button is its own: other touches go on to the screen below.
    if (_press) _press->getListener()->setSwallowTouches(show);
}

void OptionLayer::onReleased(engine::Node* button) {
    GameUtils::playSoundEffect("bzclick.mp3");
    if (button == _optionButton) {
        setShowHideOptionLayer(!_showing);
        return;
    }
    // The panel's buttons stay registered with the press handler while the panel is closed, so
    // their releases are ignored here.
    if (!_showing) return;
    if (button == _resumeButton && _resume) _resume();
    if (button == _quitButton && _quit) _quit();
}

}  // namespace Buzzaria
