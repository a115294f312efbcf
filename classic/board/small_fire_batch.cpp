/*
 * Keeps a fixed pool of spark sprites in one batch node and animates them by hand. init builds the
 * pool hidden, and the play and stop calls only change the start probability that update reads.
 * Each update first ages the live sparks, then runs the 1/60 s ticks, where spawn may wake an idle
 * one. The live flag and the sprite's visibility must change together, because visit skips
 * whatever is not live.
 */
#include "classic/board/small_fire_batch.h"

#include <cmath>

#include "classic/board/board_frames.h"
#include "classic/board/common_constant.h"
#include "classic/board/pooled_sprites_visit.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/graphics/sprite_frame.h"

namespace Corundex {

namespace {

constexpr float TICK = 1.0f / 60;
constexpr float FADE_IN = 0.15f;
constexpr float HOLD = 0.5f;
// The three phases add up to 0.9 s while a spark lives 1.05 s, so for its last 0.15 s it is fully
// transparent but still holds its pool entry.
constexpr float FADE_OUT = 0.25f;

}  // namespace

SmallFireBatch* SmallFireBatch::create(DIAMOND_COLOR colour) {
    return engine::createAutoreleased<SmallFireBatch>(colour);
}

bool SmallFireBatch::init(DIAMOND_COLOR colour) {
    engine::SpriteFrame* frame = findBoardFrame("small_fire.png");
    if (!frame) return false;
    _batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture(), SPARK_COUNT);
    addChild(_batch);
    // The cell width stands in for both sides when the colour has no gem picture.
    _gemWidth = _gemHeight = CommonConstant::CELL_WIDTH;
    if (engine::SpriteFrame* gem = diamondFrame(colour)) {
        _gemWidth = gem->getOriginalSize().width;
        _gemHeight = gem->getOriginalSize().height;
    }
    _sparks.resize(SPARK_COUNT);
    for (Spark& spark : _sparks) {
        spark.sprite = engine::Sprite::createWithSpriteFrame(frame);
        spark.sprite->setVisible(false);
        _batch->addChild(spark.sprite);
    }
    _untilTick = TICK;
    scheduleUpdate();
    return true;
}

int SmallFireBatch::getLiveSparkCount() const {
    int live = 0;
    for (const Spark& spark : _sparks) live += spark.live ? 1 : 0;
    return live;
}

void SmallFireBatch::spawn() {
    // Takes the first idle spark; with all of them live the tick starts nothing.
    for (Spark& spark : _sparks) {
        if (spark.live) continue;
        engine::RandomSource& random = engine::RandomSource::cosmetic();
        spark.start = {random.nextFloat(-0.25f, 0.25f) * _gemWidth, -0.25f * _gemHeight};
        spark.age = 0;
        spark.live = true;
        spark.sprite->setPosition(spark.start);
        spark.sprite->setOpacity(0);
        spark.sprite->setVisible(true);
        return;
    }
}

void SmallFireBatch::update(float dt) {
    // An end height, not a distance: a spark climbs from -0.25 to 0.75 of the gem height, passing
    // 0.25 halfway through its life.
    float rise = 0.75f * _gemHeight;
    for (Spark& spark : _sparks) {
        if (!spark.live) continue;
        spark.age += dt;
        if (spark.age >= SPARK_LIFE) {
            spark.live = false;
            spark.sprite->setVisible(false);
            continue;
        }
        float t = spark.age;
        float opacity = t < FADE_IN          ? t / FADE_IN
                        : t < FADE_IN + HOLD ? 1
                                             : std::max(0.0f, 1 - (t - FADE_IN - HOLD) / FADE_OUT);
        spark.sprite->setOpacity(static_cast<std::uint8_t>(std::lround(255 * opacity)));
        spark.sprite->setPositionY(spark.start.y + (rise - spark.start.y) * (t / SPARK_LIFE));
    }
    // Stopping only prevents new sparks; those already live have been moved above and finish
    // normally.
    if (_chance <= 0) return;
    _untilTick -= dt;
    // A long frame catches up: 0.05 s runs three ticks. The small tolerance keeps float rounding
    // from pushing a due tick into the next frame.
    while (_untilTick <= 1e-6f) {
        if (engine::RandomSource::cosmetic().nextFloat() < _chance) spawn();
        _untilTick += TICK;
    }
}

void SmallFireBatch::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    visitPooledSprites(*this, _batch, _sparks, renderer, parentToWorld);
}

}  // namespace Corundex
