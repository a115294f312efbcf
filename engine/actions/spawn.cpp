/*
 * Gives every child the same time, counted from the common start, and tracks each with a state at
 * the same index in _states. updateAt starts idle children, places running ones and stops those
 * whose end has passed. A finished child is skipped until the next start sets it back to idle, so
 * it cannot overwrite later changes to the node.
 */
#include "engine/actions/spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        _actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    _states.assign(_actions.size(), State::Idle);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) {
        copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    }
    return createWithVector(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_states.begin(), _states.end(), State::Idle);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] != State::Running) continue;
        // Set before the call, so a stop that comes back here from the child skips it.
        _states[i] = State::Finished;
        _actions[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateAt(static_cast<double>(t) * _duration);
}

void Spawn::updateAt(double seconds) {
    for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_states[i] == State::Finished) continue;
        FiniteTimeAction* action = _actions[i];
        if (_states[i] == State::Idle) {
            _states[i] = State::Running;
            action->startWithTarget(_target);
        }
        const double duration = action->getDuration();
        // With children of 1 and 3 seconds, a step at 2 seconds ends the first at 1 and places the
        // second at 2.
        if (seconds < duration - END_TOLERANCE) {
            updateActionAt(action, seconds);
            continue;
        }
        updateActionAt(action, duration);
        // The child's update may have stopped the spawn, which has then already marked and stopped
        // this child.
        if (!_target) return;
        _states[i] = State::Finished;
        action->stop();
    }
}

}  // namespace engine
