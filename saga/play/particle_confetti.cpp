/*
 * Sets up a gravity-driven particle emitter near the bottom of the window, as wide as the screen
 * and a little more.
 */
#include "saga/play/particle_confetti.h"

#include "engine/scene/director.h"

namespace Buzzaria {

ParticleConfetti* ParticleConfetti::create() {
    return createWithTotalParticles(DEFAULT_PARTICLES);
}

ParticleConfetti* ParticleConfetti::createWithTotalParticles(int n) {
    return engine::createAutoreleased<ParticleConfetti>(n);
}

bool ParticleConfetti::init(int n) {
    if (!initWithTotalParticles(n)) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setDuration(3);
    setEmitterMode(Mode::GRAVITY);
    setGravity(engine::Vec2(0, -220));
    setSpeed(50);
    setSpeedVar(30);
    setRadialAccel(10);
    setRadialAccelVar(70);
    // A variance of 360 around 0 sends pieces in every direction.
    setAngle(0);
    setAngleVar(360);
    // Pieces live exactly 3 seconds, so the last ones vanish about 6 seconds after the start.
    setLife(3);
    setLifeVar(0);
    setStartSize(40);
    setStartSizeVar(20);
    setEndSize(60);
    setEndSizeVar(20);
    setStartColor(engine::Color4F(1, 1, 1, 1));
    setStartColorVar(engine::Color4F(0, 0, 0, 0));
    // Only alpha differs from the start colour, so pieces fade without changing tint.
    setEndColor(engine::Color4F(1, 1, 1, 0));
    setEndColorVar(engine::Color4F(0, 0, 0, 0));
    // Ten a second for 3 seconds is about 30 pieces, below the default capacity of 50.
    setEmissionRate(10);
    setPositionType(PositionType::RELATIVE);
    setBlendAdditive(false);
    setPosition(window.width / 2, 60);
    setPosVar(engine::Vec2(0.55f * window.width, 20));
    return true;
}

}  // namespace Buzzaria
