#pragma once
// An event handed to listeners: its kind, the node of the listener being called, and a flag
// that stops delivery to the remaining listeners.
namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Custom };

    explicit Event(Type type);
    virtual ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return _type; }
    // Listeners after the current one do not receive this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called; null for fixed-priority listeners.
    Node* getCurrentTarget() const { return _currentTarget; }

private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
