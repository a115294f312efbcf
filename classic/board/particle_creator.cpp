/*
 * Builds one of eleven particle effects from a type number. The chosen preset first calls start()
 * for the texture, particle pool and common defaults, then overrides what it needs. The caller's
 * tint and area are applied last, because the preset sets those values too. Endless presets run
 * until stopped from outside, while the star line, bang and exploding ring end by themselves and
 * ask to be removed when finished.
 */
#include "classic/board/particle_creator.h"

#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"

namespace Corundex {

namespace {

constexpr const char* FIRE_TEXTURE = "fire.png";
constexpr const char* STARS_TEXTURE = "stars.png";
constexpr const char* MAGIC_FIRE_TEXTURE = "magic_fire.png";

}  // namespace

// Sizes the particle pool and, in the presets, also sets the emission rate, so changing a number
// here changes both the density and the cost of an effect.
int ParticleCreator::particleCountOf(ParticleTypes type) {
    switch (type) {
        case PARTICLE_FLAME:
            return 100;
        case PARTICLE_FIRE:
            return 200;
        case PARTICLE_COMET:
            return 407;
        case PARTICLE_STAR_LINE:
            return 350;
        case PARTICLE_BLACK_HOLE:
            return 2000;
        case PARTICLE_BANG:
            return 2000;
        case PARTICLE_MAGIC_FIRE:
            return 381;
        case PARTICLE_HYPERCUBE_STARS:
            return 10;
        case PARTICLE_SPINNING_RING:
            return 400;
        case PARTICLE_LOAD_FIRE:
            return 65;
        case PARTICLE_EXPLODING_RING:
            return 800;
        default:
            return 0;
    }
}

ParticleCreator* ParticleCreator::create(ParticleTypes type, unsigned colour, int width,
                                         int height) {
    auto* system = new ParticleCreator();
    if (!system->init(type, colour, width, height)) {
        // Not yet handed to the autorelease pool at this point, so a failed object has to be
        // deleted by hand.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleCreator::init(ParticleTypes type, unsigned colour, int width, int height) {
    _type = type;
    bool made = false;
    switch (type) {
        case PARTICLE_FLAME:
            made = initFlameWithTotalParticles(particleCountOf(type));
            break;
        case PARTICLE_FIRE:
            made = initFireWithTotalParticles(particleCountOf(type));
            break;
        case PARTICLE_COMET:
            made = initCometWithTotalParticles(particleCountOf(type));
            break;
        case PARTICLE_STAR_LINE:
            made = initStarLine();
            break;
        case PARTICLE_BLACK_HOLE:
            made = initBlackHole();
            break;
        case PARTICLE_BANG:
            made = initBang();
            break;
        case PARTICLE_MAGIC_FIRE:
            made = initMagicFire();
            break;
        case PARTICLE_HYPERCUBE_STARS:
            made = initHypercupeStars();
            break;
        case PARTICLE_SPINNING_RING:
            made = initSpinningRing();
            break;
        case PARTICLE_LOAD_FIRE:
            made = initLoadFire();
            break;
        case PARTICLE_EXPLODING_RING:
            made = initExplodingRing();
            break;
        default:
            return false;
    }
    if (!made) return false;
    // Replaces red, green and blue but keeps the preset's alpha: 0xFF8000 gives 1, about 0.5 and
    // 0. The colour variance also stays, so particles may still differ from the exact tint. Pure
    // black can't be requested, since 0 means no tint.
    if (colour != 0) {
        engine::Color4F tint = getStartColor();
        tint.r = static_cast<float>((colour >> 16) & 0xff) / 255;
        tint.g = static_cast<float>((colour >> 8) & 0xff) / 255;
        tint.b = static_cast<float>(colour & 0xff) / 255;
        setStartColor(tint);
    }
    // Half the size, because the variance spreads to both sides of the emitter. One positive value
    // replaces both axes: width 400 with height 0 turns the star line's spread of 160 by 4 into
    // 200 by 0.
    if (width > 0 || height > 0)
        setPosVar({static_cast<float>(width) / 2, static_cast<float>(height) / 2});
    return true;
}

// Has to run first in each preset, since the values set here would overwrite the preset's own. A
// missing texture fails before the pool is made.
bool ParticleCreator::start(int count, const char* texture) {
    engine::Texture2D* picture =
        engine::Director::getInstance()->getTextureCache()->addImage(texture);
    if (!picture || !engine::ParticleSystem::initWithTotalParticles(count)) return false;
    setTexture(picture);
    setEmitterMode(Mode::GRAVITY);
    setPositionType(PositionType::RELATIVE);
    // Upward, but spread over all directions; presets that want a jet narrow the variance
    // afterwards.
    setAngle(90);
    setAngleVar(360);
    setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    // Particles fade to fully transparent unless a preset sets another end colour.
    setEndColor({0, 0, 0, 0});
    return true;
}

// A narrow upward jet, 12 degrees to either side. The positive gravity speeds the particles up as
// they rise and shrink.
bool ParticleCreator::initFlameWithTotalParticles(int count) {
    if (!start(count, FIRE_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    setGravity({0, 40});
    setAngleVar(12);
    setSpeed(30);
    setSpeedVar(10);
    setPosVar({8, 2});
    setLife(1.2f);
    setLifeVar(0.3f);
    setStartSize(18);
    setStartSizeVar(6);
    setEndSize(4);
    setStartColor({1, 0.55f, 0.15f, 0.9f});
    setStartColorVar({0, 0.1f, 0.05f, 0.1f});
    // Emitting the whole pool over one average life keeps the pool about full: 100 over 1.2 s is
    // some 83 a second, replacing those that die.
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

// Wider and slower to die than the flame, without gravity; the start size is kept to the end
// because only the default end size applies.
bool ParticleCreator::initFireWithTotalParticles(int count) {
    if (!start(count, FIRE_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    setAngleVar(10);
    setSpeed(60);
    setSpeedVar(20);
    setPosVar({40, 10});
    setLife(2);
    setLifeVar(0.25f);
    setStartSize(30);
    setStartSizeVar(10);
    setStartColor({0.76f, 0.25f, 0.12f, 1});
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

bool ParticleCreator::initCometWithTotalParticles(int count) {
    if (!start(count, STARS_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    // Particles leave to the left, so the tail suits a head moving right. At speed 120 for 0.8 s
    // it is about 96 long.
    setAngle(180);
    setAngleVar(8);
    setSpeed(120);
    setSpeedVar(20);
    setLife(0.8f);
    setLifeVar(0.2f);
    setStartSize(12);
    setStartSizeVar(4);
    setEndSize(2);
    setStartColor({0.6f, 0.8f, 1, 1});
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

// Particles don't move: they light up where they are born, along a strip 320 wide and 8 high, and
// fade there.
bool ParticleCreator::initStarLine() {
    int count = particleCountOf(PARTICLE_STAR_LINE);
    if (!start(count, STARS_TEXTURE)) return false;
    setDuration(0.5f);
    setAngleVar(0);
    setSpeed(0);
    setPosVar({160, 4});
    setLife(0.6f);
    setLifeVar(0.2f);
    setStartSize(10);
    setStartSizeVar(4);
    setStartColor({1, 1, 0.8f, 1});
    // About 583 a second for half a second, so roughly 292 of the 350 particles are emitted.
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    setAutoRemoveOnFinish(true);
    return true;
}

// Uses radius mode, where particles circle the emitter and speed and gravity play no part. They
// start 140 to 180 out and spiral to the centre, making about one full turn in their 2 s.
bool ParticleCreator::initBlackHole() {
    int count = particleCountOf(PARTICLE_BLACK_HOLE);
    if (!start(count, STARS_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    setEmitterMode(Mode::RADIUS);
    setStartRadius(160);
    setStartRadiusVar(20);
    setEndRadius(0);
    setRotatePerSecond(180);
    setRotatePerSecondVar(30);
    setLife(2);
    setLifeVar(0.5f);
    setStartSize(8);
    setStartSizeVar(3);
    setStartColor({0.5f, 0.3f, 1, 1});
    setStartColorVar({0.2f, 0.2f, 0, 0});
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

bool ParticleCreator::initBang() {
    int count = particleCountOf(PARTICLE_BANG);
    if (!start(count, FIRE_TEXTURE)) return false;
    setDuration(0.2f);
    setSpeed(260);
    setSpeedVar(80);
    setGravity({0, -120});
    setLife(1.2f);
    setLifeVar(0.4f);
    setStartSize(14);
    setStartSizeVar(6);
    setEndSize(2);
    setStartColor({1, 0.8f, 0.3f, 1});
    setStartColorVar({0, 0.2f, 0.2f, 0});
    // Divides by the duration, not by the life, so the whole pool of 2000 bursts out within 0.2 s.
    // This value must follow the duration set above.
    setEmissionRate(static_cast<float>(count) / 0.2f);
    setBlendAdditive(true);
    setAutoRemoveOnFinish(true);
    return true;
}

bool ParticleCreator::initMagicFire() {
    int count = particleCountOf(PARTICLE_MAGIC_FIRE);
    if (!start(count, MAGIC_FIRE_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    // Negative radial acceleration pulls particles back to the emitter, and the tangential part
    // bends their paths into a swirl.
    setRadialAccel(-671);
    setRadialAccelVar(66);
    setTangentialAccel(-32);
    setTangentialAccelVar(16);
    setSpeed(0);
    setSpeedVar(150);
    setLife(0.46f);
    setLifeVar(1.38f);
    setStartSize(16);
    setStartSizeVar(6);
    setEndSize(4);
    setStartColor({0.9f, 0.5f, 1, 0.85f});
    setStartColorVar({0.1f, 0.2f, 0, 0.15f});
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

// A sparse twinkle: about 7 stars a second, each drifting some 15 units in a random direction.
bool ParticleCreator::initHypercupeStars() {
    int count = particleCountOf(PARTICLE_HYPERCUBE_STARS);
    if (!start(count, STARS_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    setSpeed(10);
    setSpeedVar(5);
    setPosVar({12, 12});
    setLife(1.5f);
    setLifeVar(0.5f);
    setStartSize(8);
    setStartSizeVar(3);
    setStartColor({1, 1, 1, 1});
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

bool ParticleCreator::initSpinningRing() {
    int count = particleCountOf(PARTICLE_SPINNING_RING);
    if (!start(count, STARS_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    setEmitterMode(Mode::RADIUS);
    setStartRadius(40);
    setStartRadiusVar(2);
    // Keeps each particle at the radius it was born with, so the ring neither grows nor closes.
    // The default angle variance spreads the births around the whole circle.
    setEndRadius(START_RADIUS_EQUAL_TO_END_RADIUS);
    setRotatePerSecond(240);
    setRotatePerSecondVar(10);
    setLife(1);
    setLifeVar(0.2f);
    setStartSize(6);
    setStartSizeVar(2);
    setStartColor({0.4f, 0.9f, 1, 1});
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

// A small flame like the first preset, but slower and with fewer particles; the upward gravity
// again lengthens it.
bool ParticleCreator::initLoadFire() {
    int count = particleCountOf(PARTICLE_LOAD_FIRE);
    if (!start(count, FIRE_TEXTURE)) return false;
    setDuration(DURATION_INFINITY);
    setAngleVar(15);
    setSpeed(20);
    setSpeedVar(5);
    setGravity({0, 20});
    setLife(0.9f);
    setLifeVar(0.2f);
    setStartSize(12);
    setStartSizeVar(4);
    setEndSize(3);
    setStartColor({1, 0.6f, 0.2f, 1});
    setEmissionRate(static_cast<float>(count) / getLife());
    setBlendAdditive(true);
    return true;
}

bool ParticleCreator::initExplodingRing() {
    int count = particleCountOf(PARTICLE_EXPLODING_RING);
    if (!start(count, FIRE_TEXTURE)) return false;
    setDuration(0.1f);
    // The small speed variance keeps the particles nearly abreast, so they form a ring, about 90
    // out after 0.6 s, where the bang's wide variance fills a disc.
    setSpeed(150);
    setSpeedVar(10);
    setLife(0.6f);
    setLifeVar(0.1f);
    setStartSize(10);
    setStartSizeVar(3);
    setEndSize(1);
    setStartColor({1, 0.7f, 0.3f, 1});
    // As in the bang, the rate follows the duration: 8000 a second for 0.1 s releases all 800
    // almost at once, which keeps the ring thin.
    setEmissionRate(static_cast<float>(count) / 0.1f);
    setBlendAdditive(true);
    setAutoRemoveOnFinish(true);
    return true;
}

}  // namespace Corundex
