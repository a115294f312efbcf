#pragma once
// Multiplies a node's scale by a factor, uniform or per axis.
#include "engine/actions/action_interval.h"

namespace engine {

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _factorX = 1, _factorY = 1;
    float _fromX = 1, _fromY = 1;
    float _toX = 1, _toY = 1;
};

}  // namespace engine
