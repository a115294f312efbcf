/*
 * Cycles through a list of menu items, with just the current one attached as a child. _subItems
 * holds them all, _selectedIndex names the current one and _shown is the one attached;
 * setSelectedIndex() keeps the last two in step. Touch states are passed on to the current item,
 * while activation moves to the next item and runs the toggle's own callback.
 */
#include "engine/ui/menu_item_toggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   std::initializer_list<MenuItem*> items) {
    RefVector<MenuItem> list;
    for (MenuItem* item : items) {
        if (item) list.pushBack(item);
    }
    return createWithCallback(std::move(callback), list);
}

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   const RefVector<MenuItem>& items) {
    return createAutoreleased<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback callback, const RefVector<MenuItem>& items) {
    if (!MenuItem::init(std::move(callback))) return false;
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item || _subItems.contains(item)) return;
    _subItems.pushBack(item);
    // A late arrival takes over the toggle's enabled state, whatever its own was.
    item->setEnabled(isEnabled());
    // The first item added is shown at once, which also gives the toggle its size.
    if (!_shown) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _subItems.empty() ? nullptr : _subItems[_selectedIndex];
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= _subItems.size()) return;
    MenuItem* item = _subItems[index];
    _selectedIndex = index;
    if (item == _shown) return;
    // No clean-up, because the item stays in _subItems and may be shown again later.
    if (_shown) removeChild(_shown, false);
    _shown = item;
    addChild(item);
    const Size& size = item->getContentSize();
    setContentSize(size);
    // Sub-items are placed by their anchor, at the toggle's centre when it is the middle.
    Vec2 anchor = item->getAnchorPointInPoints();
    // An item of 100 by 40 with a middle anchor goes to (50, 20), so its lower-left corner meets
    // the toggle's. An item that ignores its anchor needs zero for the same result.
    item->setPosition(item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : anchor);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // The remainder wraps the end to the start: with three items, index 2 gives 3 % 3 = 0. The
    // test for an empty list avoids a division by zero. The step comes before the callback, which
    // therefore sees the new choice.
    if (!_subItems.empty())
        setSelectedIndex((_selectedIndex + 1) % static_cast<unsigned int>(_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // A menu calls this before activate(), so it reaches the item that was pressed and not the one
    // that replaces it.
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so whichever is shown next already matches the toggle.
    for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

}  // namespace engine
