#pragma once
// Actions of duration 0: callbacks, removing the node, showing and hiding it. Each applies
// itself once, on the first frame after it starts (never inside runAction).
#include <functional>

#include "engine/actions/action_interval.h"

namespace engine {

class ActionInstant : public ActionInterval {};

class CallFunc : public ActionInstant {
public:
    // An empty function makes an action that does nothing.
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    std::function<void()> _function;
};

// Calls the function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

// Removes the node from its parent with clean-up, which stops its actions.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override;
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    void update(float t) override;
};

}  // namespace engine
