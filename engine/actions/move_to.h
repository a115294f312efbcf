#pragma once
// Moves a node in a straight line to a position.
#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _to;
    Vec2 _from;
};

}  // namespace engine
