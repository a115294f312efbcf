#pragma once
// Moves a node in a straight line by an offset from where it starts.
#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& offset);
    bool init(float duration, const Vec2& offset);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _offset;
    Vec2 _from;
    Vec2 _to;
};

}  // namespace engine
