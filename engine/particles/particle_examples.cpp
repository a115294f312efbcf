/*
 * Builds a particle system whose look is set entirely in code. The base class sizes and resets the
 * particle pool first, then the setters describe the emitter, and the emission rate comes last
 * because it depends on the pool size and the life span.
 */
#include "engine/particles/particle_examples.h"

#include "engine/scene/director.h"

namespace engine {

ParticleFlower* ParticleFlower::create() {
    return createWithTotalParticles(DEFAULT_PARTICLES);
}

ParticleFlower* ParticleFlower::createWithTotalParticles(int numberOfParticles) {
    auto* flower = new ParticleFlower();
    if (!flower->initWithTotalParticles(numberOfParticles)) {
        delete flower;
        return nullptr;
    }
    flower->autorelease();
    return flower;
}

bool ParticleFlower::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    setDuration(DURATION_INFINITY);
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2::ZERO);
    setSpeed(75);
    setSpeedVar(12);
    setRadialAccel(-55);
    setRadialAccelVar(0);
    setTangentialAccel(18);
    setTangentialAccelVar(0);
    setAngle(90);
    // Any variance of 180 or more already covers the full circle around the base angle.
    setAngleVar(360);
    Size visible = Director::getInstance()->getVisibleSize();
    setPosition(visible.width / 2, visible.height / 2);
    setPosVar(Vec2::ZERO);
    setLife(3.5f);
    setLifeVar(1);
    setStartSize(28);
    setStartSizeVar(8);
    setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    // With the variance below, each colour channel starts between 0.1 and 1.
    setStartColor({0.55f, 0.55f, 0.55f, 1});
    setStartColorVar({0.45f, 0.45f, 0.45f, 0.4f});
    setEndColor({0, 0, 0, 0});
    setEndColorVar({0, 0, 0, 0});
    // With 250 particles living 3.5 seconds this is about 71 a second, which replaces the pool
    // once per average life.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getLife());
    setBlendAdditive(true);
    return true;
}

}  // namespace engine
