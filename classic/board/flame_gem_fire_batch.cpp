/*
 * Burns small flames along the outline of a gem picture, using a fixed pool of sprites in one
 * batch node. init builds the outline and the hidden sprites, a play method sets the spawn rate,
 * and update ages the live flames and then calls spawn for those due. An expired flame is hidden
 * and its sprite reused, so no node is created while the effect runs.
 */
#include "classic/board/flame_gem_fire_batch.h"

#include <cmath>
#include <numbers>

#include "classic/board/board_frames.h"
#include "classic/board/common_constant.h"
#include "classic/board/pooled_sprites_visit.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/graphics/sprite_frame.h"

namespace Corundex {

namespace {

// Ages in seconds at which the phases end: fade in at full size, shrink at full opacity, then fade
// out. They must stay in ascending order, since update divides by their differences.
constexpr float FADE_IN_END = 0.15f;
constexpr float SHRINK_END = 0.30f;
constexpr float FADE_OUT_END = 0.40f;
constexpr float END_SCALE = 0.45f;
constexpr float SCALES[] = {0.65f, 0.75f, 0.85f, 0.95f};

// Each gem picture as a regular polygon: corners, radius (fraction of the width), first corner.
struct Shape {
    int corners;
    float radius;
    float startDegrees;
};
// Indexed by colour minus 1. Colour 5, for example, is a triangle with corners at 90, 210 and 330
// degrees.
constexpr Shape SHAPES[] = {
    {4, 0.48f, 45}, {12, 0.46f, 0}, {4, 0.5f, 90},     {6, 0.47f, 30},
    {3, 0.5f, 90},  {5, 0.47f, 90}, {8, 0.47f, 22.5f},
};

// Maps u from 0 to 1 onto the closed outline. With 4 corners, u = 0.625 scales to 2.5: halfway
// between corners 2 and 3. The modulo joins the last corner to the first and also keeps u = 1 in
// range. The outline must not be empty.
engine::Vec2 pointOn(const std::vector<engine::Vec2>& outline, float u) {
    float scaled = u * static_cast<float>(outline.size());
    std::size_t i = static_cast<std::size_t>(scaled) % outline.size();
    float t = scaled - std::floor(scaled);
    const engine::Vec2& a = outline[i];
    const engine::Vec2& b = outline[(i + 1) % outline.size()];
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

FlameGemFireBatch* FlameGemFireBatch::create(DIAMOND_COLOR colour, int count) {
    return engine::createAutoreleased<FlameGemFireBatch>(colour, count);
}

std::vector<engine::Vec2> FlameGemFireBatch::getFlameGemEffectPoints(int colour) {
    // A colour outside 1 to 7 falls back to the first shape.
    const Shape& shape = SHAPES[isValidDiamondColor(colour) ? colour - 1 : 0];
    std::vector<engine::Vec2> points;
    for (int i = 0; i < shape.corners; ++i) {
        float angle = (shape.startDegrees +
                       360.0f * static_cast<float>(i) / static_cast<float>(shape.corners)) *
                      std::numbers::pi_v<float> / 180;
        points.push_back({shape.radius * std::cos(angle), shape.radius * std::sin(angle)});
    }
    return points;
}

bool FlameGemFireBatch::init(DIAMOND_COLOR colour, int count) {
    engine::SpriteFrame* frame = findBoardFrame("flame_gem_fire.png");
    if (!frame || count <= 0) return false;
    _batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture(),
                                                        static_cast<std::size_t>(count));
    addChild(_batch);
    _fireWidth = frame->getOriginalSize().width;
    // The points are fractions of the gem's width, so they are scaled by the real picture width,
    // or by the cell width when the frame is missing.
    float gemWidth = CommonConstant::CELL_WIDTH;
    if (engine::SpriteFrame* gem = diamondFrame(colour)) gemWidth = gem->getOriginalSize().width;
    for (const engine::Vec2& p : getFlameGemEffectPoints(colour))
        _outline.push_back({p.x * gemWidth, p.y * gemWidth});
    _flames.resize(static_cast<std::size_t>(count));
    for (Flame& flame : _flames) {
        flame.sprite = engine::Sprite::createWithSpriteFrame(frame);
        flame.sprite->setVisible(false);
        _batch->addChild(flame.sprite);
    }
    scheduleUpdate();
    return true;
}

// Sets 60 flames a second, against 10 for the front effect, which leaves the gem's picture easier
// to see.
void FlameGemFireBatch::playBackgroundEffect() {
    _spawnInterval = 1.0f / 60;
    _untilSpawn = _spawnInterval;
}

void FlameGemFireBatch::playFrontEffect() {
    _spawnInterval = 0.1f;
    _untilSpawn = _spawnInterval;
}

// Flames already burning are left to finish: update keeps ageing them.
void FlameGemFireBatch::stopEffect() {
    _spawnInterval = 0;
}

int FlameGemFireBatch::getLiveFlameCount() const {
    int live = 0;
    for (const Flame& flame : _flames) live += flame.live ? 1 : 0;
    return live;
}

// Searches round-robin from `_next` and tries each sprite at most once. When the pool is full the
// flame is dropped and `_next` ends where it began.
void FlameGemFireBatch::spawn() {
    // The next free sprite; none free means every flame is still burning.
    for (std::size_t tried = 0; tried < _flames.size(); ++tried) {
        Flame& flame = _flames[_next];
        _next = (_next + 1) % _flames.size();
        if (flame.live) continue;
        engine::RandomSource& random = engine::RandomSource::cosmetic();
        engine::Vec2 p = pointOn(_outline, random.nextFloat());
        p.x += random.nextFloat(-0.05f, 0.05f) * _fireWidth;
        p.y += random.nextFloat(-0.075f, 0.075f) * _fireWidth;
        flame.start = p;
        flame.startScale = SCALES[random.nextInt(0, 3)];
        flame.age = 0;
        flame.live = true;
        flame.sprite->setPosition(p);
        flame.sprite->setScale(flame.startScale);
        // Starts transparent because update has already aged this frame's flames; the first
        // fade-in step comes on the next update.
        flame.sprite->setOpacity(0);
        flame.sprite->setVisible(true);
        return;
    }
}

// Ageing runs before spawning, so a sprite freed in this frame can be used again at once.
void FlameGemFireBatch::update(float dt) {
    for (Flame& flame : _flames) {
        if (!flame.live) continue;
        flame.age += dt;
        if (flame.age >= FLAME_LIFE) {
            flame.live = false;
            flame.sprite->setVisible(false);
            continue;
        }
        float t = flame.age;
        float opacity = t < FADE_IN_END    ? t / FADE_IN_END
                        : t < SHRINK_END   ? 1
                        : t < FADE_OUT_END ? 1 - (t - SHRINK_END) / (FADE_OUT_END - SHRINK_END)
                                           : 0;
        // At age 0.225 the shrink is half done: a flame that started at 0.85 is then at 0.65.
        float shrink =
            t < FADE_IN_END ? 0 : std::min((t - FADE_IN_END) / (SHRINK_END - FADE_IN_END), 1.0f);
        flame.sprite->setOpacity(static_cast<std::uint8_t>(std::lround(255 * opacity)));
        flame.sprite->setScale(flame.startScale + (END_SCALE - flame.startScale) * shrink);
        float drift = t / FLAME_LIFE;
        // Height moves towards the centre line, reaching half its starting value at the end of
        // life; x stays fixed.
        flame.sprite->setPosition(flame.start.x, flame.start.y * (1 - 0.5f * drift));
    }
    if (_spawnInterval <= 0) return;
    _untilSpawn -= dt;
    // Catches up after a long frame: at 60 a second, a dt of 0.05 right after the start spawns
    // three flames. The small tolerance keeps rounding from delaying one that is due, and the
    // interval is positive here, so the loop ends.
    while (_untilSpawn <= 1e-6f) {
        spawn();
        _untilSpawn += _spawnInterval;
    }
}

void FlameGemFireBatch::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    visitPooledSprites(*this, _batch, _flames, renderer, parentToWorld);
}

}  // namespace Corundex
