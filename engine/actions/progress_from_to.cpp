/*
 * Writes a percentage between two values fixed at creation, through a pointer found by a cast at
 * start and dropped at stop.
 */
#include "engine/actions/progress_from_to.h"

#include "engine/actions/progress_target.h"
#include "engine/scene/node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    _from = fromPercentage;
    _to = toPercentage;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(_duration, _from, _to);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a node of another type; update checks the pointer, so such a node is never written.
    _progress = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::stop() {
    // After this a late update writes nothing.
    _progress = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float t) {
    if (_progress) _progress->setPercentage(lerp(_from, _to, t));
}

}  // namespace engine
