/*
 * Defines the virtual destructor of the listener base, with default behaviour.
 */
#include "engine/events/event_listener.h"

namespace engine {

EventListener::~EventListener() = default;

}  // namespace engine
