#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Quads one draw can address with 16-bit indices.
constexpr int MAX_QUADS_PER_DRAW = 65536 / 4;

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Spreads drawn from the cosmetic source, in the order emission asks for them.
class Spread {
public:
    Spread() : _random(RandomSource::cosmetic()) {}
    // base + var * r, r uniform in [-1, 1).
    float operator()(float base, float var) { return base + var * _random.nextFloat(-1, 1); }
    Color4F color(const Color4F& base, const Color4F& var) {
        float r = (*this)(base.r, var.r), g = (*this)(base.g, var.g);
        float b = (*this)(base.b, var.b), a = (*this)(base.a, var.a);
        return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
    }

private:
    RandomSource& _random;
};

// The unit vector `radians` counter-clockwise from the x axis; a frame's small turn through
// its series, exact to float precision below 1/8 radian, without a library call.
Vec2 unitTurn(float radians) {
    if (std::fabs(radians) >= 0.125f) return {std::cos(radians), std::sin(radians)};
    float x2 = radians * radians;
    return {1 - x2 / 2 * (1 - x2 / 12), radians * (1 - x2 / 6 * (1 - x2 / 20))};
}

// A channel in [0, 1] to a byte, rounded to nearest without a library call.
std::uint8_t unitToByte(float v) {
    return static_cast<std::uint8_t>(v * 255 + 0.5f);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

template <class T, class Init>
T* buildAutoreleased(Init&& init) {
    T* object = new T();
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return buildAutoreleased<ParticleSystem>(
        [&](ParticleSystem& s) { return s.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles) {
    return buildAutoreleased<ParticleSystem>(
        [&](ParticleSystem& s) { return s.initWithTotalParticles(numberOfParticles); });
}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (numberOfParticles < 0) return false;
    startEmpty(numberOfParticles);
    return true;
}

void ParticleSystem::startEmpty(int totalParticles) {
    setTotalParticles(totalParticles);
    resetSystem();
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    PlistValue root = readPlistFile(plistFile);  // logs when missing or broken
    if (root.isNull()) return false;
    if (!root.isDict()) {
        log("ParticleSystem: %s is not an emitter dictionary", plistFile.c_str());
        return false;
    }
    return initWithDictionary(root, plistFile);
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& fileName) {
    auto number = [&](const char* key) { return d[key].asFloat(); };
    auto color = [&](const char* prefix) {
        std::string p = prefix;
        return Color4F{number((p + "Red").c_str()), number((p + "Green").c_str()),
                       number((p + "Blue").c_str()), number((p + "Alpha").c_str())};
    };

    // Not initWithTotalParticles: a preset overriding it must not lay its fields over the file's.
    startEmpty(std::max(d["maxParticles"].asInt(), 0));

    _angle = number("angle");
    _angleVar = number("angleVariance");
    _duration = number("duration");
    _blendFunc.src = BlendFunc::factorFromGL(d["blendFuncSource"].asInt(1));
    _blendFunc.dst = BlendFunc::factorFromGL(d["blendFuncDestination"].asInt(0x0303));
    _startColor = color("startColor");
    _startColorVar = color("startColorVariance");
    _endColor = color("finishColor");
    _endColorVar = color("finishColorVariance");
    _startSize = number("startParticleSize");
    _startSizeVar = number("startParticleSizeVariance");
    _endSize = number("finishParticleSize");
    _endSizeVar = number("finishParticleSizeVariance");
    // The file's source position places the emitter; particles start at its origin.
    setPosition(number("sourcePositionx"), number("sourcePositiony"));
    _sourcePosition = Vec2::ZERO;
    _posVar = {number("sourcePositionVariancex"), number("sourcePositionVariancey")};
    _startSpin = number("rotationStart");
    _startSpinVar = number("rotationStartVariance");
    _endSpin = number("rotationEnd");
    _endSpinVar = number("rotationEndVariance");

    int type = d["emitterType"].asInt();
    if (type != 0 && type != 1) {
        log("ParticleSystem: %s has an unknown emitterType %d", fileName.c_str(), type);
        return false;
    }
    _mode = type == 0 ? Mode::GRAVITY : Mode::RADIUS;
    _gravity = {number("gravityx"), number("gravityy")};
    _speed = number("speed");
    _speedVar = number("speedVariance");
    _radialAccel = number("radialAcceleration");
    _radialAccelVar = number("radialAccelVariance");
    _tangentialAccel = number("tangentialAcceleration");
    _tangentialAccelVar = number("tangentialAccelVariance");
    _rotationIsDir = d["rotationIsDir"].asBool();
    _startRadius = number("maxRadius");
    _startRadiusVar = number("maxRadiusVariance");
    _endRadius = number("minRadius");
    _endRadiusVar = number("minRadiusVariance");
    _rotatePerSecond = number("rotatePerSecond");
    _rotatePerSecondVar = number("rotatePerSecondVariance");

    _life = number("particleLifespan");
    _lifeVar = number("particleLifespanVariance");
    _emissionRate = _life > 0 ? static_cast<float>(_totalParticles) / _life
                              : static_cast<float>(_totalParticles);

    // Texture: next to the file first, then through the search paths.
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    std::string textureName = d["textureFileName"].asString();
    std::string folder = folderOf(files->fullPathForFilename(fileName));  // absolute, or empty
    std::string texturePath;
    if (!textureName.empty()) {
        if (textureName.front() != '/' && !folder.empty() &&
            files->isFileExist(folder + textureName))
            texturePath = folder + textureName;
        else if (files->isFileExist(textureName))
            texturePath = textureName;
    }
    Texture2D* texture = nullptr;
    if (!texturePath.empty()) {
        texture = cache->addImage(texturePath);  // logs when it does not decode
        if (!texture) return false;
    } else {
        // Emitters ship their textures as files; embedded picture data is not read.
        if (d.has("textureImageData"))
            log("ParticleSystem: %s embeds its texture; only texture files are read", fileName.c_str());
        else if (textureName.empty())
            log("ParticleSystem: %s names no texture", fileName.c_str());
        else
            log("ParticleSystem: %s needs the texture %s, which is missing", fileName.c_str(),
                textureName.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    count = std::max(count, 0);
    _totalParticles = count;
    _particles.resize(static_cast<std::size_t>(count));
    _vertices.resize(static_cast<std::size_t>(count) * 4);
    int quads = std::min(count, MAX_QUADS_PER_DRAW);
    _indices.resize(static_cast<std::size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        auto base = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* i = &_indices[static_cast<std::size_t>(q) * 6];
        i[0] = base;
        i[1] = static_cast<std::uint16_t>(base + 1);
        i[2] = static_cast<std::uint16_t>(base + 2);
        i[3] = base;
        i[4] = static_cast<std::uint16_t>(base + 2);
        i[5] = static_cast<std::uint16_t>(base + 3);
    }
    _particleCount = std::min(_particleCount, count);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

void ParticleSystem::setBlendAdditive(bool additive) {
    _blendFunc = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

bool ParticleSystem::isBlendAdditive() const {
    return _blendFunc == BlendFunc::ADDITIVE;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particleCount = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

Vec2 ParticleSystem::currentOrigin() const {
    switch (_positionType) {
        case PositionType::FREE:
            return getNodeToWorldTransform().apply(Vec2::ZERO);
        case PositionType::RELATIVE:
            return getNodeToParentTransform().apply(Vec2::ZERO);
        case PositionType::GROUPED:
            break;
    }
    return Vec2::ZERO;
}

AffineTransform ParticleSystem::originSpaceToNode() const {
    switch (_positionType) {
        case PositionType::FREE:
            return getWorldToNodeTransform();
        case PositionType::RELATIVE:
            return getParentToNodeTransform();
        case PositionType::GROUPED:
            break;
    }
    return AffineTransform::IDENTITY;
}

void ParticleSystem::emitParticle(Vec2 origin) {
    Spread spread;
    Particle& p = _particles[static_cast<std::size_t>(_particleCount++)];
    p.timeToLive = std::max(0.0f, spread(_life, _lifeVar));
    float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;

    // The spread of y is drawn before that of x.
    float startY = spread(_sourcePosition.y, _posVar.y);
    p.start = Vec2(spread(_sourcePosition.x, _posVar.x), startY);
    p.pos = p.start;
    p.origin = origin;

    Color4F start = spread.color(_startColor, _startColorVar);
    Color4F end = spread.color(_endColor, _endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, spread(_startSize, _startSizeVar));
    p.size = startSize;
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, spread(_endSize, _endSizeVar));
        p.deltaSize = (endSize - startSize) * perSecond;
    }

    float startSpin = spread(_startSpin, _startSpinVar);
    float endSpin = spread(_endSpin, _endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    float angle = spread(_angle, _angleVar) * RADIANS_PER_DEGREE;
    if (_mode == Mode::GRAVITY) {
        float speed = spread(_speed, _speedVar);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = spread(_radialAccel, _radialAccelVar);
        p.tangentialAccel = spread(_tangentialAccel, _tangentialAccelVar);
        if (_rotationIsDir && (p.dir.x != 0 || p.dir.y != 0))
            p.rotation = -p.dir.angle() / RADIANS_PER_DEGREE;
    } else {
        float startRadius = spread(_startRadius, _startRadiusVar);
        float endRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                              ? startRadius
                              : spread(_endRadius, _endRadiusVar);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.heading = Vec2(std::cos(angle), std::sin(angle));
        p.radiansPerSecond = spread(_rotatePerSecond, _rotatePerSecondVar) * RADIANS_PER_DEGREE;
        p.pos = p.start + p.heading * startRadius;
    }
}

void ParticleSystem::update(float dt) {
    if (_active) {
        if (_emissionRate > 0 && _particleCount < _totalParticles) {
            float interval = 1 / _emissionRate;
            _emitCounter += dt;
            if (_emitCounter > interval) {
                Vec2 origin = currentOrigin();
                while (_particleCount < _totalParticles && _emitCounter > interval) {
                    emitParticle(origin);
                    _emitCounter -= interval;
                }
            }
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    // Locals: the stores to particles below could otherwise alias the members.
    const bool gravityMode = _mode == Mode::GRAVITY;
    const Vec2 gravity = _gravity;
    int count = _particleCount;
    int i = 0;
    while (i < count) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = _particles[static_cast<std::size_t>(--count)];
            continue;
        }
        if (gravityMode) {
            Vec2 accel = gravity;
            if (p.radialAccel != 0 || p.tangentialAccel != 0) {
                Vec2 radial;
                float length = p.pos.length();
                if (length > 0) radial = p.pos / length;
                Vec2 tangential(-radial.y, radial.x);
                accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
            }
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            Vec2 turn = unitTurn(p.radiansPerSecond * dt);
            p.heading = Vec2(p.heading.x * turn.x - p.heading.y * turn.y,
                             p.heading.x * turn.y + p.heading.y * turn.x);
            p.radius += p.deltaRadius * dt;
            p.pos = p.start + p.heading * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    _particleCount = count;

    if (!_active && _particleCount == 0 && _autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_particleCount == 0) return;
    AffineTransform toNode = originSpaceToNode();
    bool anchored = _positionType != PositionType::GROUPED;
    const Color3B& tint = getColor();
    float opacity = getOpacity() / 255.0f;
    float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    // Locals: the vertex stores below could otherwise alias them.
    const AffineTransform m = nodeToWorld;
    const Particle* particles = _particles.data();
    Vertex* vertices = _vertices.data();
    const int count = _particleCount;

    for (int i = 0; i < count; ++i) {
        const Particle& p = particles[i];
        Vec2 centre = anchored ? p.pos + toNode.apply(p.origin) : p.pos;
        float half = p.size / 2;
        float c = half, s = 0;
        if (p.rotation != 0) {
            // Clockwise rotation in a y-up space.
            float radians = p.rotation * RADIANS_PER_DEGREE;
            c = std::cos(radians) * half;
            s = std::sin(radians) * half;
        }
        Vec2 right(c, -s);  // half the bottom edge, rotated
        Vec2 up(s, c);      // half the left edge, rotated

        float a = clamp01(p.color.a) * opacity;
        Color4B color{unitToByte(clamp01(p.color.r) * tr * a),
                      unitToByte(clamp01(p.color.g) * tg * a),
                      unitToByte(clamp01(p.color.b) * tb * a), unitToByte(a)};

        // The centre to the world, the half edges through the transform's linear part.
        Vec2 w = m.apply(centre);
        Vec2 r(m.a * right.x + m.c * right.y, m.b * right.x + m.d * right.y);
        Vec2 u(m.a * up.x + m.c * up.y, m.b * up.x + m.d * up.y);
        Vec2 corners[4] = {w - r - u, w + r - u, w + r + u, w - r + u};
        static constexpr float U[4] = {0, 1, 1, 0};
        static constexpr float V[4] = {1, 1, 0, 0};
        Vertex* q = vertices + static_cast<std::ptrdiff_t>(i) * 4;
        for (int k = 0; k < 4; ++k) q[k] = {corners[k].x, corners[k].y, U[k], V[k], color};
    }

    BlendFunc blend = _blendFunc;
    if (blend.src == BlendFactor::SrcAlpha) blend.src = BlendFactor::One;
    TextureHandle handle = _texture ? _texture->getHandle() : 0;
    for (int first = 0; first < _particleCount; first += MAX_QUADS_PER_DRAW) {
        int quads = std::min(MAX_QUADS_PER_DRAW, _particleCount - first);
        renderer.drawTriangles(handle, &_vertices[static_cast<std::size_t>(first) * 4],
                               static_cast<std::size_t>(quads) * 4, _indices.data(),
                               static_cast<std::size_t>(quads) * 6, blend);
    }
}

}  // namespace engine
