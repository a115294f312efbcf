/*
 * Builds a modal box on a dimmed layer, slides its panel in, and slides it out again when a button
 * is released or closePopUpMessage is called. Both ways out meet in leave, which runs once and
 * ends by removing the box. The sliding and leaving flags, together with the press handler's
 * active state, decide when touches count. The chosen action runs on the box's parent and not on
 * the box, so it can go on after the box is gone.
 */
#include "saga/progress/bz_message_box_layer.h"

#include "app/global_constant.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/button_press.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/progress/bz_menu_label.h"

namespace Buzzaria {

namespace {
constexpr unsigned char DIMMER_OPACITY = 150;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float TITLE_SIZE = 24;
constexpr float MESSAGE_SIZE = 18;
constexpr float BUTTON_TEXT_SIZE = 32;
constexpr float TITLE_MARGIN = 20;
constexpr float BUTTON_Y = 0.18f;
constexpr float TEXT_CENTER_LOCALIZATION_ADJUST = 0.5f;
constexpr const char* OPEN_SOUND = "sfx_popup_open.mp3";
}  // namespace

BZMessageBoxLayer* BZMessageBoxLayer::create(const char* title, const char* message,
                                             engine::Node* parent,
                                             engine::FiniteTimeAction* yesAction,
                                             const char* yesText,
                                             engine::FiniteTimeAction* noAction,
                                             const char* noText) {
    return engine::createAutoreleased<BZMessageBoxLayer>(title, message, parent, yesAction, yesText,
                                                         noAction, noText);
}

BZMessageBoxLayer::~BZMessageBoxLayer() {
    if (_yesAction) _yesAction->release();
    if (_noAction) _noAction->release();
}

bool BZMessageBoxLayer::init(const char* title, const char* message, engine::Node* parent,
                             engine::FiniteTimeAction* yesAction, const char* yesText,
                             engine::FiniteTimeAction* noAction, const char* noText) {
    if (!engine::Layer::init()) return false;
    _parent = parent;
    // Both actions are held until the destructor, because one of them may run only after the slide
    // out, long after the caller's own reference may have ended. They are taken before the first
    // early return, so a failed init is balanced by the same destructor.
    engine::assignRetained(_yesAction, yesAction);
    engine::assignRetained(_noAction, noAction);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float m = CommonConstant::MESSAGE_SCALE_RATIO;
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;

    if (!GraySprite::addScreenDimmer(this, DIMMER_OPACITY)) return false;

    _panel = engine::Sprite::create(PANEL_IMAGE);
    if (!_panel) return false;
    // A portrait screen uses the common content scale; a landscape or square one uses height /
    // width, so a 1000 x 500 view gives 0.5.
    _panel->setScale(visible.height > visible.width ? GlobalConstant::ABSOLUTE_CONTENT_SCALE
                                                    : visible.height / visible.width);
    addChild(_panel);
    const float w = _panel->getContentSize().width, h = _panel->getContentSize().height;

    _title = createMenuLabel(title ? title : "", TITLE_SIZE * m);
    // Puts the title's top edge TITLE_MARGIN * m below the panel's top. With h = 400, a title 40
    // high and m = 1, its centre is at 400 - 20 - 20 = 360 and its top at 380.
    _title->setPosition(0.5f * w, h - 0.5f * _title->getContentSize().height - TITLE_MARGIN * m);
    _panel->addChild(_title);

    // The text box is 0.45h high and centred at 0.55h, so it covers 0.325h to 0.775h and ends
    // above the buttons' centre line at 0.18h. Text starts at its top, so short messages stay near
    // the title.
    _message =
        createMenuLabel(message ? message : "", MESSAGE_SIZE * m, engine::Size(0.8f * w, 0.45f * h),
                        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    _message->setPosition(0.5f * w, 0.55f * h);
    _panel->addChild(_message);

    // The label inside a button is sized with the menu ratio and then scaled by this, which leaves
    // it in the same ratio as the title and message. With m = 2 and menu = 4 the text is 32 * 4 =
    // 128 in the button and shows at 128 * 0.5 = 64, which is 32 * m.
    const float buttonScale = m / menu;
    _yesButton = createSagaButton(YES_IMAGE, buttonScale);
    if (!_yesButton) return false;
    const std::string yes =
        yesText ? std::string(yesText) : LocalizedString::localizedString("STR_OK", "OK");
    addButtonLabel(_yesButton, yes, BUTTON_TEXT_SIZE * menu, TEXT_CENTER_LOCALIZATION_ADJUST);
    _panel->addChild(_yesButton);
    if (yes == RESUME_TEXT) _yesButton->playRepeatAnimation();
    // The action decides whether there is a no button: a no text without a no action shows
    // nothing.
    if (_noAction) {
        _noButton = createSagaButton(NO_IMAGE, buttonScale);
        if (!_noButton) return false;
        addButtonLabel(
            _noButton,
            noText ? std::string(noText) : LocalizedString::localizedString("STR_CANCEL", "CANCEL"),
            BUTTON_TEXT_SIZE * menu, TEXT_CENTER_LOCALIZATION_ADJUST);
        _panel->addChild(_noButton);
        _yesButton->setPosition(0.75f * w, BUTTON_Y * h);
        _noButton->setPosition(0.25f * w, BUTTON_Y * h);
    } else {
        _yesButton->setPosition(0.5f * w, BUTTON_Y * h);
    }

    _press = std::make_unique<ButtonPress>(
        this, _panel, [this](engine::Node* button) { onReleased(button); },
        ButtonPress::Look::Scale);
    _press->addButton(_yesButton);
    if (_noButton) _press->addButton(_noButton);

    // Springs in from one panel width left of the origin.
    const engine::Vec2 centre = origin + engine::Vec2(visible.width / 2, visible.height / 2);
    // The bounding box includes the panel's scale, so the start lies off screen whatever scale was
    // chosen above.
    _panel->setPosition(-_panel->getBoundingBox().size.width, centre.y);
    _sliding = true;
    _press->setButtonsActive(false);
    _panel->runAction(engine::Sequence::create(
        {engine::EaseElasticOut::create(engine::MoveTo::create(ENTRANCE_SECONDS, centre),
                                        ELASTIC_PERIOD),
         engine::CallFunc::create([this] {
             // Buttons wake only when the entrance has ended, and not if the box has begun to
             // leave meanwhile.
             _sliding = false;
             if (!_leaving) _press->setButtonsActive(true);
         })}));
    GameUtils::playSoundEffect(std::string(OPEN_SOUND));
    return true;
}

engine::Node* BZMessageBoxLayer::getPressedButton() const {
    return _press->getPressed();
}

void BZMessageBoxLayer::onReleased(engine::Node* button) {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    // Without a no button the yes button is the only one registered, so the no branch needs a
    // second button to be reached.
    leave(EXIT_SECONDS, button == _yesButton ? _yesAction : _noAction);
}

void BZMessageBoxLayer::closePopUpMessage() {
    leave(CLOSE_SECONDS, nullptr);
}

void BZMessageBoxLayer::leave(float seconds, engine::FiniteTimeAction* action) {
    // The first call wins. A second release or a closePopUpMessage during the slide out changes
    // nothing, so an action already chosen still runs, and runs once.
    if (_leaving) return;
    _leaving = true;
    _sliding = true;
    _press->setButtonsActive(false);
    // Drops an entrance still in progress; otherwise two moves would pull the panel at once.
    _panel->stopAllActions();
    const engine::Vec2 away(-_panel->getBoundingBox().size.width, _panel->getPositionY());
    _panel->runAction(engine::Sequence::create(
        {engine::EaseElasticIn::create(engine::MoveTo::create(seconds, away), ELASTIC_PERIOD),
         engine::CallFunc::create([this, action] {
             // The parent is read here, before the removal clears it. The action must start before
             // the removal too, since destroying the box releases its hold on the action.
             engine::Node* runner = getParent();
             if (action && runner) runner->runAction(action);
             removeFromParentAndCleanup(true);
         })}));
}

}  // namespace Buzzaria
