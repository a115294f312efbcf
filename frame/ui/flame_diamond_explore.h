#pragma once
// The short burst of fire shown where a gem or a saga piece breaks (texture "fire.png"); it
// removes itself when its particles are gone.
#include "engine/particles/particle_system.h"

class FlameDiamondExplore : public engine::ParticleSystem {
public:
    static constexpr int PARTICLES = 40;

    // Null (one log line) when "fire.png" is missing.
    static FlameDiamondExplore* create();
    bool initWithTotalParticles(int count) override;
};
