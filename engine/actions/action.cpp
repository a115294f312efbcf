/*
 * Defaults that leave the node unchanged and report done at once.
 */
#include "engine/actions/action.h"

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

// Leaves _originalTarget set, so getOriginalTarget() still returns the node afterwards.
void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
