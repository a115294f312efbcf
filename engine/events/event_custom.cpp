/*
 * Builds a custom event, moving the name into it.
 */
#include "engine/events/event_custom.h"

#include <utility>

namespace engine {

EventCustom::EventCustom(std::string eventName)
    : Event(Type::Custom), _eventName(std::move(eventName)) {}

}  // namespace engine
