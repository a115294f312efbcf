/*
 * Places children one at a time on a timeline that init builds as running sums of their durations.
 * updateAt walks forward from _current, finishing each child whose end has passed and placing the
 * first that is still running. _current only grows until the next start, so an earlier time does
 * not bring back a finished child.
 */
#include "engine/actions/sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double end = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        _actions.pushBack(action);
        end += action->getDuration();
        _ends.push_back(end);
    }
    initWithDuration(static_cast<float>(end));
    // The float duration may round below the sum; the last step, placed at the duration,
    // still ends every action.
    const double duration = _duration;
    for (double& actionEnd : _ends) actionEnd = std::min(actionEnd, duration);
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) {
        copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    }
    return createWithVector(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_currentStarted && _current < _actions.size()) {
        // Cleared before the call, so a stop that comes back here from the child does not stop it
        // twice.
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updateAt(static_cast<double>(t) * _duration);
}

void Sequence::updateAt(double seconds) {
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            _currentStarted = true;
            action->startWithTarget(_target);
        }
        // Children of 1 and 2 seconds have ends 1 and 3, so 1.5 seconds finishes the first and
        // places the second at 0.5.
        const double start = _current == 0 ? 0 : _ends[_current - 1];
        if (seconds < _ends[_current] - END_TOLERANCE) {
            updateActionAt(action, seconds - start);
            return;
        }
        // The child's own duration, not the step's time, so a late step still lands it exactly on
        // its end.
        updateActionAt(action, action->getDuration());
        if (!_target) return;
        _currentStarted = false;
        action->stop();
        ++_current;
    }
}

}  // namespace engine
