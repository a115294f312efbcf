#pragma once
// Flames running along the outline of a flame gem: a batch of hidden "flame_gem_fire.png"
// sprites, one shown at a random point of the colour's outline at every spawn tick, each
// fading in, shrinking and fading out while it drifts toward the gem's middle height. The node
// sits on the gem's centre; the flames are animated in its per-frame update (no actions).
#include <vector>

#include "classic/board/diamond_types.h"
#include "engine/scene/node.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

namespace Corundex {

class FlameGemFireBatch : public engine::Node {
public:
    static constexpr float FLAME_LIFE = 0.45f;

    // Null (one log line) when "flame_gem_fire.png" is missing.
    static FlameGemFireBatch* create(DIAMOND_COLOR colour, int count);
    using engine::Node::init;
    bool init(DIAMOND_COLOR colour, int count);

    // Spawns a flame every 1/60 s (behind the gem) or every 0.1 s (in front of it).
    void playBackgroundEffect();
    void playFrontEffect();
    void stopEffect();

    // The outline of the gem picture of a colour, in fractions of the gem width around its
    // centre.
    static std::vector<engine::Vec2> getFlameGemEffectPoints(int colour);
    const std::vector<engine::Vec2>& getOutline() const { return _outline; }
    int getLiveFlameCount() const;
    float getSpawnInterval() const { return _spawnInterval; }

    void update(float dt) override;
    // Walks only the shown sprites of the pool.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

private:
    struct Flame {
        engine::Sprite* sprite = nullptr;  // child of the batch
        float age = 0;
        float startScale = 1;
        engine::Vec2 start;
        bool live = false;
    };
    void spawn();

    engine::SpriteBatchNode* _batch = nullptr;
    std::vector<Flame> _flames;
    std::vector<engine::Vec2> _outline;  // design units around the centre
    float _fireWidth = 0;
    float _spawnInterval = 0;  // 0: stopped
    float _untilSpawn = 0;
    std::size_t _next = 0;
};

}  // namespace Corundex
