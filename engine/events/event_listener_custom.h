/*
 * Pairs an event name with a callback, both stored by init(). The dispatcher compares the name
 * with that of each custom event and, as a friend, calls the callback directly.
 */
#pragma once
// A listener for the custom events of one name.
#include <functional>
#include <string>

#include "engine/events/event_custom.h"
#include "engine/events/event_listener.h"

namespace engine {

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    EventListenerCustom() : EventListener(Type::Custom) {}
    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    bool init(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return _eventName; }

private:
    friend class EventDispatcher;

    std::string _eventName;
    // May be empty; the dispatcher then skips the listener.
    Callback _callback;
};

}  // namespace engine
