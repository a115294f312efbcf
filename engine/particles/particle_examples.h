#pragma once
// Ready-made emitters configured in code.
#include "engine/particles/particle_system.h"

namespace engine {

// An endless star burst: particles leave in every direction, are pulled back towards the
// centre and swirl a little; additive, fading from grey-white to nothing. No texture.
class ParticleFlower : public ParticleSystem {
public:
    static constexpr int DEFAULT_PARTICLES = 250;
    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(int numberOfParticles);
    bool initWithTotalParticles(int numberOfParticles) override;
};

}  // namespace engine
