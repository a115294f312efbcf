/*
 * Simulates and draws one particle emitter, set up from a particle count or from an emitter
 * dictionary file. Particle state lives in parallel float arrays sized by setTotalParticles; the
 * live particles fill the slots from 0 up to _particleCount, and their order is not kept. Each
 * frame update emits into the next free slots, ages and removes particles, then moves the
 * survivors, and draw turns them into textured quads in world space. The arrays must be sized
 * before anything is emitted, so the init paths go through startEmpty first. _anyAccel and
 * _anyRotation, raised by emission, let update and draw skip work that no live particle needs.
 */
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
    // Held by reference, so each new Spread carries on the sequence of the source instead of
    // starting it again.
    Spread() : _random(RandomSource::cosmetic()) {}
    // base + var * r, r uniform in [-1, 1).
    float operator()(float base, float var) { return base + var * _random.nextFloat(-1, 1); }
    // Draws four numbers in the fixed order r, g, b, a, and clamps only once all are drawn. A base
    // of 0.9 with a var of 0.3 can reach almost 1.2, which is cut to 1.
    Color4F color(const Color4F& base, const Color4F& var) {
        float r = (*this)(base.r, var.r), g = (*this)(base.g, var.g);
        float b = (*this)(base.b, var.b), a = (*this)(base.a, var.a);
        return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
    }

private:
    RandomSource& _random;
};

// Below this many radians a frame's turn comes from its series (exact to float precision),
// without a library call.
constexpr float SERIES_LIMIT = 0.125f;

// A channel in [0, 1] to a byte, rounded to nearest without a library call.
std::uint8_t unitToByte(float v) {
    // The added half makes the truncating cast round: 0.5 becomes 127.5 + 0.5 = 128, while 1
    // becomes 255.5 and is cut to 255. Values well outside [0, 1] would not fit the byte, so draw
    // clamps its channels first.
    return static_cast<std::uint8_t>(v * 255 + 0.5f);
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and a bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Shared by the create functions. An object whose init fails is deleted here and never reaches the
// autorelease pool, so callers get either null or an autoreleased object that they must retain to
// keep.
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
    // A negative count is refused here, whereas initWithDictionary raises one from a file to 0.
    if (numberOfParticles < 0) return false;
    startEmpty(numberOfParticles);
    return true;
}

// Leaves the emitter active with no live particles. A total of 0 is valid: the arrays are empty,
// update never emits and draw returns at once.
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
    // The file name goes along because the texture is looked for beside that file, and for the log
    // lines.
    return initWithDictionary(root, plistFile);
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& fileName) {
    auto number = [&](const char* key) { return d[key].asFloat(); };
    // Reads four keys made from one prefix, so "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha.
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

    // The type picks which group of fields emission and update use, though both groups are read
    // below. On this and the later failures the emitter is already partly overwritten; create
    // deletes it, and anyone calling init directly must not go on using it.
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
    // In radius mode a particle travels from maxRadius at birth to minRadius at the end of its
    // life, so "max" is the start value even when it is the smaller of the two.
    _startRadius = number("maxRadius");
    _startRadiusVar = number("maxRadiusVariance");
    _endRadius = number("minRadius");
    _endRadiusVar = number("minRadiusVariance");
    _rotatePerSecond = number("rotatePerSecond");
    _rotatePerSecondVar = number("rotatePerSecondVariance");

    _life = number("particleLifespan");
    _lifeVar = number("particleLifespanVariance");
    // Chosen so that the emitter roughly fills up within one mean lifespan: 250 particles living 5
    // seconds give 50 per second. Without a positive lifespan the total itself becomes the rate
    // per second, which avoids dividing by zero. It reads _totalParticles, so it has to come after
    // startEmpty.
    _emissionRate = _life > 0 ? static_cast<float>(_totalParticles) / _life
                              : static_cast<float>(_totalParticles);

    // Texture: next to the file first, then through the search paths.
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    std::string textureName = d["textureFileName"].asString();
    std::string folder = folderOf(files->fullPathForFilename(fileName));  // absolute, or empty
    std::string texturePath;
    // An absolute name skips the folder test, since putting the folder in front of it would make a
    // wrong path. If neither place has the file, texturePath stays empty and the load fails below.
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
    // Reached only with a decoded texture, so an emitter loaded from a file either has its picture
    // or does not load at all.
    setTexture(texture);
    return true;
}

