#pragma once
// Moves a node along a cubic Bezier curve given relative to where it starts.
#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"

namespace engine {

// Two control points and the end of a cubic curve that starts at the node's position.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    // The points are offsets from the node's position at the start.
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig _config;
    // The curve in the parent's space, fixed at the start.
    Vec2 _from, _control1, _control2, _to;
};

}  // namespace engine
