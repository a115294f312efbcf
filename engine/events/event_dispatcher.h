#pragma once
// Delivers touches and custom events to registered listeners, in priority order.
//
// Order: fixed priorities below 0 (ascending), then scene-graph listeners front to back in
// the drawing order of the running scene, then fixed priorities above 0 (ascending). Equal
// fixed priorities, and several listeners on one node, keep registration order. The
// scene-graph order is computed when a touch begins or a custom event is sent; listeners
// whose node is not in the running scene are not called. Visibility is not checked.
//
// Each dispatch works on its own snapshot of the listeners (retained), so listeners added
// during a dispatch miss that event, a removed listener is never called again, and a
// listener stays alive until the dispatch that is calling it returns. Dispatches nest.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "engine/events/event_listener.h"
#include "engine/scene/view.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains each listener until it is removed. A listener on a node that is
    // not running starts paused and is resumed when the node enters.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // A fixed priority of 0 is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Registers with fixed priority 1; returns the listener (owned by the dispatcher).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    bool hasEventListener(const EventListener* listener) const;

    // Custom events go to the listeners of their name before this returns.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // A platform touch, already in design units (location) and view pixels (locationInView).
    // Began goes to listeners in order until a swallowing listener claims it; the other
    // phases go only to the listeners that claimed the touch, in claim order. A touch nobody
    // claims is forgotten. A disabled or paused listener receives nothing.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location, Vec2 locationInView);
    // Disabling drops new touches (Began); touches claimed before still get their moves and
    // their end. Custom events always flow.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    // Listeners retained for one delivery, with the registration each was taken under.
    struct Delivery {
        RefVector<EventListener> listeners;
        std::vector<std::uint64_t> registrations;

        void add(EventListener* listener);
        bool empty() const { return listeners.empty(); }
    };
    struct TouchState {
        std::shared_ptr<Touch> touch;
        Delivery claimers;
    };

    void addListener(EventListener* listener, Node* node, int fixedPriority);
    void forTargets(Node* target, bool recursive, const std::function<void(Node*)>& action);
    // The registered listeners that `matches` accepts, in delivery order.
    Delivery ordered(const std::function<bool(const EventListener*)>& matches);
    // Still registered under the same registration, enabled and not paused.
    static bool isLive(const Delivery& delivery, std::size_t index);
    void dispatchCustom(EventCustom* event);
    void beginTouch(int id, Vec2 location, Vec2 locationInView);
    void continueTouch(TouchPhase phase, int id, Vec2 location, Vec2 locationInView);

    RefVector<EventListener> _listeners;  // registration order
    std::map<int, TouchState> _touches;   // claimed touches by id
    std::uint64_t _nextRegistration = 1;
    bool _enabled = true;
};

}  // namespace engine
