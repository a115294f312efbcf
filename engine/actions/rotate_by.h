#pragma once
// Rotates a node by an angle (degrees, clockwise) from where it starts.
#include "engine/actions/action_interval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _degrees = 0;
    float _from = 0;
    float _to = 0;
};

}  // namespace engine
