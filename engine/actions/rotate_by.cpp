/*
 * Reads the node's rotation at each start and turns it by the full angle, so repeated runs add up.
 */
#include "engine/actions/rotate_by.h"

#include "engine/scene/node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    _degrees = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getRotation();
    // Not wrapped: 350 plus 20 gives 370, and 720 degrees makes two whole turns.
    _to = _from + _degrees;
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(lerp(_from, _to, t));
}

}  // namespace engine
