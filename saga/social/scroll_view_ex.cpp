/*
 * Passes each touch event to the map path layer first, if one is set, and then to the base scroll
 * view, whose result decides whether the touch is claimed. The point stored when the finger goes
 * down is needed again at its end to tell a tap from a scroll.
 */
#include "saga/social/scroll_view_ex.h"

#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "saga/map/map_path_layer.h"

namespace Buzzaria {

ScrollViewEx* ScrollViewEx::create() {
    return create(engine::Director::getInstance()->getVisibleSize());
}

ScrollViewEx* ScrollViewEx::create(engine::Size viewSize) {
    auto* view = new ScrollViewEx();
    if (!view->init(viewSize, nullptr)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollViewEx::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    _touchDownPoint = touch->getLocationInView();
    if (_mapPathLayer) _mapPathLayer->onTouchBegan(touch, event);
    return engine::ScrollView::onTouchBegan(touch, event);
}

void ScrollViewEx::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (_mapPathLayer) _mapPathLayer->onTouchMoved(touch, event);
    engine::ScrollView::onTouchMoved(touch, event);
}

void ScrollViewEx::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (_mapPathLayer) {
        // Measures from start to end, not along the path: a finger that wanders off and comes back
        // within 10 still taps. A distance of exactly 10 is a cancel.
        if (touch->getLocationInView().distance(_touchDownPoint) < TAP_DISTANCE)
            _mapPathLayer->onTouchEnded(touch, event);
        else
            _mapPathLayer->onTouchCancelled(touch, event);
    }
    engine::ScrollView::onTouchEnded(touch, event);
}

void ScrollViewEx::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (_mapPathLayer) _mapPathLayer->onTouchCancelled(touch, event);
    engine::ScrollView::onTouchCancelled(touch, event);
}

}  // namespace Buzzaria
