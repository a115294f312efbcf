/*
 * Follows one claimed touch at a time and turns it into a pressed look and callbacks. The listener
 * made by setTouchEnabled calls the onTouch handlers, which share _tracking and _yieldedToParent.
 * Each handler first offers the event to the ancestor widgets and only then acts on it, so an
 * ancestor can call yieldTouchToParent() in between and silence this widget for the rest of the
 * touch. The looks all pass through applyLook(), which picks one from _bright and _highlighted.
 */
#include "engine/ui/widget.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"

namespace engine::ui {

// The director may already be gone here, so the dispatcher is asked only while one exists;
// release() balances the retain() in setTouchEnabled in either case.
Widget::~Widget() {
    if (_listener) {
        if (Director* director = Director::existingInstance())
            director->getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    // Cleared directly rather than through setHighlighted(), because setBright() below applies the
    // look anyway; a touch in progress then ends as CANCELED.
    if (!enabled) _highlighted = false;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    applyLook();
}

void Widget::setHighlighted(bool highlighted) {
    // Every move of a touch ends up here, so the look hooks run only when the state really flips.
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    applyLook();
}

void Widget::applyLook() {
    // Not bright wins over highlighted: a dimmed widget keeps its disabled look even while a touch
    // is over it.
    if (!_bright)
        onPressStateChangedToDisabled();
    else if (_highlighted)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        if (!_listener) {
            _listener = EventListenerTouchOneByOne::create();
            // Keeps _listener valid while the dispatcher does not hold it, as after clean-up on
            // removal.
            _listener->retain();
            _listener->setSwallowTouches(_swallowTouches);
            _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
            _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
            _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
            _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        }
        registerListener();
    } else if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
        _listener = nullptr;
        // The removed listener will not deliver the end of a touch in progress; left set,
        // _tracking would make onTouchBegan refuse every later touch.
        _tracking = false;
    }
}

void Widget::registerListener() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Runs from setTouchEnabled and again from onEnter, so a listener that is already registered
    // must not be added twice.
    if (_listener && !dispatcher->hasEventListener(_listener))
        dispatcher->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Widget::onEnter() {
    // Clean-up on removal drops the listener; a widget added again gets it back.
    if (_touchEnabled) registerListener();
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_listener) _listener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // The point is taken into node space first, so the rectangle starts at 0,0 whatever the
    // widget's anchor, position, scale or rotation.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isAncestorsVisible() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

// Together with propagateTouchEvent this climbs one ancestor widget per step, with `sender`
// staying the widget touched. The climb stops at a widget with propagation off, or at an override
// that does not pass the event on.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagateTouchEvent(type, sender, touch);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (_touchCallback) _touchCallback(this, type);
    if (type == TouchEventType::ENDED && _clickCallback) _clickCallback(this);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (_tracking || !_enabled || !_touchEnabled || !isAncestorsVisible()) return false;
    Vec2 point = touch->getLocation();
    if (!hitTest(point) || !isClippingParentContainsPoint(point)) return false;
    retain();  // a callback may remove the widget
    _tracking = true;
    // Must be reset before the event is propagated, since an ancestor may yield this touch during
    // BEGAN already.
    _yieldedToParent = false;
    _touchBeganPosition = _touchMovePosition = point;
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    if (!_yieldedToParent) {
        setHighlighted(true);
        fireTouchEvent(TouchEventType::BEGAN);
    }
    release();
    // Claimed even when an ancestor has just taken it: the later moves and the end still have to
    // arrive here to be passed up.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    retain();
    _touchMovePosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    if (!_yieldedToParent) {
        setHighlighted(_enabled && hitTest(_touchMovePosition) &&
                       isClippingParentContainsPoint(_touchMovePosition));
        fireTouchEvent(TouchEventType::MOVED);
    }
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!_tracking) return;
    retain();
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Cleared only after propagation, because yieldTouchToParent() does nothing once _tracking is
    // false.
    _tracking = false;
    if (!_yieldedToParent) {
        // Read before the highlight is cleared. It holds the result of the last move, not a new
        // test of the end point: a touch dragged off the widget and lifted there gives CANCELED,
        // so no click.
        bool over = _highlighted;
        setHighlighted(false);
        fireTouchEvent(over ? TouchEventType::ENDED : TouchEventType::CANCELED);
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!_tracking) return;
    retain();
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    _tracking = false;
    if (!_yieldedToParent) {
        setHighlighted(false);
        fireTouchEvent(TouchEventType::CANCELED);
    }
    release();
}

void Widget::yieldTouchToParent() {
    if (!_tracking || _yieldedToParent) return;
    // Set before the callback runs, so a repeated call cannot report CANCELED twice; _tracking
    // stays on so that the touch's remaining events still go up.
    _yieldedToParent = true;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

}  // namespace engine::ui
