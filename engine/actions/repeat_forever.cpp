/*
 * Drives the child from step, adding up time in _elapsed and taking off one duration for each
 * finished run. The child restarts as soon as a run ends, so step closes by placing it at the time
 * left over.
 */
#include "engine/actions/repeat_forever.h"

#include <algorithm>

#include "engine/actions/action_interval.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    assignRetained(_action, action);
    return true;
}

RepeatForever::~RepeatForever() {
    if (_action) _action->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<FiniteTimeAction*>(_action->clone()));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _actionStarted = false;
}

void RepeatForever::stop() {
    if (_actionStarted) {
        _actionStarted = false;
        _action->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    const double duration = _action->getDuration();
    if (!_actionStarted) {
        _actionStarted = true;
        _action->startWithTarget(_target);
    }
    // A zero duration would keep the loop below from ending, since subtracting it leaves _elapsed
    // as it was.
    if (duration <= ActionInterval::END_TOLERANCE) {
        ActionInterval::updateActionAt(_action, duration);
        if (!_target) return;
        _actionStarted = false;
        _action->stop();
        return;
    }
    _elapsed += dt;
    while (_elapsed >= duration - ActionInterval::END_TOLERANCE) {
        ActionInterval::updateActionAt(_action, duration);
        if (!_target) return;
        _action->stop();
        // With a 1-second child and 2.5 seconds elapsed, two runs finish and the third is placed
        // at 0.5.
        _elapsed -= duration;
        _action->startWithTarget(_target);
    }
    // A run may end up to END_TOLERANCE early, which leaves _elapsed just below zero.
    ActionInterval::updateActionAt(_action, std::max(0.0, _elapsed));
}

}  // namespace engine
