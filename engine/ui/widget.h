#pragma once
// The base of the touch widgets: touch enabling and swallowing, the hit test, the four touch
// event types, the enabled / bright / highlighted states, and the hand-off of a touch to a
// parent widget (a page view takes a drag away from the button it started on).
#include <functional>

#include "engine/scene/node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture comes from: a file, or a sprite frame of a loaded sheet.
    enum class TextureResType { LOCAL, PLIST };
    using TouchEventCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    ~Widget() override;
    static Widget* create();
    bool init() override;

    // A disabled widget claims no touches and shows its disabled look (setBright(false)).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Only the look: false shows the disabled look, true the normal or pressed one.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // The pressed look, on while a claimed touch is over the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // Registers (or removes) a one-by-one listener with the widget's drawing-order priority.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // On by default: a touch the widget claims reaches no listener behind it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // On by default: this widget's touch events are offered to the nearest ancestor widget.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // BEGAN when a touch is claimed; MOVED with each move; ENDED when it is lifted over the
    // widget, CANCELED when lifted off it, cancelled, or taken by a parent widget.
    void addTouchEventListener(TouchEventCallback callback) {
        _touchCallback = std::move(callback);
    }
    // Called after ENDED.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // The world point lies in the content rectangle (the widget's own space).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // This widget and every ancestor are visible.
    bool isAncestorsVisible() const;
    // Every ancestor that clips its children (a clipping layout) holds the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // True for a widget that shows its children only inside its box.
    virtual bool clipsChildren() const { return false; }

    // Design points of the touch in progress (or the last one).
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // The listener's handlers; a subclass extends them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A descendant's touch event, before the descendant acts on it. The default passes it on
    // to the next ancestor widget.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Called by an ancestor that takes over the touch in progress: the widget un-highlights,
    // reports CANCELED, and from then on only passes the touch's events up.
    void yieldTouchToParent();

    void onEnter() override;

protected:
    // The looks; called when the bright or highlighted state changes.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Offers the event to the nearest ancestor widget when propagation is on.
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    Widget* getWidgetParent() const;
    void fireTouchEvent(TouchEventType type);

private:
    void applyLook();
    void registerListener();

    EventListenerTouchOneByOne* _listener = nullptr;  // retained while touch is enabled
    TouchEventCallback _touchCallback;
    ClickCallback _clickCallback;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _tracking = false;         // a claimed touch is in progress
    bool _yieldedToParent = false;  // an ancestor took the touch in progress
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
};

}  // namespace engine::ui
