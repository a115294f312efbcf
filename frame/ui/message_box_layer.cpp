/*
 * Builds a modal box on a dimmed screen and turns a button press into an action run outside the
 * box. The init method keeps both actions retained, lays out the panel and its children, starts
 * the entrance and installs the touch listener; it gives up as soon as a picture fails to load.
 * Both buttons end in onButton, which hands the chosen action to a node that outlives the box and
 * then removes the box. The destructor gives back the two references taken at the start.
 */
#include "frame/ui/message_box_layer.h"

#include "app/global_constant.h"
#include "engine/actions/action.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/move_to.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/text_colours.h"

namespace {
constexpr unsigned char DIMMER_OPACITY = 150;
constexpr float ELASTIC_PERIOD = 0.3f;

// The button comes back without a parent or position, which the caller must supply; null means its
// picture did not load.
engine::ui::Button* makeButton(const char* image, const char* title, float fontSize) {
    engine::ui::Button* button = engine::ui::Button::create(image);
    if (!button) return nullptr;
    button->setPressedActionEnabled(true);
    button->setTitleFontName("Arial");
    button->setTitleFontSize(fontSize);
    button->setTitleColor(engine::Color3B::BLACK);
    button->setTitleText(title);
    return button;
}
}  // namespace

// Balances the retains made in init, also when init stopped halfway. Either action may be null, as
// both are optional.
MessageBoxLayer::~MessageBoxLayer() {
    if (_okAction) _okAction->release();
    if (_cancelAction) _cancelAction->release();
}

MessageBoxLayer* MessageBoxLayer::create(const char* title, const char* message, engine::Node* parent,
                                         engine::FiniteTimeAction* okAction, const char* okText,
                                         engine::FiniteTimeAction* cancelAction, const char* cancelText) {
    return engine::createAutoreleased<MessageBoxLayer>(title, message, parent, okAction, okText, cancelAction,
                                                       cancelText);
}

bool MessageBoxLayer::init(const char* title, const char* message, engine::Node* parent,
                           engine::FiniteTimeAction* okAction, const char* okText,
                           engine::FiniteTimeAction* cancelAction, const char* cancelText) {
    if (!engine::Layer::init()) return false;
    _parent = parent;
    // The box must hold the actions itself, because they are run only when a button is pressed,
    // long after the caller has returned. Doing this before any picture is loaded leaves the
    // members in a state the destructor can handle on every later exit.
    engine::assignRetained(_okAction, okAction);
    engine::assignRetained(_cancelAction, cancelAction);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    if (!GraySprite::addScreenDimmer(this, DIMMER_OPACITY)) return false;

    _panel = engine::Sprite::create(PANEL_IMAGE);
    if (!_panel) return false;
    _panel->setScale(GlobalConstant::ABSOLUTE_CONTENT_SCALE);
    addChild(_panel);
    // This is the size before scaling. Children are placed in the panel's own coordinates and
    // scaled along with it, so positions are fractions of w and h, not of the size on screen.
    const engine::Size panel = _panel->getContentSize();
    const float w = panel.width, h = panel.height;

    _title = engine::Label::createWithSystemFont(title ? title : "", "Arial", 16);
    _title->setTextColor(PANEL_TEXT_COLOUR);
    _title->setPosition(0.5f * w, 0.87f * h);
    _panel->addChild(_title);

    _message = engine::Label::createWithSystemFont(message ? message : "", "Arial", 14,
                                                   engine::Size(0.8f * w, 0.8f * h), engine::TextHAlignment::CENTER,
                                                   engine::TextVAlignment::CENTER);
    _message->setTextColor(PANEL_TEXT_COLOUR);
    _message->setPosition(0.5f * w, 0.55f * h);
    _panel->addChild(_message);

    _okButton = makeButton(OK_IMAGE, okText ? okText : DEFAULT_OK_TEXT, 16);
    if (!_okButton) return false;
    // The action is read from the member at the time of the press. A null OK action still gives a
    // working button, which only closes the box.
    _okButton->addClickEventListener([this](engine::Ref*) { onButton(_okAction); });
    _panel->addChild(_okButton);
    // The cancel action alone decides whether there is a second button; a cancel text without an
    // action is ignored. With two buttons they sit at a quarter and three quarters of the width,
    // otherwise OK is centred.
    if (_cancelAction) {
        _cancelButton = makeButton(CANCEL_IMAGE, cancelText ? cancelText : DEFAULT_CANCEL_TEXT, 12);
        if (!_cancelButton) return false;
        _cancelButton->addClickEventListener([this](engine::Ref*) { onButton(_cancelAction); });
        _panel->addChild(_cancelButton);
        _okButton->setPosition(0.75f * w, 0.17f * h);
        _cancelButton->setPosition(0.25f * w, 0.17f * h);
    } else {
        _okButton->setPosition(0.5f * w, 0.17f * h);
    }

    // Slides in from just left of the screen.
    const engine::Vec2 centre = origin + engine::Vec2(visible.width / 2, visible.height / 2);
    // The bounding box includes the scale set above, so the panel starts fully hidden: at 300 wide
    // its centre is at -300 and its right edge at -150. The height is already the final one, which
    // makes the slide purely horizontal.
    _panel->setPosition(-_panel->getBoundingBox().size.width, centre.y);
    _panel->runAction(
        engine::EaseElasticOut::create(engine::MoveTo::create(ENTRANCE_SECONDS, centre), ELASTIC_PERIOD));
    GameUtils::playSoundEffect(SOUND_EFFECT_POPUP_OPEN);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Only a claimed touch can be swallowed, so the listener answers true to each one it is
    // offered.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void MessageBoxLayer::onButton(engine::FiniteTimeAction* action) {
    // Only the first press counts; a second one, on either button, must not run another action or
    // remove the box twice.
    if (_closing) return;
    _closing = true;
    GameUtils::playSoundEffect(SOUND_EFFECT_POPUP_CLOSE);
    // Read before removeFromParent, which clears the parent. The node given to init serves only
    // when the box has no parent.
    engine::Node* runner = getParent() ? getParent() : _parent;
    // The action runs on the outer node since one run on the box would stop with it. It is started
    // before the removal, which may destroy the box and drop its reference to the action.
    if (action && runner) runner->runAction(action);
    removeFromParent();
}
