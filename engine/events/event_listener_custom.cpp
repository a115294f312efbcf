/*
 * Creates listeners through createAutoreleased, passing the name and callback in the form init()
 * takes, and stores both in init().
 */
#include "engine/events/event_listener_custom.h"

#include <utility>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 Callback callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
    _eventName = eventName;
    _callback = std::move(callback);
    return true;
}

}  // namespace engine
