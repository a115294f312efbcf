/*
 * Moves a node along a cubic curve whose points are fixed when the action starts.
 * startWithTarget() adds the offsets in _config to the node's position, and update() blends the
 * resulting points. It sets the position outright, so moves made by other code in the meantime are
 * overwritten.
 */
#include "engine/actions/bezier_by.h"

#include "engine/scene/node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return create(_duration, _config);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getPosition();
    _control1 = _from + _config.controlPoint1;
    _control2 = _from + _config.controlPoint2;
    _to = _from + _config.endPosition;
}

void BezierBy::update(float t) {
    if (!_target) return;
    // Bernstein form: exactly the start at t = 0 and the end at t = 1.
    const float u = 1 - t;
    // The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    _target->setPosition(w0 * _from.x + w1 * _control1.x + w2 * _control2.x + w3 * _to.x,
                         w0 * _from.y + w1 * _control1.y + w2 * _control2.y + w3 * _to.y);
}

}  // namespace engine
