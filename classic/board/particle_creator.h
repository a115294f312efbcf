#pragma once
// Particle presets of the classic game, configured in code.
#include "engine/particles/particle_system.h"

namespace Corundex {

enum ParticleTypes : int {
    PARTICLE_FLAME = 1,
    PARTICLE_FIRE = 2,
    PARTICLE_COMET = 3,
    PARTICLE_STAR_LINE = 4,
    PARTICLE_BLACK_HOLE = 5,
    PARTICLE_BANG = 6,
    PARTICLE_MAGIC_FIRE = 7,
    PARTICLE_HYPERCUBE_STARS = 8,
    PARTICLE_SPINNING_RING = 9,
    PARTICLE_LOAD_FIRE = 10,
    PARTICLE_EXPLODING_RING = 11,
};

class ParticleCreator : public engine::ParticleSystem {
public:
    // `colour` (0xRRGGBB) tints the start colours, 0 keeps the preset's; `width` and `height`,
    // when above 0, spread the emitter over that area. Null for a value outside 1..11, or when
    // the preset's texture is missing (one log line naming it).
    static ParticleCreator* create(ParticleTypes type, unsigned colour = 0, int width = 0,
                                   int height = 0);
    using engine::ParticleSystem::initWithTotalParticles;
    bool init(ParticleTypes type, unsigned colour, int width, int height);

    // The particle count each preset is made with; 0 for an unknown value.
    static int particleCountOf(ParticleTypes type);
    ParticleTypes getType() const { return _type; }

    bool initFlameWithTotalParticles(int count);
    bool initFireWithTotalParticles(int count);
    bool initCometWithTotalParticles(int count);
    bool initStarLine();
    bool initBlackHole();
    bool initBang();
    bool initMagicFire();
    bool initHypercupeStars();
    bool initSpinningRing();
    bool initLoadFire();
    bool initExplodingRing();

private:
    bool start(int count, const char* texture);
    ParticleTypes _type = PARTICLE_MAGIC_FIRE;
};

}  // namespace Corundex
