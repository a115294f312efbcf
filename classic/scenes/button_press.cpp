/*
 * Turns a touch into either a button press or a free touch. The begin handler decides which by
 * filling _pressed or setting _freeTouch, and the move and end handlers follow that choice. Tint
 * resets go through release(), which also forgets the button. The handlers capture this object, so
 * it has to be alive whenever the listener calls them.
 */
#include "classic/scenes/button_press.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

const engine::Color3B RELEASED_TINT{255, 255, 255};

}  // namespace

ButtonPress::ButtonPress(engine::Node* owner, engine::Node* space, Action onRelease)
    : _space(space), _onRelease(std::move(onRelease)) {
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        release();
        engine::Vec2 point = _space->convertToNodeSpace(touch->getLocation());
        _pressed = GameUtils::getTouchNode(_buttons, point);
        _freeTouch = !_pressed;
        if (_pressed) {
            if (isTinted(_pressed)) GameUtils::applyColorEffect(_pressed, _pressedTint);
        } else if (_freeBegan) {
            _freeBegan(point);
        }
        return true;
    };
    _listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        engine::Vec2 point = _space->convertToNodeSpace(touch->getLocation());
        // Sliding off ends the press for good: coming back does not press again, and _freeTouch
        // stays false, so the rest of the touch does nothing.
        if (_pressed && !_pressed->getBoundingBox().containsPoint(point)) release();
        if (_freeTouch && _freeMoved) _freeMoved(point);
    };
    _listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        engine::Vec2 point = _space->convertToNodeSpace(touch->getLocation());
        // Both values are copied first because release() clears _pressed. The callbacks then run
        // last, when no press state is left behind.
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

void ButtonPress::release() {
    if (_pressed && isTinted(_pressed)) GameUtils::applyColorEffect(_pressed, RELEASED_TINT);
    _pressed = nullptr;
}

void ButtonPress::setEnabled(bool enabled) {
    _listener->setEnabled(enabled);
    // Without this, a button held at the moment of disabling would keep its pressed tint.
    if (!enabled) release();
}

}  // namespace Corundex
