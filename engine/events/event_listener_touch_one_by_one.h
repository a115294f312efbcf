#pragma once
// A touch listener that sees one touch at a time: it claims a touch by answering true to
// onTouchBegan and then receives that touch's moves and its end.
#include <functional>

#include "engine/events/event.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // A swallowing listener that claims a touch hides it from every listener after it.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    // Without onTouchBegan the listener never claims a touch.
    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

private:
    bool _swallowTouches = false;
};

}  // namespace engine
