#pragma once
// Moves a node along a cubic Bezier curve given in the parent's space.
#include "engine/actions/bezier_by.h"

namespace engine {

class BezierTo : public BezierBy {
public:
    // The control points and the end are positions in the parent's space.
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace engine
