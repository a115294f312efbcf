#pragma once
// Rotates a node to an angle (degrees, clockwise) the short way round.
#include "engine/actions/action_interval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    // When the angle lies more than half a turn away, the node turns the other way and ends
    // on an equivalent angle.
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _degrees = 0;
    float _from = 0;
    float _to = 0;
};

}  // namespace engine
