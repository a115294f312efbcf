/*
 * Routes one touch at a time to the menu items that are direct children of the menu. onTouchBegan
 * picks an item, retains it in _trackedItem and notes the touch's id; later events with another id
 * are ignored. Tracking ends in onTouchEnded or stopTracking, which give that retain back. The
 * listener is made once during initialisation, kept by its own retain and registered again on
 * entry if the dispatcher has dropped it.
 */
#include "engine/ui/menu.h"

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/ui/menu_item.h"

namespace engine {
namespace {

// Starts with the node itself and climbs to the root, so a single hidden ancestor is enough to
// refuse a touch.
bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

Menu::~Menu() {
    if (_trackedItem) _trackedItem->release();
    if (_listener) {
        // The director may be gone already, hence the null check. While it exists the listener
        // must be taken out, since its lambdas hold a bare pointer to this menu.
        if (Director* director = Director::existingInstance())
            director->getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    RefVector<MenuItem> list;
    for (MenuItem* item : items) {
        if (item) list.pushBack(item);
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const RefVector<MenuItem>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const RefVector<MenuItem>& items) {
    if (!Layer::init()) return false;
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();
    // With a visible origin of (0, 20) and a size of 960 by 600 the menu lands at (480, 320).
    setPosition(Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    for (MenuItem* item : items) addChild(item);

    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

void Menu::onEnter() {
    // Clean-up on removal drops the listener; a menu added again gets it back.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The check also keeps the first entry from registering the listener a second time after
    // initWithArray.
    if (!dispatcher->hasEventListener(_listener))
        dispatcher->addEventListenerWithSceneGraphPriority(_listener, this);
    Layer::onEnter();
}

void Menu::onExit() {
    // A touch still in progress is forgotten here, so its later events find no tracked item and do
    // nothing.
    stopTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == _trackedItem) stopTracking();
    Layer::removeChild(child, cleanup);
}

void Menu::stopTracking() {
    if (!_trackedItem) return;
    MenuItem* item = _trackedItem;
    // Cleared before unselected() runs, so a nested call finds nothing to stop and cannot release
    // twice. The release comes last because it may free the item.
    _trackedItem = nullptr;
    if (item->isSelected()) item->unselected();
    item->release();
}

bool Menu::isOver(const MenuItem* item, const Vec2& worldPoint) const {
    // The parent is compared because a tracked item can be moved elsewhere during the touch; it
    // then no longer counts as hit.
    return item->getParent() == this && item->isEnabled() && isShownWithAncestors(item) &&
           item->containsWorldPoint(worldPoint);
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) {
    // Sorting first makes the index order match the drawing order, which the backward search
    // relies on. The loop tests i before lowering it, so three children are tried as 2, 1, 0 and
    // an empty list is not entered.
    sortAllChildren();
    const RefVector<Node>& children = getChildren();
    // The last drawn is in front.
    for (std::size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (item && isOver(item, worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one finger holds an item, a second finger is refused and cannot replace it.
    if (!_enabled || _trackedItem || !isShownWithAncestors(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _trackedItem = item;
    _trackedItem->retain();
    _touchId = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_trackedItem || touch->getId() != _touchId) return;
    // isOver also looks at the enabled and visible states, so an item disabled or hidden under a
    // still held finger is unselected at the next move.
    bool over = isOver(_trackedItem, touch->getLocation());
    if (over && !_trackedItem->isSelected())
        _trackedItem->selected();
    else if (!over && _trackedItem->isSelected())
        _trackedItem->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!_trackedItem || touch->getId() != _touchId) return;
    MenuItem* item = _trackedItem;
    // Ownership passes to the local pointer: if the callback removes the item or the menu,
    // stopTracking finds null and the retain is released just once, below.
    _trackedItem = nullptr;
    // The hit is decided before unselected() and the callback, either of which may change the
    // item.
    bool over = isOver(item, touch->getLocation());
    if (item->isSelected()) item->unselected();
    retain();  // the callback may remove the menu
    if (over) item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() != _touchId) return;
    stopTracking();
}

void Menu::alignItemsVertically(float padding) {
    const RefVector<Node>& children = getChildren();
    // Each child adds one padding, so starting at minus one leaves gaps only between neighbours.
    // Heights 40 and 20 with padding 5 total 65: y starts at 32.5, the centres fall at 12.5 and
    // -22.5, and the stack ends at -32.5. Hidden children take up room too.
    float height = -padding;
    for (Node* child : children)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const RefVector<Node>& children = getChildren();
    float width = -padding;
    for (Node* child : children)
        width += child->getContentSize().width * child->getScaleX() + padding;
    // Runs from the left edge towards positive x: widths 100 and 60 with padding 10 total 170, so
    // x starts at -85 and the centres fall at -35 and 55.
    float x = -width / 2;
    for (Node* child : children) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace engine
