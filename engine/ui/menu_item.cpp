/*
 * Keeps the state a menu drives through selected(), unselected() and activate(), and runs the
 * callback. The flags change no picture here; derived items override these methods, call the base
 * version and add their own look.
 */
#include "engine/ui/menu_item.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool MenuItem::init(Callback callback) {
    if (!init()) return false;
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    retain();                       // the callback may remove the item
    Callback callback = _callback;  // and replace its own callback
    callback(this);
    release();
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // Moving the point into the item's space lets a plain rectangle test work for scaled or
    // rotated items.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
