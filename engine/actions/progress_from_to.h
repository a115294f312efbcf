#pragma once
// Drives a ProgressTarget node's percentage from one value to another.
#include "engine/actions/action_interval.h"

namespace engine {

class ProgressTarget;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    // A target that is not a ProgressTarget is left alone.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    float _from = 0;
    float _to = 100;
    ProgressTarget* _progress = nullptr;
};

}  // namespace engine
