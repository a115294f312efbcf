#pragma once
// A named event with an untyped payload, delivered to the custom listeners of that name.
#include <string>

#include "engine/events/event.h"

namespace engine {

class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName);

    const std::string& getEventName() const { return _eventName; }
    // Not owned; valid only while the event is being dispatched unless the sender says more.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

}  // namespace engine