// Resizes every per-particle array together, since emitParticle, update and draw index them
// without bounds checks. _emissionRate is left alone, so raising the count on a running emitter
// makes room for more particles but does not emit them faster.
void ParticleSystem::setTotalParticles(int count) {
    count = std::max(count, 0);
    _totalParticles = count;
    _particles.resize(static_cast<std::size_t>(count));
    _turnX.resize(static_cast<std::size_t>(count));
    _turnY.resize(static_cast<std::size_t>(count));
    for (std::vector<float>* field : {&_drawScratch.worldX, &_drawScratch.worldY,
                                      &_drawScratch.cosHalf, &_drawScratch.sinHalf})
        field->resize(static_cast<std::size_t>(count));
    _drawScratch.colours.resize(static_cast<std::size_t>(count) * 4);
    _vertices.resize(static_cast<std::size_t>(count) * 4);
    // The index pattern is the same for every draw, so one draw's worth is enough however many
    // particles there are. The last quad, 16383, starts at vertex 65532 and ends at 65535, the
    // largest value 16 bits hold.
    int quads = std::min(count, MAX_QUADS_PER_DRAW);
    _indices.resize(static_cast<std::size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        auto base = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* i = &_indices[static_cast<std::size_t>(q) * 6];
        // Two triangles per quad, 0-1-2 and 0-2-3, which relies on draw writing the corners in
        // order around the quad: bottom left, bottom right, top right, top left.
        i[0] = base;
        i[1] = static_cast<std::uint16_t>(base + 1);
        i[2] = static_cast<std::uint16_t>(base + 2);
        i[3] = base;
        i[4] = static_cast<std::uint16_t>(base + 2);
        i[5] = static_cast<std::uint16_t>(base + 3);
    }
    // Shrinking drops the live particles in the highest slots; growing keeps them all.
    _particleCount = std::min(_particleCount, count);
}

// The field list here and the one in move must name the same arrays. A field missing here would be
// indexed past its end, and one missing from move would leave a survivor with the dead particle's
// value.
void ParticleSystem::Particles::resize(std::size_t count) {
    for (std::vector<float>* field :
         {&timeToLive, &posX, &posY, &originX, &originY, &startX, &startY, &r, &g, &b, &a,
          &deltaR, &deltaG, &deltaB, &deltaA, &size, &deltaSize, &rotation, &deltaRotation, &dirX,
          &dirY, &radialAccel, &tangentialAccel, &headingX, &headingY, &radiansPerSecond, &radius,
          &deltaRadius})
        field->resize(count);
}

// Copies one slot over another and leaves the source as it was; the caller lowers the count to
// retire it. Copying a slot onto itself is harmless, which happens when the last live particle is
// the one that dies.
void ParticleSystem::Particles::move(std::size_t from, std::size_t to) {
    for (std::vector<float>* field :
         {&timeToLive, &posX, &posY, &originX, &originY, &startX, &startY, &r, &g, &b, &a,
          &deltaR, &deltaG, &deltaB, &deltaA, &size, &deltaSize, &rotation, &deltaRotation, &dirX,
          &dirY, &radialAccel, &tangentialAccel, &headingX, &headingY, &radiansPerSecond, &radius,
          &deltaRadius})
        (*field)[to] = (*field)[from];
}

// The destructor releases whatever _texture holds, so a new texture has to be stored through this
// retaining helper and not assigned directly.
void ParticleSystem::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

