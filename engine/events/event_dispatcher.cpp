/*
 * Keeps the listeners in registration order and builds a sorted snapshot with ordered() whenever a
 * custom event is sent or a touch begins. A custom event walks its snapshot once; a touch stores
 * the listeners that claimed it under its id, and later phases go straight to those. Before a
 * callback runs, isLive() checks the snapshot entry against the listener's present state, so a
 * removal, pause or disabling by an earlier callback takes effect at once. Listeners hold their
 * node as a plain pointer, so a registration has to be removed before its node is destroyed.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/base/log.h"
#include "engine/events/event.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_listener_custom.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Numbers the nodes under `node` in drawing order: children with z < 0, the node, the rest.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    // The loops below split at the first child with a z of 0 or more, so the children have to be
    // in z order by now.
    node->sortAllChildren();
    const RefVector<Node>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order);
    }
    // The map's size is the next free number. For a node with children at z -1 and 2, the first
    // child gets 0, the node 1 and the last child 2.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}

}  // namespace

void EventDispatcher::Delivery::add(EventListener* listener) {
    listeners.pushBack(listener);
    // Kept index for index with listeners; isLive() reads both at the same position.
    registrations.push_back(listener->_registration);
}

EventDispatcher::EventDispatcher() = default;

// Going through the normal removal also marks listeners that are still retained elsewhere as
// unregistered, so they can be registered again.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener,
                                                             Node* node) {
    if (!node) {
        log("event dispatcher: scene-graph listener without a node refused");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // ordered() takes priority 0 to mean a scene-graph listener, and would drop one that has no
    // node because it is never found among the drawn nodes.
    if (fixedPriority == 0) {
        log("event dispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) return;
    if (listener->_registered) {
        log("event dispatcher: listener added twice refused");
        return;
    }
    listener->_registered = true;
    listener->_registration = _nextRegistration++;
    listener->_fixedPriority = fixedPriority;
    listener->_node = node;
    listener->_paused = node && !node->isRunning();
    _listeners.pushBack(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // The registered flag does not say which dispatcher holds the listener, so contains() keeps
    // this one from resetting a listener registered with another.
    if (!listener || !listener->_registered || !_listeners.contains(listener)) return;
    // The fields are reset before eraseObject(), whose release may destroy the listener.
    listener->_registered = false;
    listener->_node = nullptr;
    listener->_paused = false;
    _listeners.eraseObject(listener);
}

void EventDispatcher::forTargets(Node* target, bool recursive,
                                 const std::function<void(Node*)>& action) {
    if (!target) return;
    action(target);
    if (!recursive) return;
    // A copy: the action may change the children.
    RefVector<Node> children = target->getChildren();
    for (Node* child : children) forTargets(child, true, action);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forTargets(target, recursive, [this](Node* node) {
        // Matches are collected first because removeEventListener() erases from _listeners, which
        // would invalidate the iterators of this loop.
        std::vector<EventListener*> found;
        for (EventListener* listener : _listeners) {
            if (listener->_node == node) found.push_back(listener);
        }
        for (EventListener* listener : found) removeEventListener(listener);
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> found;
    for (EventListener* listener : _listeners) {
        if (listener->_type == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
            found.push_back(listener);
        }
    }
    for (EventListener* listener : found) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    while (!_listeners.empty()) removeEventListener(_listeners.back());
    // Dropping the claims releases the listeners retained by touches in progress. Later moves and
    // ends of those touches find no entry and are ignored.
    _touches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forTargets(target, recursive, [this](Node* node) {
        for (EventListener* listener : _listeners) {
            if (listener->_node == node) listener->_paused = true;
        }
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forTargets(target, recursive, [this](Node* node) {
        for (EventListener* listener : _listeners) {
            if (listener->_node == node) listener->_paused = false;
        }
    });
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return listener && listener->_registered && _listeners.contains(listener);
}

EventDispatcher::Delivery EventDispatcher::ordered(
    const std::function<bool(const EventListener*)>& matches) {
    // The listeners arrive in registration order and the sorts are stable, so ties keep that
    // order. Fixed priorities 5, -1, 0, 2, -3 come out as -3, -1, 0, 2, 5.
    std::vector<EventListener*> below, graph, above;
    for (EventListener* listener : _listeners) {
        if (!matches(listener)) continue;
        if (listener->_fixedPriority < 0) {
            below.push_back(listener);
        } else if (listener->_fixedPriority == 0) {
            graph.push_back(listener);
        } else {
            above.push_back(listener);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    std::unordered_map<const Node*, std::size_t> drawn;
    if (!graph.empty()) {
        // Without a running scene the map stays empty and the filter below drops every scene-graph
        // listener.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            numberInDrawingOrder(scene, drawn);
        }
        // This has to come before the sort, because drawn.at() throws for a node that was not
        // numbered.
        std::erase_if(graph, [&](const EventListener* l) { return !drawn.contains(l->_node); });
        // Front first: the node drawn last comes first.
        std::stable_sort(graph.begin(), graph.end(),
                         [&](const EventListener* a, const EventListener* b) {
                             return drawn.at(a->_node) > drawn.at(b->_node);
                         });
    }

    Delivery delivery;
    for (auto* group : {&below, &graph, &above}) {
        for (EventListener* listener : *group) delivery.add(listener);
    }
    return delivery;
}

bool EventDispatcher::isLive(const Delivery& delivery, std::size_t index) {
    const EventListener* listener = delivery.listeners[index];
    // A listener taken under registration 7 and re-added during the dispatch as 9 fails this
    // comparison, although it is registered again.
    return listener->_registered && listener->_registration == delivery.registrations[index] &&
           listener->_enabled && !listener->_paused;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    switch (event->getType()) {
    case Event::Type::Custom:
        // The cast relies on Type::Custom being given to EventCustom objects only.
        dispatchCustom(static_cast<EventCustom*>(event));
        break;
    case Event::Type::Touch:
        log("event dispatcher: touches go through dispatchTouch");
        break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchCustom(&event);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    const std::string& name = event->getEventName();
    Delivery delivery = ordered([&name](const EventListener* listener) {
        return listener->_type == EventListener::Type::Custom &&
               static_cast<const EventListenerCustom*>(listener)->getEventName() == name;
    });
    // Nothing resets the stop flag, so an event object that was stopped once reaches nobody when
    // it is sent again.
    for (std::size_t i = 0; i < delivery.listeners.size() && !event->isStopped(); ++i) {
        if (!isLive(delivery, i)) continue;
        auto* listener = static_cast<EventListenerCustom*>(delivery.listeners[i]);
        if (!listener->_callback) continue;
        event->_currentTarget = listener->_node;
        listener->_callback(event);
    }
    // The sender may keep the event, so the target is not left pointing at the last listener's
    // node.
    event->_currentTarget = nullptr;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location,
                                    Vec2 locationInView) {
    if (phase == TouchPhase::Began) {
        beginTouch(id, location, locationInView);
    } else {
        continueTouch(phase, id, location, locationInView);
    }
}

void EventDispatcher::beginTouch(int id, Vec2 location, Vec2 locationInView) {
    if (!_enabled) return;
    // A touch that begins again without having ended lost its end somewhere: cancel it.
    if (_touches.contains(id)) continueTouch(TouchPhase::Cancelled, id, location, locationInView);

    auto touch = std::make_shared<Touch>(id, location, locationInView);
    Delivery candidates = ordered([](const EventListener* listener) {
        return listener->_type == EventListener::Type::TouchOneByOne;
    });
    Delivery claimers;
    Event event(Event::Type::Touch);
    for (std::size_t i = 0; i < candidates.listeners.size() && !event.isStopped(); ++i) {
        if (!isLive(candidates, i)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(candidates.listeners[i]);
        if (!listener->onTouchBegan) continue;
        event._currentTarget = listener->_node;
        if (!listener->onTouchBegan(touch.get(), &event)) continue;
        claimers.listeners.pushBack(listener);
        // The number comes from the snapshot, not from the listener. If onTouchBegan removed and
        // re-added its own listener, the claim is then already dead and does not pass to the new
        // registration.
        claimers.registrations.push_back(candidates.registrations[i]);
        // Earlier claimers that do not swallow keep their claim. If A claims, B claims and
        // swallows, and C follows, the claimers are A and B and C is never asked.
        if (listener->isSwallowTouches()) break;
    }
    // Stored only after the loop, so a move of this touch dispatched from inside a Began callback
    // finds no entry and is dropped.
    if (!claimers.empty()) _touches[id] = TouchState{std::move(touch), std::move(claimers)};
}

void EventDispatcher::continueTouch(TouchPhase phase, int id, Vec2 location,
                                    Vec2 locationInView) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // Holding the touch here keeps it alive if a callback dispatches its end and so erases the map
    // entry during the loop.
    std::shared_ptr<Touch> touch = it->second.touch;
    Delivery claimers;
    // A move copies the claimers because the touch goes on. An end or cancel takes them out and
    // erases the entry before any callback runs, so a callback may begin a new touch with the same
    // id.
    if (phase == TouchPhase::Moved) {
        claimers = it->second.claimers;
    } else {
        claimers = std::move(it->second.claimers);
        _touches.erase(it);
    }
    // Done once before the loop, so all claimers of this phase see the same positions. A touch at
    // (10, 10) moved to (14, 10) reports a delta of (4, 0) to each.
    touch->moveTo(location, locationInView);

    Event event(Event::Type::Touch);
    for (std::size_t i = 0; i < claimers.listeners.size() && !event.isStopped(); ++i) {
        if (!isLive(claimers, i)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(claimers.listeners[i]);
        const EventListenerTouchOneByOne::Callback& callback =
            phase == TouchPhase::Moved   ? listener->onTouchMoved
            : phase == TouchPhase::Ended ? listener->onTouchEnded
                                         : listener->onTouchCancelled;
        if (!callback) continue;
        event._currentTarget = listener->_node;
        callback(touch.get(), &event);
    }
}

}  // namespace engine
