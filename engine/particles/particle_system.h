#pragma once
// Particle emitters: configured in code or from a property-list emitter file, simulated every
// frame into a fixed array, drawn as one textured quad per live particle in one draw.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class PlistValue;
class Texture2D;

class ParticleSystem : public Node {
public:
    // Gravity: particles leave at an angle and speed and feel gravity, radial and tangential
    // acceleration. Radius: particles circle the emitter at a radius that goes from the start
    // radius to the end radius over their life.
    enum class Mode { GRAVITY, RADIUS };
    // Where emitted particles live when the emitter (or its parents) move afterwards.
    // FREE: they stay where they were emitted in the world. RELATIVE: they stay in the
    // emitter's parent, so they follow the parent but not the emitter's own moves.
    // GROUPED: they move with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

    // From an emitter file; null (with one log line naming the file) when the file, or the
    // texture it names, is missing or broken.
    static ParticleSystem* create(const std::string& plistFile);
    // An endless gravity-mode system with room for `numberOfParticles` and no texture; every
    // other setting starts at zero (colours white, blending premultiplied alpha, FREE).
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);

    ParticleSystem() = default;
    ~ParticleSystem() override;

    // Subclasses (presets) override this, call it first, then set their fields.
    virtual bool initWithTotalParticles(int numberOfParticles);
    bool initWithFile(const std::string& plistFile);
    // `dictionary` is an emitter description; `fileName` names it in log lines and its folder
    // is searched first for the texture.
    bool initWithDictionary(const PlistValue& dictionary, const std::string& fileName);

    // Emission control. A stopped system lets its live particles finish.
    void stopSystem();
    // Clears the particles and starts emitting again from the beginning of the duration.
    void resetSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return _particleCount; }
    bool isFull() const { return _particleCount == _totalParticles; }
    float getElapsed() const { return _elapsed; }

    // Seconds of emission; DURATION_INFINITY emits until stopped.
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    // Capacity; reallocates the particle array (never per frame). Live particles beyond the
    // new capacity are dropped.
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    // Particles per second.
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }

    // Where particles start, in the emitter's space, and the random spread (+/-) around it.
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    const Vec2& getPosVar() const { return _posVar; }

    // Every "Var" below is a spread: the value drawn is base + var * r, r uniform in [-1, 1].
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getLifeVar() const { return _lifeVar; }
    // Degrees, counter-clockwise from the x axis (gravity mode: direction of travel;
    // radius mode: starting angle around the emitter).
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }

    // Sizes in the emitter's units; an end size of START_SIZE_EQUAL_TO_END_SIZE keeps the
    // start size.
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float size) { _startSizeVar = size; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float size) { _endSizeVar = size; }
    float getEndSizeVar() const { return _endSizeVar; }

    // Straight (not premultiplied) colours, channels 0 to 1.
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }

    // Rotation of each particle in degrees, clockwise, from start to end over its life.
    void setStartSpin(float degrees) { _startSpin = degrees; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }
    float getEndSpinVar() const { return _endSpinVar; }

    // Gravity mode.
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float speed) { _speedVar = speed; }
    float getSpeedVar() const { return _speedVar; }
    // Away from the emitter's origin (negative: towards it).
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccelVar(float accel) { _radialAccelVar = accel; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    // Perpendicular to the radial direction, counter-clockwise.
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccelVar(float accel) { _tangentialAccelVar = accel; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    // Turns each particle to face its initial direction of travel.
    void setRotationIsDir(bool on) { _rotationIsDir = on; }
    bool getRotationIsDir() const { return _rotationIsDir; }

    // Radius mode. An end radius of START_RADIUS_EQUAL_TO_END_RADIUS keeps the start radius.
    void setStartRadius(float radius) { _startRadius = radius; }
    float getStartRadius() const { return _startRadius; }
    void setStartRadiusVar(float radius) { _startRadiusVar = radius; }
    float getStartRadiusVar() const { return _startRadiusVar; }
    void setEndRadius(float radius) { _endRadius = radius; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadiusVar(float radius) { _endRadiusVar = radius; }
    float getEndRadiusVar() const { return _endRadiusVar; }
    // Degrees per second, counter-clockwise.
    void setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecondVar(float degrees) { _rotatePerSecondVar = degrees; }
    float getRotatePerSecondVar() const { return _rotatePerSecondVar; }

    // Look. Null draws untextured squares. Each quad shows the whole texture; the node's colour
    // and opacity tint every particle.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Factors as written for straight-alpha colours (as emitter files store them). Particles
    // are drawn premultiplied, so a source factor of SrcAlpha is drawn as One.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // On: source alpha + one; off: premultiplied alpha.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    // Live particles as one array per field (structure of arrays), so that each step of the
    // update and the drawing runs over the fields it needs in a tight loop. Sized once with the
    // capacity; indices past the live count hold nothing.
    struct Particles {
        std::vector<float> timeToLive;
        std::vector<float> posX, posY;        // from the emission origin, in the emitter's units
        std::vector<float> originX, originY;  // the emitter's origin when emitted, in the space
                                              // the position type keeps
        std::vector<float> startX, startY;    // sourcePosition plus spread: the centre a
                                              // radius-mode particle circles
        std::vector<float> r, g, b, a, deltaR, deltaG, deltaB, deltaA;
        std::vector<float> size, deltaSize, rotation, deltaRotation;
        // gravity mode
        std::vector<float> dirX, dirY, radialAccel, tangentialAccel;
        // radius mode: the direction from the centre as a unit vector
        std::vector<float> headingX, headingY, radiansPerSecond, radius, deltaRadius;

        void resize(std::size_t count);
        // Moves the particle at `from` into `to` (the swap that removes a dead one).
        void move(std::size_t from, std::size_t to);
    };

    void startEmpty(int totalParticles);
    void emitParticle(Vec2 origin);
    // The emitter's origin in the space particles of the current position type are kept in,
    // and the map from that space back to the emitter's own.
    Vec2 currentOrigin() const;
    AffineTransform originSpaceToNode() const;

    Particles _particles;
    std::vector<float> _turnX, _turnY;  // radius mode: each particle's turn this frame
    // What the drawing works out per particle before it writes the quads.
    struct DrawScratch {
        std::vector<float> worldX, worldY;     // the centre in the world
        std::vector<float> cosHalf, sinHalf;   // half the size, turned by the rotation
        std::vector<std::uint8_t> colours;     // premultiplied, four bytes a particle
    } _drawScratch;
    std::vector<Vertex> _vertices;        // reused every frame
    std::vector<std::uint16_t> _indices;  // six per quad, built with the capacity
    int _totalParticles = 0;
    int _particleCount = 0;
    // Whether any live particle has a radial or tangential acceleration, or a rotation: the
    // update and the drawing skip those terms for emitters whose particles have none.
    bool _anyAccel = false;
    bool _anyRotation = false;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;

    float _duration = DURATION_INFINITY;
    bool _autoRemoveOnFinish = false;
    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    float _emissionRate = 0;

    Vec2 _sourcePosition, _posVar;
    float _life = 0, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    Color4F _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;

    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0;
    float _tangentialAccel = 0, _tangentialAccelVar = 0;
    bool _rotationIsDir = false;

    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;

    Texture2D* _texture = nullptr;  // retained
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

// The one particle system class; the name emitter subclasses derive from.
using ParticleSystemQuad = ParticleSystem;

}  // namespace engine