void ParticleSystem::setBlendAdditive(bool additive) {
    _blendFunc = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

bool ParticleSystem::isBlendAdditive() const {
    return _blendFunc == BlendFunc::ADDITIVE;
}

// Ends emission only: particles already alive go on moving and fading in update until their time
// runs out. Emission starts again only after resetSystem.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

// Discards the live particles at once by setting the count to zero. The arrays keep their size and
// old contents, which emitParticle overwrites as slots are used again.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particleCount = 0;
    _anyAccel = false;
    _anyRotation = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The point stored with each new particle so that it can stay behind when the emitter moves: the
// emitter's origin in world space for FREE, in the parent's space for RELATIVE. GROUPED particles
// follow the emitter and need none.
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

// The inverse of the mapping in currentOrigin, taken at draw time. For a FREE emitter that was at
// x = 100 when the particle was born and is now at x = 130, unscaled and unrotated, the stored 100
// maps to -30; drawing adds 130 back, so the particle stays put. Both switches must agree on the
// space of each type.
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

// Fills the next free slot and makes it live. The caller must make sure that _particleCount is
// below _totalParticles, as nothing is checked here. The order of the spread calls fixes which
// random number each property gets, so moving one changes the outcome for a given random sequence.
void ParticleSystem::emitParticle(Vec2 origin) {
    Spread spread;
    Particles& p = _particles;
    const auto i = static_cast<std::size_t>(_particleCount++);
    float timeToLive = std::max(0.0f, spread(_life, _lifeVar));
    p.timeToLive[i] = timeToLive;
    // Turns a whole-life change into a rate: a channel going from 1 to 0 over 2 seconds gets a
    // delta of -0.5. A lifespan of 0 gives zero rates instead of a division by zero, and the
    // ageing pass in the same update removes that particle.
    float perSecond = timeToLive > 0 ? 1 / timeToLive : 0;

    // The spread of y is drawn before that of x.
    float startY = spread(_sourcePosition.y, _posVar.y);
    float startX = spread(_sourcePosition.x, _posVar.x);
    p.startX[i] = p.posX[i] = startX;
    p.startY[i] = p.posY[i] = startY;
    p.originX[i] = origin.x;
    p.originY[i] = origin.y;

    Color4F start = spread.color(_startColor, _startColorVar);
    Color4F end = spread.color(_endColor, _endColorVar);
    p.r[i] = start.r;
    p.g[i] = start.g;
    p.b[i] = start.b;
    p.a[i] = start.a;
    p.deltaR[i] = (end.r - start.r) * perSecond;
    p.deltaG[i] = (end.g - start.g) * perSecond;
    p.deltaB[i] = (end.b - start.b) * perSecond;
    p.deltaA[i] = (end.a - start.a) * perSecond;

    float startSize = std::max(0.0f, spread(_startSize, _startSizeVar));
    p.size[i] = startSize;
    // This marker value keeps the size constant for life, and no random number is drawn for the
    // end size. The end radius below has a marker that works the same way.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize[i] = 0;
    } else {
        float endSize = std::max(0.0f, spread(_endSize, _endSizeVar));
        p.deltaSize[i] = (endSize - startSize) * perSecond;
    }

    float startSpin = spread(_startSpin, _startSpinVar);
    float endSpin = spread(_endSpin, _endSpinVar);
    float rotation = startSpin;
    float deltaRotation = (endSpin - startSpin) * perSecond;

    float angle = spread(_angle, _angleVar) * RADIANS_PER_DEGREE;
    // Only the current mode's fields are written; the others keep what the slot held before.
    // Update reads just the current mode's group, so switching _mode while particles are alive
    // would move them by stale values.
    if (_mode == Mode::GRAVITY) {
        float speed = spread(_speed, _speedVar);
        Vec2 dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.dirX[i] = dir.x;
        p.dirY[i] = dir.y;
        float radial = spread(_radialAccel, _radialAccelVar);
        float tangential = spread(_tangentialAccel, _tangentialAccelVar);
        p.radialAccel[i] = radial;
        p.tangentialAccel[i] = tangential;
        // One particle with such an acceleration is enough to send update through the slower
        // per-particle loop. The flag stays up until no particle is left or the system is reset.
        if (radial != 0 || tangential != 0) _anyAccel = true;
        // Rotation is clockwise in degrees while the direction's angle runs counterclockwise,
        // hence the minus: a particle leaving straight up, at 90 degrees, gets -90. A particle
        // without speed has no direction and keeps its start spin. The spin rate still applies in
        // either case.
        if (_rotationIsDir && (dir.x != 0 || dir.y != 0))
            rotation = -dir.angle() / RADIANS_PER_DEGREE;
    } else {
        float startRadius = spread(_startRadius, _startRadiusVar);
        float endRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                              ? startRadius
                              : spread(_endRadius, _endRadiusVar);
        p.radius[i] = startRadius;
        p.deltaRadius[i] = (endRadius - startRadius) * perSecond;
        Vec2 heading(std::cos(angle), std::sin(angle));
        p.headingX[i] = heading.x;
        p.headingY[i] = heading.y;
        p.radiansPerSecond[i] = spread(_rotatePerSecond, _rotatePerSecondVar) * RADIANS_PER_DEGREE;
        Vec2 pos = Vec2(startX, startY) + heading * startRadius;
        p.posX[i] = pos.x;
        p.posY[i] = pos.y;
    }
    p.rotation[i] = rotation;
    p.deltaRotation[i] = deltaRotation;
    if (rotation != 0 || deltaRotation != 0) _anyRotation = true;
}

