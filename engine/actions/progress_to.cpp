/*
 * Reads the percentage shown at start and moves it to the value set at creation, so a second run
 * from that value holds still.
 */
#include "engine/actions/progress_to.h"

#include "engine/actions/progress_target.h"
#include "engine/scene/node.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    _to = percentage;
    return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const {
    return create(_duration, _to);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _progress = dynamic_cast<ProgressTarget*>(target);
    // When the cast fails _from keeps its old value, which does no harm because update checks the
    // same pointer.
    if (_progress) _from = _progress->getPercentage();
}

void ProgressTo::stop() {
    _progress = nullptr;
    ActionInterval::stop();
}

void ProgressTo::update(float t) {
    if (_progress) _progress->setPercentage(lerp(_from, _to, t));
}

}  // namespace engine
