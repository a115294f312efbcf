/*
 * Blends a node's opacity from the value it has at the start to _to, through lerpByte(). FadeIn
 * and FadeOut add just their own creation and copying.
 */
#include "engine/actions/fade_to.h"

#include "engine/scene/node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at every start, so a fade continues from the current opacity: a FadeOut begun at 128
    // passes 64 at t = 0.5.
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

}  // namespace engine
