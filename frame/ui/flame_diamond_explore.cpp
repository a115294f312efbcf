/*
 * Sets up a one-shot additive particle burst that sprays in all directions, sinks slightly and
 * fades out.
 */
#include "frame/ui/flame_diamond_explore.h"

#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

FlameDiamondExplore* FlameDiamondExplore::create() {
    auto* burst = new FlameDiamondExplore();
    if (!burst->initWithTotalParticles(PARTICLES)) {
        delete burst;
        return nullptr;
    }
    burst->autorelease();
    return burst;
}

bool FlameDiamondExplore::initWithTotalParticles(int count) {
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->addImage("fire.png");
    // Stops before any setting is applied, and create then deletes the object.
    if (!texture || !engine::ParticleSystem::initWithTotalParticles(count)) return false;
    setTexture(texture);
    setDuration(0.1f);
    setEmitterMode(Mode::GRAVITY);
    setPositionType(PositionType::RELATIVE);
    setAngle(90);
    setAngleVar(360);
    setSpeed(60);
    setSpeedVar(30);
    setGravity({0, -40});
    setLife(0.5f);
    setLifeVar(0.2f);
    setStartSize(14);
    setStartSizeVar(4);
    setEndSize(2);
    setStartColor({1, 0.6f, 0.2f, 1});
    setStartColorVar({0, 0.2f, 0.1f, 0});
    setEndColor({1, 0.2f, 0, 0});
    // Matches the 0.1 s duration so the whole count is emitted within it: 40 / 0.1 = 400 particles
    // per second. A particle lives 0.7 s at most.
    setEmissionRate(static_cast<float>(count) / 0.1f);
    setBlendAdditive(true);
    setAutoRemoveOnFinish(true);
    return true;
}
