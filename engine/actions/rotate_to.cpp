/*
 * Fixes both ends of the turn at start, choosing the end angle so that the node never turns more
 * than 180 degrees.
 */
#include "engine/actions/rotate_to.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    _degrees = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _degrees);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getRotation();
    const float turn = _degrees - _from;
    // From 350 to 10 the turn is -340, whose remainder is 20, so _to becomes 370.
    _to = std::fabs(turn) <= 180 ? _degrees : _from + std::remainder(turn, 360.0f);
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(lerp(_from, _to, t));
}

}  // namespace engine
