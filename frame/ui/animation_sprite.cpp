/*
 * Drives a sprite's scale and tint through pressing, releasing, arriving and idling. The
 * single-picture creators end in start(), which stores the type and sets the idle loop going where
 * the type has one. A press or release first stops the running actions, since an endless idle loop
 * and a new scale action would both keep writing the scale, then runs an elastic scale and,
 * depending on type and selection, a callback that starts the next idle loop through runIdle().
 * Scale targets are computed when an action is built, so a changed base scale shows only in
 * animations started afterwards.
 */
#include "frame/ui/animation_sprite.h"

#include "engine/actions/delay_time.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"

namespace {
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float EASE_RATE = 2.0f;
// Seconds for one full idle cycle, which getShrinkAnimation() splits into two halves of 1.5 s.
constexpr float IDLE_DURATION = 3.0f;
constexpr float QUICK_DURATION = 0.5f;
constexpr float QUICK_MULTIPLIER = 1.1f;
constexpr float PRESSED_SCALE = 0.9f;
constexpr float RELEASED_SCALE = 1.05f;
constexpr float SCALE_HIGH = 1.02f;
constexpr float SCALE_LOW = 0.97f;

// Scales both axes to `scale` over one second. The value is the final scale, so callers multiply
// the base scale in beforehand.
engine::ActionInterval* elasticScale(float scale) {
    return engine::EaseElasticOut::create(
        engine::ScaleTo::create(AnimationSprite::ANIMATION_INTERVAL * 1.0f, scale), ELASTIC_PERIOD);
}

engine::ActionInterval* easedScale(float duration, float scaleX, float scaleY) {
    return engine::EaseInOut::create(engine::ScaleTo::create(duration, scaleX, scaleY), EASE_RATE);
}
}  // namespace

AnimationSprite* AnimationSprite::create(const char* normalImage, const char* selectedImage) {
    return engine::createAutoreleased<AnimationSprite>(normalImage, selectedImage);
}

AnimationSprite* AnimationSprite::create(const char* file, ANIMATION_SPRITE_TYPE type) {
    return engine::createAutoreleased<AnimationSprite>(file, type);
}

AnimationSprite* AnimationSprite::createWithSpriteFrameName(const char* frameName, ANIMATION_SPRITE_TYPE type) {
    // initFrame() takes the same parameter types as the file version of init(), so it cannot be an
    // overload of it, and the creation steps are spelled out here. autorelease() follows only a
    // successful init: a sprite already in the pool must not be deleted directly.
    auto* sprite = new AnimationSprite();
    if (!sprite->initFrame(frameName, type)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

AnimationSprite* AnimationSprite::createWithTexture(engine::Texture2D* texture, ANIMATION_SPRITE_TYPE type) {
    return engine::createAutoreleased<AnimationSprite>(texture, type);
}

bool AnimationSprite::init(const char* normalImage, const char* selectedImage) {
    if (!normalImage || !initWithFile(normalImage)) return false;
    _normalImage = normalImage;
    // A null selected picture is stored as empty text, which setIsSelected() takes as "keep the
    // current picture". This init does not pass through start(), so the enabled flag and base
    // scale keep their member defaults.
    _selectedImage = selectedImage ? selectedImage : "";
    _type = ANIMATION_SPRITE_TYPE_TOGGLE;
    return true;
}

bool AnimationSprite::init(const char* file, ANIMATION_SPRITE_TYPE type) {
    if (!file || !initWithFile(file)) return false;
    return start(type);
}

bool AnimationSprite::initFrame(const char* frameName, ANIMATION_SPRITE_TYPE type) {
    if (!frameName || !initWithSpriteFrameName(frameName)) return false;
    return start(type);
}

bool AnimationSprite::init(engine::Texture2D* texture, ANIMATION_SPRITE_TYPE type) {
    if (!initWithTexture(texture)) return false;
    return start(type);
}

bool AnimationSprite::start(ANIMATION_SPRITE_TYPE type) {
    _type = type;
    _enabled = true;
    _baseScale = 1.0f;
    if (_type != ANIMATION_SPRITE_TYPE_BUTTON) playNormalAnimation();
    return true;
}

void AnimationSprite::setIsSelected(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    if (_type == ANIMATION_SPRITE_TYPE_TOGGLE) {
        const std::string& image = _selected ? _selectedImage : _normalImage;
        if (!image.empty()) setTexture(image);
        // A toggle gets its idle loop from a release while selected, so deselecting has to end it.
        if (!_selected) stopAllActions();
    } else {
        setColor(_selected ? engine::Color3B::WHITE : engine::Color3B::GRAY);
    }
}

void AnimationSprite::setIsEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_enabled) {
        setColor(engine::Color3B::WHITE);
        playNormalAnimation();
    } else {
        // A running idle or press animation would carry the scale away from the base.
        stopAllActions();
        setScale(_baseScale);
        setColor(engine::Color3B::GRAY);
    }
}

