/*
 * Turns frame times into progress. step() adds dt to _elapsed, updateAt() divides the seconds by
 * the duration, and update(t) applies the result. startWithTarget() sets the clock back to 0.
 */
#include "engine/actions/action_interval.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::isDone() const {
    return _elapsed >= _duration - END_TOLERANCE;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // The sum can overshoot, so the last step passes the duration itself: two frames of 0.6 s in a
    // 1 s action end at t = 1, not 1.2.
    updateAt(isDone() ? static_cast<double>(_duration) : _elapsed);
}

void ActionInterval::updateAt(double seconds) {
    update(_duration > 0 ? static_cast<float>(seconds / _duration) : 1.0f);
}

bool ActionInterval::initWithDuration(float duration) {
    _duration = duration > 0 ? duration : 0;
    return true;
}

void ActionInterval::updateActionAt(FiniteTimeAction* action, double seconds) {
    if (auto* interval = dynamic_cast<ActionInterval*>(action)) {
        interval->updateAt(seconds);
        return;
    }
    const float duration = action->getDuration();
    action->update(duration > 0 ? static_cast<float>(seconds / duration) : 1.0f);
}

std::uint8_t ActionInterval::lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float value = std::round(lerp(from, to, t));
    // Eased progress can leave [0, 1]: 0 to 255 at t = 1.2 gives 306, and converting that to a
    // byte unclamped is undefined.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace engine
