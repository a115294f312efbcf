#pragma once
// A full-screen layer of menu items with one swallowing touch listener. A touch is claimed
// only when it begins on an enabled item that is visible with all its ancestors (front-most
// item first); that item shows selected while the finger is on it and is activated when the
// finger lifts over it. A cancelled touch unselects it without activation. Like any layer
// the menu is placed by its lower-left corner, which starts at the centre of the visible
// area, so an item at (0, 0) sits in the middle of the screen.
#include <initializer_list>

#include "engine/base/ref_vector.h"
#include "engine/scene/layer.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

class Menu : public Layer {
public:
    static constexpr float DEFAULT_PADDING = 5;

    ~Menu() override;
    static Menu* create();
    // Null items are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const RefVector<MenuItem>& items);
    bool init() override;
    bool initWithArray(const RefVector<MenuItem>& items);

    // A disabled menu claims no new touches.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item held by the touch in progress, or null.
    MenuItem* getSelectedItem() const { return _trackedItem; }

    // Stack the items centred on the menu's origin, top to bottom or left to right, by their
    // scaled sizes with `padding` between neighbours.
    void alignItemsVertically(float padding = DEFAULT_PADDING);
    void alignItemsHorizontally(float padding = DEFAULT_PADDING);
    void alignItemsVerticallyWithPadding(float padding) { alignItemsVertically(padding); }
    void alignItemsHorizontallyWithPadding(float padding) { alignItemsHorizontally(padding); }

    void removeChild(Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    // The front-most enabled, visible item under the world point.
    MenuItem* itemAt(const Vec2& worldPoint);
    bool isOver(const MenuItem* item, const Vec2& worldPoint) const;
    void stopTracking();

    EventListenerTouchOneByOne* _listener = nullptr;  // retained
    bool _enabled = true;
    MenuItem* _trackedItem = nullptr;  // retained while a touch holds it
    int _touchId = 0;
};

}  // namespace engine
