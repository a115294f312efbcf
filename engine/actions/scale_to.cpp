/*
 * Moves each axis from the scale found at start to one set at creation, so the result does not
 * depend on the starting scale.
 */
#include "engine/actions/scale_to.h"

#include "engine/scene/node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _toX = scaleX;
    _toY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _toX, _toY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read again at each start; a repeated run that begins at the end scale changes nothing.
    _fromX = target->getScaleX();
    _fromY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(lerp(_fromX, _toX, t), lerp(_fromY, _toY, t));
}

}  // namespace engine
