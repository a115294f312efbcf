/*
 * Builds and copies the action; the waiting itself is ActionInterval's clock running over an empty
 * update().
 */
#include "engine/actions/delay_time.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

}  // namespace engine
