#pragma once
// The interlude between Classic levels: a black hole shrinks to a bang, then the next level.
#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

namespace Corundex {

class ClassicLevelUpScene : public engine::Layer {
public:
    static constexpr int EFFECT_TAG = 1000;
    static constexpr float SHRINK_DELAY = 2.5f;
    static constexpr float SHRINK_STEP = 0.05f;
    static constexpr float NEXT_LEVEL_DELAY = 1.5f;

    static engine::Scene* createScene();
    static ClassicLevelUpScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // One step of the shrinking; the bang when the radius has reached 20.
    void shrinkBlackHole(float dt);
    // How much one step takes off a start radius.
    static float shrinkAmount(float radius);
};

}  // namespace Corundex
