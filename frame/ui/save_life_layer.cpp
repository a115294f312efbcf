/*
 * Shows a timed offer to go on, and reports exactly one answer per layer to its delegate. The init
 * method builds the panel, the emptying bar, a pay button and, when offered, a video button. Both
 * buttons and the end of the countdown lead to finish, where the first to arrive wins, the
 * delegate is told and the layer removes itself. While a video is offered, update keeps that
 * button in step with a global readiness flag.
 */
#include "frame/ui/save_life_layer.h"

#include "app/global_constant.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/progress_from_to.h"
#include "engine/actions/sequence.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/save_life_delegate.h"
#include "frame/ui/text_colours.h"

namespace {
constexpr unsigned char DIMMER_OPACITY = 150;
constexpr const char* BUTTON_FONT = "sans-serif-black";
constexpr float BUTTON_FONT_SIZE = 18;
constexpr float ICON_GAP = 5;
constexpr float COIN_SCALE = 2;
}  // namespace

SaveLifeLayer* SaveLifeLayer::create(SaveLifeDelegate* delegate, int price, bool canPay, bool offerVideo) {
    return engine::createAutoreleased<SaveLifeLayer>(delegate, price, canPay, offerVideo);
}

// The panel has to exist before makeButton is called, as that method measures it and adds the
// button to it. Any picture that fails to load ends the setup with false, before the countdown has
// started.
bool SaveLifeLayer::init(SaveLifeDelegate* delegate, int price, bool canPay, bool offerVideo) {
    if (!engine::Layer::init()) return false;
    _delegate = delegate;
    _price = price;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    if (!GraySprite::addScreenDimmer(this, DIMMER_OPACITY)) return false;

    _panel = engine::Sprite::create(PANEL_IMAGE);
    if (!_panel) return false;
    _panel->setScale(GlobalConstant::ABSOLUTE_CONTENT_SCALE);
    _panel->setPosition(origin + engine::Vec2(0.5f * visible.width, 0.65f * visible.height));
    addChild(_panel);
    const float w = _panel->getContentSize().width, h = _panel->getContentSize().height;

    _title = engine::Label::createWithSystemFont(LocalizedString::localizedString("TXT_SAVE_LIFE", "Save Life?"),
                                                 "Arial", 24);
    _title->setTextColor(PANEL_TEXT_COLOUR);  // readable on the cream panel
    _title->setPosition(0.5f * w, 0.87f * h);
    _panel->addChild(_title);

    engine::Sprite* barBackground = engine::Sprite::create(BAR_BACKGROUND_IMAGE);
    // The bar is tried only once its background has loaded, so the single null test below covers
    // both pictures.
    engine::Sprite* bar = barBackground ? engine::Sprite::create(BAR_IMAGE) : nullptr;
    if (!bar) return false;
    barBackground->setPosition(0.5f * w, 0.7f * h);
    _panel->addChild(barBackground);
    // Full at the start, emptying from the right towards the left.
    _countdown = engine::ProgressTimer::create(bar);
    _countdown->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at x = 0 pins the left edge, and the change rate of (1, 0) lets only the width
    // shrink. At 50 percent the left half is still showing.
    _countdown->setMidpoint(engine::Vec2(0, 0.5f));
    _countdown->setBarChangeRate(engine::Vec2(1, 0));
    _countdown->setPercentage(100);
    const engine::Size back = barBackground->getContentSize();
    // Relative to the background, whose child the bar is, so half of its size centres the one on
    // the other.
    _countdown->setPosition(back.width / 2, back.height / 2);
    barBackground->addChild(_countdown);

    // The pay button moves up to half the panel's height to leave room for the video button at
    // 0.2; alone it sits at 0.4.
    _payButton = makeButton(GameUtils::convertNumberToString(price), COIN_IMAGE, COIN_SCALE,
                            offerVideo ? 0.5f * h : 0.4f * h);
    if (!_payButton) return false;
    // A player who cannot pay still sees the price, but the button does not respond. The countdown
    // runs all the same.
    _payButton->setEnabled(canPay);
    _payButton->addClickEventListener([this](engine::Ref*) { finish(Answer::Pay); });
    if (offerVideo) {
        const std::string free = LocalizedString::localizedString("STR_FREE", "FREE");
        _videoButton = makeButton(free, VIDEO_ICON_IMAGE, 1, 0.2f * h);
        if (!_videoButton) return false;
        _videoButton->setEnabled(GlobalConstant::isRewardedVideoReady);
        _videoButton->addClickEventListener([this](engine::Ref*) { finish(Answer::Video); });
        // The video may become ready while the offer is open.
        scheduleUpdate();
    }

    // The sequence reports the time-out only after the bar has gone from 100 to 0. It runs on the
    // bar, a descendant of this layer, so it ends together with the layer when a button is pressed
    // first.
    _countdown->runAction(engine::Sequence::create({engine::ProgressFromTo::create(COUNTDOWN_SECONDS, 100, 0),
                                                    engine::CallFunc::create([this] { finish(Answer::TimeOut); })}));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming each touch is what allows it to be swallowed, which keeps the scene underneath from
    // reacting while the offer is open.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Returns null when either picture is missing, and adds the button to the panel only after both
// have loaded. The button is centred across the panel; `y` is in the panel's own unscaled
// coordinates.
engine::ui::Button* SaveLifeLayer::makeButton(const std::string& title, const char* iconImage, float iconScale,
                                              float y) {
    engine::ui::Button* button = engine::ui::Button::create(BUTTON_IMAGE);
    engine::Sprite* icon = button ? engine::Sprite::create(iconImage) : nullptr;
    if (!icon) return nullptr;
    button->setPressedActionEnabled(true);
    button->setTitleFontName(BUTTON_FONT);
    button->setTitleFontSize(BUTTON_FONT_SIZE);
    button->setTitleColor(engine::Color3B::BLACK);
    button->setTitleText(title);
    button->setPosition(0.5f * _panel->getContentSize().width, y);
    _panel->addChild(button);
    // The icon follows the title, ICON_GAP to its right.
    engine::Label* label = button->getTitleLabel();
    // Measured only after font, size and title are set, since each of them changes the label's
    // width. The icon is anchored at its left edge: a title ending at x = 80 puts that edge at 85,
    // whatever the icon's scale.
    const engine::Rect text = label->getBoundingBox();
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(text.getMaxX() + ICON_GAP, text.getMidY());
    icon->setScale(iconScale);
    // Named after its picture, so that the icon can be looked up among the button's children.
    icon->setName(iconImage);
    button->addChild(icon);
    return button;
}

// Scheduled only when a video is offered. It works in both directions, so the button is also
// disabled again if the flag drops, and it touches the button only when the state differs.
void SaveLifeLayer::update(float /*dt*/) {
    if (_videoButton && _videoButton->isEnabled() != GlobalConstant::isRewardedVideoReady)
        _videoButton->setEnabled(GlobalConstant::isRewardedVideoReady);
}

void SaveLifeLayer::finish(Answer answer) {
    // A press and the end of the countdown can both arrive. The flag is set before the delegate is
    // called, so a call that comes back here from inside the delegate is ignored too.
    if (_answered) return;
    _answered = true;
    // A time-out has no click sound because nobody pressed anything.
    if (answer != Answer::TimeOut) GameUtils::playSoundEffect(SOUND_EFFECT_CLICK);
    // Without a delegate the offer simply closes.
    if (_delegate) {
        switch (answer) {
            case Answer::Pay: _delegate->onSelectedUsingGem(_price); break;
            case Answer::Video: _delegate->onSelectedViewFreeVideo(); break;
            case Answer::TimeOut: _delegate->onTimeOut(); break;
        }
    }
    // Comes last because removal may destroy the layer, and the calls above still need its
    // members.
    removeFromParent();
}
