#pragma once
// A confetti emitter of the level pass: pieces thrown up that fall and fade for three seconds.
#include "engine/particles/particle_system.h"

namespace Buzzaria {

class ParticleConfetti : public engine::ParticleSystem {
public:
    static constexpr int DEFAULT_PARTICLES = 50;
    static ParticleConfetti* create();
    static ParticleConfetti* createWithTotalParticles(int n);
    using engine::ParticleSystem::init;
    bool init(int n);
};

}  // namespace Buzzaria
