#pragma once
// The base of every listener: kind, enabled flag, and the registration state the event
// dispatcher keeps (fixed priority or associated node, paused while the node is not running).
#include <cstdint>

#include "engine/base/ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Custom };

    ~EventListener() override;

    Type getType() const { return _type; }
    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Set while the associated node is outside the running tree or paused.
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    // 0 for a listener with scene-graph priority.
    int getFixedPriority() const { return _fixedPriority; }
    // Null for a listener with fixed priority or one that is not registered.
    Node* getAssociatedNode() const { return _node; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    int _fixedPriority = 0;
    Node* _node = nullptr;
    // Changes on every registration, so a listener removed and added again during one
    // dispatch is told apart from its earlier registration.
    std::uint64_t _registration = 0;
};

}  // namespace engine
