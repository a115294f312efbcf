/*
 * Splits the time since the start into finished runs and a time within the current run, using one
 * child action for all of them. update turns its fraction into seconds for updateAt, which first
 * catches up on the runs that have ended. _finished and _actionStarted carry the place between
 * calls, so each start resets both.
 */
#include "engine/actions/repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    assignRetained(_action, action);
    _times = times;
    const double total = static_cast<double>(action->getDuration()) * times;
    return initWithDuration(static_cast<float>(total));
}

Repeat::~Repeat() {
    if (_action) _action->release();
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(_action->clone()), _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished = 0;
    _actionStarted = false;
}

void Repeat::stop() {
    if (_actionStarted) {
        _actionStarted = false;
        _action->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    updateAt(static_cast<double>(t) * _duration);
}

void Repeat::updateAt(double seconds) {
    const double duration = _action->getDuration();
    while (_target && _finished < _times) {
        if (!_actionStarted) {
            _actionStarted = true;
            _action->startWithTarget(_target);
        }
        const double start = duration * _finished;
        // The float duration may round below times * duration; the last run ends at it.
        const double end = std::min(start + duration, static_cast<double>(_duration));
        // With a 2-second child run 3 times, a first call at 5 seconds finishes two runs and
        // places the third at 1 second.
        if (seconds < end - END_TOLERANCE) {
            updateActionAt(_action, seconds - start);
            return;
        }
        updateActionAt(_action, duration);
        // The child's update may have stopped this action, and stop has then already stopped the
        // child.
        if (!_target) return;
        _actionStarted = false;
        _action->stop();
        ++_finished;
    }
}

}  // namespace engine
