#pragma once
// Small sparks rising around a flame gem: a batch of 50 hidden "small_fire.png" sprites; at each
// 1/60 s tick a spark starts with probability 0.3 (behind the gem) or 0.1 (in front of it),
// below the gem's centre, and rises while it fades in, holds and fades out. Animated in the
// node's per-frame update.
#include <vector>

#include "classic/board/diamond_types.h"
#include "engine/scene/node.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

namespace Corundex {

class SmallFireBatch : public engine::Node {
public:
    static constexpr int SPARK_COUNT = 50;
    static constexpr float SPARK_LIFE = 1.05f;

    // Null (one log line) when "small_fire.png" is missing.
    static SmallFireBatch* create(DIAMOND_COLOR colour);
    using engine::Node::init;
    bool init(DIAMOND_COLOR colour);

    void playBackgroundEffect() { _chance = 0.3f; }
    void playFrontEffect() { _chance = 0.1f; }
    void stopEffect() { _chance = 0; }
    int getLiveSparkCount() const;

    void update(float dt) override;
    // Walks only the shown sprites of the pool.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

private:
    struct Spark {
        engine::Sprite* sprite = nullptr;
        float age = 0;
        engine::Vec2 start;
        bool live = false;
    };
    void spawn();

    engine::SpriteBatchNode* _batch = nullptr;
    std::vector<Spark> _sparks;
    float _gemWidth = 0, _gemHeight = 0;
    float _chance = 0;
    float _untilTick = 0;
};

}  // namespace Corundex
