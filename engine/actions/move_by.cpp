/*
 * Takes the node's position as the start of the line, adds the offset once, and from then on
 * writes points between those two fixed ends.
 */
#include "engine/actions/move_by.h"

#include "engine/scene/node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    return createAutoreleased<MoveBy>(duration, offset);
}

bool MoveBy::init(float duration, const Vec2& offset) {
    _offset = offset;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _offset);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated run moves on by the offset again.
    _from = target->getPosition();
    _to = _from + _offset;
}

void MoveBy::update(float t) {
    if (_target) _target->setPosition(lerp(_from.x, _to.x, t), lerp(_from.y, _to.y, t));
}

}  // namespace engine
