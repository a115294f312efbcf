#pragma once
// Waits for its duration and changes nothing.
#include "engine/actions/action_interval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    void update(float) override {}
};

}  // namespace engine