void ParticleSystem::update(float dt) {
    if (_active) {
        // The counter grows only while there is room, so time spent full does not save up a burst
        // for later.
        if (_emissionRate > 0 && _particleCount < _totalParticles) {
            float interval = 1 / _emissionRate;
            _emitCounter += dt;
            if (_emitCounter > interval) {
                // Taken once per frame and only when something is due, so all particles born in
                // this frame share one origin.
                Vec2 origin = currentOrigin();
                // Emits one particle for each interval passed and carries the rest over. At 50 per
                // second the interval is 0.02, so a frame of 0.05 seconds emits two and leaves
                // 0.01 in the counter.
                while (_particleCount < _totalParticles && _emitCounter > interval) {
                    emitParticle(origin);
                    _emitCounter -= interval;
                }
            }
        }
        _elapsed += dt;
        // Checked after emission, so the frame in which the duration runs out still emits its
        // share.
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    // The dead first, each replaced by the last live particle (which is then looked at in
    // its place), as a single pass would; then each field group over the survivors.
    Particles& p = _particles;
    int count = _particleCount;
    {
        float* life = p.timeToLive.data();
        int i = 0;
        while (i < count) {
            life[i] -= dt;
            if (life[i] <= 0) {
                // The particle moved in has not been aged yet, so i stays where it is and the next
                // turn ages it; each particle loses dt exactly once. With A, B, C alive and A
                // dying, C moves to slot 0 and is aged there, then B, and the count ends at 2.
                p.move(static_cast<std::size_t>(--count), static_cast<std::size_t>(i));
                continue;
            }
            ++i;
        }
    }
    _particleCount = count;
    // With nobody left, no particle needs the slower paths, so the flags can drop until emission
    // raises them again.
    if (count == 0) {
        _anyAccel = false;
        _anyRotation = false;
    }

    float* posX = p.posX.data();
    float* posY = p.posY.data();
    if (_mode == Mode::GRAVITY) {
        const Vec2 gravity = _gravity;
        float* dirX = p.dirX.data();
        float* dirY = p.dirY.data();
        if (_anyAccel) {
            const float* radialAccel = p.radialAccel.data();
            const float* tangentialAccel = p.tangentialAccel.data();
            for (int i = 0; i < count; ++i) {
                Vec2 accel = gravity;
                // Radial means away from the emitter's own origin, not from the particle's start
                // point, and a negative value pulls inwards. Tangential is that direction turned a
                // quarter counterclockwise: (1, 0) gives (0, 1). Exactly at the origin there is no
                // direction, so the division by length is skipped.
                if (radialAccel[i] != 0 || tangentialAccel[i] != 0) {
                    Vec2 pos(posX[i], posY[i]);
                    Vec2 radial;
                    float length = pos.length();
                    if (length > 0) radial = pos / length;
                    Vec2 tangential(-radial.y, radial.x);
                    accel = radial * radialAccel[i] + tangential * tangentialAccel[i] + gravity;
                }
                dirX[i] += accel.x * dt;
                dirY[i] += accel.y * dt;
            }
        } else {
            const float ax = gravity.x * dt, ay = gravity.y * dt;
            for (int i = 0; i < count; ++i) {
                dirX[i] += ax;
                dirY[i] += ay;
            }
        }
        // Runs after the velocities have changed, so this frame's acceleration already counts:
        // from rest, with a gravity of -100 and a dt of 0.1, the velocity becomes -10 and the
        // particle moves by -1 in the first step.
        for (int i = 0; i < count; ++i) {
            posX[i] += dirX[i] * dt;
            posY[i] += dirY[i] * dt;
        }
    } else {
        float* headingX = p.headingX.data();
        float* headingY = p.headingY.data();
        float* radius = p.radius.data();
        const float* radiansPerSecond = p.radiansPerSecond.data();
        const float* deltaRadius = p.deltaRadius.data();
        const float* startX = p.startX.data();
        const float* startY = p.startY.data();
        // Each particle's turn this frame through its series (a loop the compiler widens),
        // then the rare turns too large for the series again exactly, then the headings.
        float* turnX = _turnX.data();
        float* turnY = _turnY.data();
        for (int i = 0; i < count; ++i) {
            float radians = radiansPerSecond[i] * dt;
            float x2 = radians * radians;
            // Cosine and sine of the turn, cut after the fourth and fifth powers. For 0.1 radians
            // they give about 0.995004 and 0.099833.
            turnX[i] = 1 - x2 / 2 * (1 - x2 / 12);
            turnY[i] = radians * (1 - x2 / 6 * (1 - x2 / 20));
        }
        for (int i = 0; i < count; ++i) {
            float radians = radiansPerSecond[i] * dt;
            // At 60 frames a second the limit is reached at 7.5 radians, or about 430 degrees, per
            // second; a long frame reaches it sooner.
            if (std::fabs(radians) >= SERIES_LIMIT) {
                turnX[i] = std::cos(radians);
                turnY[i] = std::sin(radians);
            }
        }
        for (int i = 0; i < count; ++i) {
            // Turns the heading by the frame's angle. Both parts go into locals first because hy
            // still needs the old headingX.
            float hx = headingX[i] * turnX[i] - headingY[i] * turnY[i];
            float hy = headingX[i] * turnY[i] + headingY[i] * turnX[i];
            headingX[i] = hx;
            headingY[i] = hy;
            float r = radius[i] + deltaRadius[i] * dt;
            radius[i] = r;
            // The position is rebuilt from the start point each frame, not added to, so in this
            // mode gravity and speed play no part.
            posX[i] = startX[i] + hx * r;
            posY[i] = startY[i] + hy * r;
        }
    }
    // Works on the survivors only, so it must run after the dead have been removed. Colours may
    // drift slightly outside [0, 1] here, and draw clamps them.
    auto advance = [count, dt](std::vector<float>& value, const std::vector<float>& delta) {
        float* v = value.data();
        const float* d = delta.data();
        for (int i = 0; i < count; ++i) v[i] += d[i] * dt;
    };
    advance(p.r, p.deltaR);
    advance(p.g, p.deltaG);
    advance(p.b, p.deltaB);
    advance(p.a, p.deltaA);
    {
        float* size = p.size.data();
        const float* deltaSize = p.deltaSize.data();
        // A size shrinking past zero would turn negative and flip the quad, so it stops at 0.
        for (int i = 0; i < count; ++i) size[i] = std::max(0.0f, size[i] + deltaSize[i] * dt);
    }
    if (_anyRotation) advance(p.rotation, p.deltaRotation);

    // Only a stopped emitter qualifies, so one that is merely empty between emissions stays in the
    // scene. Removal is the last step because it may drop the last reference to this object.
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
    // In passes the compiler can widen: world centres, half edges and colours into the
    // scratch arrays, then the four corners of each quad from them.
    const AffineTransform m = nodeToWorld;
    const Particles& p = _particles;
    const int count = _particleCount;
    const float* posX = p.posX.data();
    const float* posY = p.posY.data();
    float* __restrict worldX = _drawScratch.worldX.data();
    float* __restrict worldY = _drawScratch.worldY.data();
    // Only the birth origin is anchored. The particle's offset from it is still in the emitter's
    // own axes, so turning or scaling the emitter affects particles already in flight.
    if (anchored) {
        const float* originX = p.originX.data();
        const float* originY = p.originY.data();
        for (int i = 0; i < count; ++i) {
            // The origin back to the emitter's space, then the centre to the world.
            float ox = toNode.a * originX[i] + toNode.c * originY[i] + toNode.tx;
            float oy = toNode.b * originX[i] + toNode.d * originY[i] + toNode.ty;
            float cx = posX[i] + ox, cy = posY[i] + oy;
            worldX[i] = m.a * cx + m.c * cy + m.tx;
            worldY[i] = m.b * cx + m.d * cy + m.ty;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            worldX[i] = m.a * posX[i] + m.c * posY[i] + m.tx;
            worldY[i] = m.b * posX[i] + m.d * posY[i] + m.ty;
        }
    }

    // Half the bottom edge (right) and half the left edge (up), turned clockwise in a y-up
    // space by the particle's rotation, through the transform's linear part.
    const float* size = p.size.data();
    const float* rotation = p.rotation.data();
    float* __restrict cosHalf = _drawScratch.cosHalf.data();
    float* __restrict sinHalf = _drawScratch.sinHalf.data();
    // Unrotated is the starting case for every particle, so the loop below calls cosine and sine
    // only for those that are turned.
    for (int i = 0; i < count; ++i) {
        cosHalf[i] = size[i] / 2;
        sinHalf[i] = 0;
    }
    if (_anyRotation)
        for (int i = 0; i < count; ++i)
            if (rotation[i] != 0) {
                float radians = rotation[i] * RADIANS_PER_DEGREE;
                float half = size[i] / 2;
                cosHalf[i] = std::cos(radians) * half;
                sinHalf[i] = std::sin(radians) * half;
            }

    const float *red = p.r.data(), *green = p.g.data(), *blue = p.b.data(), *alpha = p.a.data();
    std::uint8_t* __restrict bytes = _drawScratch.colours.data();
    for (int i = 0; i < count; ++i) {
        // Tint and opacity apply here, and the colour is multiplied by its alpha. Full red at
        // alpha 0.5, with white tint and full opacity, becomes the bytes 128, 0, 0, 128.
        float a = clamp01(alpha[i]) * opacity;
        bytes[i * 4 + 0] = unitToByte(clamp01(red[i]) * tr * a);
        bytes[i * 4 + 1] = unitToByte(clamp01(green[i]) * tg * a);
        bytes[i * 4 + 2] = unitToByte(clamp01(blue[i]) * tb * a);
        bytes[i * 4 + 3] = unitToByte(a);
    }

    Vertex* vertices = _vertices.data();
    for (int i = 0; i < count; ++i) {
        float c = cosHalf[i], s = sinHalf[i];
        Vec2 w(worldX[i], worldY[i]);
        // r points from the centre to the right edge and u to the top edge. With an identity
        // transform and size 20, no rotation gives r = (10, 0) and u = (0, 10); a rotation of 90
        // gives r = (0, -10) and u = (10, 0), a clockwise quarter turn.
        Vec2 r(m.a * c + m.c * -s, m.b * c + m.d * -s);
        Vec2 u(m.a * s + m.c * c, m.b * s + m.d * c);
        Vec2 corners[4] = {w - r - u, w + r - u, w + r + u, w - r + u};
        Color4B color{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
        static constexpr float U[4] = {0, 1, 1, 0};
        // V is 1 at the two bottom corners and 0 at the top, so the picture's first row ends up at
        // the top edge.
        static constexpr float V[4] = {1, 1, 0, 0};
        Vertex* q = vertices + static_cast<std::ptrdiff_t>(i) * 4;
        for (int k = 0; k < 4; ++k) q[k] = {corners[k].x, corners[k].y, U[k], V[k], color};
    }

    BlendFunc blend = _blendFunc;
    // The vertex colours already carry their alpha, so a source factor of SrcAlpha would apply it
    // twice. Only the local copy changes; _blendFunc stays as it was set, which isBlendAdditive
    // relies on.
    if (blend.src == BlendFactor::SrcAlpha) blend.src = BlendFactor::One;
    TextureHandle handle = _texture ? _texture->getHandle() : 0;
    // Splits what 16-bit indices cannot address in one go: 20000 particles are drawn as 16384 and
    // then 3616. Each draw passes its own first vertex, so the indices start from 0 again and the
    // same index array serves them all.
    for (int first = 0; first < _particleCount; first += MAX_QUADS_PER_DRAW) {
        int quads = std::min(MAX_QUADS_PER_DRAW, _particleCount - first);
        renderer.drawTriangles(handle, &_vertices[static_cast<std::size_t>(first) * 4],
                               static_cast<std::size_t>(quads) * 4, _indices.data(),
                               static_cast<std::size_t>(quads) * 6, blend);
    }
}

}  // namespace engine
