/*
 * Keeps the blending of BezierBy and changes the start: the configured points are used as they
 * stand, and only _from is read from the node.
 */
#include "engine/actions/bezier_to.h"

#include "engine/scene/node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const {
    return create(_duration, _config);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getPosition();
    _control1 = _config.controlPoint1;
    _control2 = _config.controlPoint2;
    _to = _config.endPosition;
}

}  // namespace engine
