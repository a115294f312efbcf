/*
 * Tracks one touch from beginning to end and turns it into a button press, a free touch or
 * nothing. The beginning touch sets either the pressed button or the free-touch flag, and the
 * later callbacks act on whichever is set. Every path that ends a press goes through release,
 * which restores the button's look.
 */
#include "frame/ui/button_press.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/game_utils.h"

namespace {

const engine::Color3B RELEASED_TINT{255, 255, 255};

}  // namespace

// The callbacks capture this object and use the space node, so both must outlive the listener's
// registration.
ButtonPress::ButtonPress(engine::Node* owner, engine::Node* space, Action onRelease, Look look)
    : _space(space), _onRelease(std::move(onRelease)), _look(look) {
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        release();
        _freeTouch = false;
        // Claimed with no button and no free touch set, so the rest of this touch does nothing
        // here.
        if (!_buttonsActive) return true;
        engine::Vec2 point = _space->convertToNodeSpace(touch->getLocation());
        engine::Node* button = GameUtils::getTouchNode(_buttons, point);
        // Declining the touch lets listeners further down receive it.
        if (button && isDisabled(button)) return false;
        _freeTouch = !button;
        if (button) {
            press(button);
        } else if (_freeBegan) {
            _freeBegan(point);
        }
        return true;
    };
    _listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        engine::Vec2 point = _space->convertToNodeSpace(touch->getLocation());
        // The button is forgotten once the finger leaves it, so sliding back onto it does not
        // press it again.
        if (_pressed && !_pressed->getBoundingBox().containsPoint(point)) release();
        if (_freeTouch && _freeMoved) _freeMoved(point);
    };
    _listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        engine::Vec2 point = _space->convertToNodeSpace(touch->getLocation());
        // Both are copied first because release clears the pressed button. The action therefore
        // runs last, with the touch state already reset, and may itself change the buttons or
        // deactivate them.
        engine::Node* pressed = _pressed;
        bool freeTouch = _freeTouch;
        release();
        _freeTouch = false;
        if (pressed && pressed->getBoundingBox().containsPoint(point) && _onRelease)
            _onRelease(pressed);
        else if (freeTouch && _freeEnded)
            _freeEnded(point);
    };
    _listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        release();
        _freeTouch = false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener, owner);
}

bool ButtonPress::isDisabled(const engine::Node* button) const {
    if (_look != Look::Scale) return false;
    const auto* sprite = dynamic_cast<const AnimationSprite*>(button);
    return sprite && !sprite->isEnabled();
}

void ButtonPress::press(engine::Node* button) {
    _pressed = button;
    if (_look == Look::Scale) {
        if (auto* sprite = dynamic_cast<AnimationSprite*>(button)) sprite->playScaleDownAnimation();
    } else if (isTinted(button)) {
        GameUtils::applyColorEffect(button, _pressedTint);
    }
}

// Does nothing when no button is pressed, so callers need not check. The pointer is cleared before
// the look is restored.
void ButtonPress::release() {
    engine::Node* button = _pressed;
    _pressed = nullptr;
    if (!button) return;
    if (_look == Look::Scale) {
        if (auto* sprite = dynamic_cast<AnimationSprite*>(button)) sprite->playScaleUpAnimation();
    } else if (isTinted(button)) {
        GameUtils::applyColorEffect(button, RELEASED_TINT);
    }
}

void ButtonPress::setButtonsActive(bool active) {
    _buttonsActive = active;
    if (!active) {
        // Drops a touch in progress, so lifting the finger later runs no action.
        release();
        _freeTouch = false;
    }
}

void ButtonPress::setEnabled(bool enabled) {
    _listener->setEnabled(enabled);
    if (!enabled) release();
}
