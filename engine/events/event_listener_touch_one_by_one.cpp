/*
 * Makes an autoreleased listener whose callbacks all start out empty.
 */
#include "engine/events/event_listener_touch_one_by_one.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

}  // namespace engine
