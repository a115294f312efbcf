/*
 * Shows a message over a dimmed screen with either Yes and No or a single OK button. The box
 * slides in from the left; a tap goes through ButtonPress to leave, which slides it out again and
 * then calls the handler of the chosen button. That handler runs the caller's action on the parent
 * node and removes the box. The actions are retained from init until the destructor, since the
 * answer may come many frames later.
 */
#include "classic/scenes/cx_message_box_layer.h"

#include "frame/ui/button_press.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/text_colours.h"

namespace Corundex {

namespace {

constexpr unsigned char DIMMER_OPACITY = 200;
constexpr float ARRIVE_SECONDS = 0.5f;
constexpr float LEAVE_SECONDS = 1.0f;
constexpr float ELASTIC_PERIOD = 0.3f;
// Share of the dialog the text may fill: in a dialog 600 wide, lines wrap at 540.
constexpr float TEXT_BOX_RATIO = 0.9f;
constexpr float BUTTON_GAP = 10;
constexpr float SYSTEM_FONT_SIZE = 24;

constexpr const char* DIALOG_IMAGE = "DIALOG_MSG_BG.png";
constexpr const char* SINGLE_BUTTON_IMAGE = "Button_BE.png";
constexpr const char* MESSAGE_FONT = "message_font.fnt";
constexpr const char* MESSAGE_SYSTEM_FONT = "Arial";

engine::Sprite* localizedSprite(const char* key, const char* defaultFile) {
    return engine::Sprite::create(LocalizedString::localizedString(key, defaultFile));
}

}  // namespace

// The title, both button texts and the flag are accepted but ignored; the captions are part of the
// button pictures.
CXMessageBoxLayer* CXMessageBoxLayer::create(const char* /*title*/, const char* text,
                                             engine::Node* parent,
                                             engine::FiniteTimeAction* yesAction,
                                             const char* /*yesText*/,
                                             engine::FiniteTimeAction* noAction,
                                             const char* /*noText*/, bool /*flag*/) {
    return engine::createAutoreleased<CXMessageBoxLayer>(text, parent, yesAction, noAction);
}

CXMessageBoxLayer::~CXMessageBoxLayer() {
    // Balances the retain made in init; either action may be null.
    if (_yesAction) _yesAction->release();
    if (_noAction) _noAction->release();
}

bool CXMessageBoxLayer::init(const char* text, engine::Node* parent,
                             engine::FiniteTimeAction* yesAction,
                             engine::FiniteTimeAction* noAction) {
    if (!engine::Layer::init()) return false;
    _parent = parent;
    // Actions are created autoreleased, so without a retain they would be gone before the player
    // taps a button.
    engine::assignRetained(_yesAction, yesAction);
    engine::assignRetained(_noAction, noAction);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 centre = origin + engine::Vec2(visible.width / 2, visible.height / 2);

    GraySprite* dimmer = GraySprite::create(visible.width, visible.height, DIMMER_OPACITY);
    if (!dimmer) return false;
    dimmer->setAnchorPoint(engine::Vec2::ZERO);
    dimmer->setPosition(engine::Vec2::ZERO);
    // The negative order draws the dimmer behind the dialog.
    addChild(dimmer, -1);

    _dialog = engine::Sprite::create(DIALOG_IMAGE);
    if (!_dialog) return false;
    _dialog->setPosition(centre);
    addChild(_dialog);
    const engine::Size dialog = _dialog->getContentSize();

    const std::string message = text ? text : "";
    engine::Label* label =
        LocalizedString::isEnglishLanguage()
            ? engine::Label::createWithBMFont(MESSAGE_FONT, message, engine::TextHAlignment::CENTER,
                                              TEXT_BOX_RATIO * dialog.width)
            : engine::Label::createWithSystemFont(
                  message, MESSAGE_SYSTEM_FONT, SYSTEM_FONT_SIZE,
                  engine::Size(TEXT_BOX_RATIO * dialog.width, TEXT_BOX_RATIO * dialog.height),
                  engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    // The bitmap font is dark brown already; the system font takes the same colour.
    if (!LocalizedString::isEnglishLanguage()) label->setTextColor(PANEL_TEXT_COLOUR);
    label->setPosition(dialog.width / 2, dialog.height / 2);
    _dialog->addChild(label);

    // The presence of a no action decides the layout, so a caller who wants two buttons must pass
    // one, even if it does nothing.
    if (_noAction) {
        engine::Sprite* yes = localizedSprite("IMG_YES_BTN", "Yes_btn.png");
        engine::Sprite* no = localizedSprite("IMG_NO_BTN", "No_btn.png");
        if (!yes || !no) return false;
        const float noWidth = no->getContentSize().width;
        // Yes stands to the right of the middle and No to the left, both offset by half the width
        // of No plus the gap. With a dialog 600 wide and a No button 200 wide, the centres are at
        // 410 and 190, which leaves 20 between buttons of equal width. Height 0 puts them across
        // the dialog's lower edge.
        yes->setPosition(dialog.width / 2 + noWidth / 2 + BUTTON_GAP, 0);
        no->setPosition(dialog.width / 2 - noWidth / 2 - BUTTON_GAP, 0);
        _dialog->addChild(yes);
        _dialog->addChild(no);
        _yesButton = yes;
        _noButton = no;
    } else {
        engine::Sprite* ok = engine::Sprite::create(SINGLE_BUTTON_IMAGE);
        engine::Sprite* okText = localizedSprite("IMG_OK_TEXT", "Ok_TEXT.png");
        if (!ok || !okText) return false;
        const engine::Size okSize = ok->getContentSize();
        okText->setPosition(okSize.width / 2, okSize.height / 2);
        ok->addChild(okText);
        ok->setPosition(dialog.width / 2, 0);
        _dialog->addChild(ok);
        // OK takes the place of Yes, so a tap on it runs the yes action; _noButton stays null.
        _yesButton = ok;
    }

    _press = std::make_unique<ButtonPress>(this, _dialog,
                                           [this](engine::Node* button) { leave(button); });
    _press->addButton(_yesButton);
    if (_noButton) _press->addButton(_noButton);

    // Moves the dialog out of view before the slide: at a width of 600 its centre goes to -600 and
    // its right edge to -300. The height set with the centre above is kept, so the movement is
    // purely horizontal.
    _dialog->setPosition(-_dialog->getBoundingBox().size.width, _dialog->getPositionY());
    engine::Action* arrive = engine::EaseElasticOut::create(
        engine::MoveTo::create(ARRIVE_SECONDS, centre), ELASTIC_PERIOD);
    // The tag lets leave stop the arrival when a button is tapped before the box has settled.
    arrive->setTag(ARRIVE_ACTION_TAG);
    _dialog->runAction(arrive);
    return true;
}

void CXMessageBoxLayer::leave(engine::Node* button) {
    // Only the first tap counts; a second would start another slide and run the answer twice.
    if (_leaving) return;
    _leaving = true;
    // Still swallowing every touch, but no button presses any more.
    _press->setButtons({});
    const bool yes = button == _yesButton;
    // Both movements set the dialog's position, so an arrival still running would pull against the
    // slide out.
    _dialog->stopActionByTag(ARRIVE_ACTION_TAG);
    // The answer is handled after the movement, a full second after the tap. The choice is
    // captured as a flag beforehand, so the callback does not depend on the button node.
    engine::Action* slideOut = engine::Sequence::create(
        {engine::EaseElasticIn::create(
             engine::MoveTo::create(LEAVE_SECONDS, engine::Vec2(-_dialog->getContentSize().width,
                                                                _dialog->getPositionY())),
             ELASTIC_PERIOD),
         engine::CallFunc::create([this, yes] { yes ? buttonYesClicked() : buttonNoClicked(); })});
    slideOut->setTag(LEAVE_ACTION_TAG);
    _dialog->runAction(slideOut);
}

void CXMessageBoxLayer::buttonYesClicked() {
    // The parent runs the action because the box is removed on the next line, and the cleanup
    // would stop an action running on the box itself. Without an action or a parent the box just
    // closes.
    if (_yesAction && _parent) _parent->runAction(_yesAction);
    removeFromParentAndCleanup(true);
}

void CXMessageBoxLayer::buttonNoClicked() {
    if (_noAction && _parent) _parent->runAction(_noAction);
    removeFromParentAndCleanup(true);
}

}  // namespace Corundex