void AnimationSprite::playScaleDownAnimation() {
    // Ignored while disabled, as is the release, so a touch cannot replace the grey, still look
    // set by setIsEnabled().
    if (!_enabled) return;
    stopAllActions();
    setColor(engine::Color3B::GRAY);
    engine::ActionInterval* shrink = elasticScale(_baseScale * PRESSED_SCALE);
    if (_type == ANIMATION_SPRITE_TYPE_BUTTON) {
        runAction(shrink);
    } else {
        // The idle loop repeats forever and so cannot be a step of a finite sequence; a callback
        // starts it as an action of its own once the shrink ends. With base scale 1 it then swings
        // between 0.873 and 0.918 (0.9 x 0.97 and 0.9 x 1.02).
        runAction(engine::Sequence::create({shrink, engine::CallFunc::create([this] { playNormalShrink0_9(); })}));
    }
}

void AnimationSprite::playScaleUpAnimation() {
    if (!_enabled) return;
    stopAllActions();
    setColor(engine::Color3B::WHITE);
    const float target = _baseScale * (_type == ANIMATION_SPRITE_TYPE_BUTTON ? 1.0f : RELEASED_SCALE);
    engine::ActionInterval* grow = elasticScale(target);
    const bool idleAfter =
        _type != ANIMATION_SPRITE_TYPE_BUTTON && (_type != ANIMATION_SPRITE_TYPE_TOGGLE || _selected);
    if (!idleAfter) {
        runAction(grow);
        return;
    }
    // The idle multiplier follows the integer part of the target: 1 for targets in [1, 2).
    const bool wholeTarget = static_cast<int>(target) == 1;
    runAction(engine::Sequence::create({grow, engine::CallFunc::create([this, wholeTarget] {
                                            if (wholeTarget)
                                                playNormalShrink1_0();
                                            else
                                                playNormalShrink1_05();
                                        })}));
}

void AnimationSprite::playArriveAnimation(float delay) {
    // With a delay of 0.5 the sprite grows from 0.5 s to 1.5 s, and then the idle loop starts.
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), elasticScale(_baseScale * RELEASED_SCALE),
                                        engine::CallFunc::create([this] { playNormalShrink1_05(); })}));
}

void AnimationSprite::playNormalAnimation() {
    stopAllActions();
    if (hasIdleAnimation()) runIdle(IDLE_DURATION, 1.0f);
}

void AnimationSprite::playRepeatAnimation() { runIdle(IDLE_DURATION, 1.0f); }

void AnimationSprite::playQuickAnimation() {
    stopAllActions();
    // At base scale 1 a squash sprite swings between 1.067 and 1.122 twice a second; a breathing
    // one keeps its usual range and only gets faster.
    if (hasIdleAnimation()) runIdle(QUICK_DURATION, QUICK_MULTIPLIER);
}

void AnimationSprite::playNormalShrink0_9() { runIdle(IDLE_DURATION, _baseScale * PRESSED_SCALE); }

void AnimationSprite::playNormalShrink1_0() { runIdle(IDLE_DURATION, _baseScale * 1.0f); }

void AnimationSprite::playNormalShrink1_05() { runIdle(IDLE_DURATION, _baseScale * RELEASED_SCALE); }

void AnimationSprite::runIdle(float duration, float multiplier) {
    runAction(getShrinkAnimation(duration, multiplier));
}

engine::Action* AnimationSprite::getShrinkAnimation(float duration, float multiplier) const {
    const float half = ANIMATION_INTERVAL * duration / 2;
    engine::ActionInterval* first = nullptr;
    engine::ActionInterval* second = nullptr;
    if (_type == ANIMATION_SPRITE_TYPE_BREATHE) {
        first = easedScale(half, _baseScale * SCALE_HIGH, _baseScale * SCALE_HIGH);
        second = easedScale(half, _baseScale * SCALE_LOW, _baseScale * SCALE_LOW);
    } else {
        const float m = _baseScale * multiplier;
        // The axes move in opposition: x narrows to 0.97 while y stretches to 1.02, then they
        // swap, so the picture's area stays nearly constant.
        first = easedScale(half, m * SCALE_LOW, m * SCALE_HIGH);
        second = easedScale(half, m * SCALE_HIGH, m * SCALE_LOW);
    }
    return engine::RepeatForever::create(engine::Sequence::create({first, second}));
}
