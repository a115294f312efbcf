#pragma once
// Drives a ProgressTarget node's percentage from its current value to another.
#include "engine/actions/action_interval.h"

namespace engine {

class ProgressTarget;

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);
    ProgressTo* clone() const override;
    // A target that is not a ProgressTarget is left alone.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    float _to = 100;
    float _from = 0;
    ProgressTarget* _progress = nullptr;
};

}  // namespace engine
