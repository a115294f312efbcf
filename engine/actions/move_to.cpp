/*
 * The destination is set at creation and the start point is read from the node at each start, so a
 * second run from the destination holds the node still.
 */
#include "engine/actions/move_to.h"

#include "engine/scene/node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _to = position;
    return initWithDuration(duration);
}

// The start point is not copied; the clone reads its own when started.
MoveTo* MoveTo::clone() const {
    return create(_duration, _to);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target) _target->setPosition(lerp(_from.x, _to.x, t), lerp(_from.y, _to.y, t));
}

}  // namespace engine
