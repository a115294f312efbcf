#pragma once
// Scales a node to a scale, uniform or per axis.
#include "engine/actions/action_interval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _toX = 1, _toY = 1;
    float _fromX = 1, _fromY = 1;
};

}  // namespace engine
