/*
 * Multiplies the scale found at start by the factors and moves between the two, each axis on its
 * own; a uniform factor is the per-axis case with equal values.
 */
#include "engine/actions/scale_by.h"

#include "engine/scene/node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromX = target->getScaleX();
    _fromY = target->getScaleY();
    // A start of 2 with factor 1.5 ends at 3; a start of 0 stays at 0.
    _toX = _fromX * _factorX;
    _toY = _fromY * _factorY;
}

void ScaleBy::update(float t) {
    if (_target) _target->setScale(lerp(_fromX, _toX, t), lerp(_fromY, _toY, t));
}

}  // namespace engine
