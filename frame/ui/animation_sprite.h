#pragma once
// The sprite every button of both games is made of: an idle animation by type, a press that
// shrinks it and a release that springs it back, selection and enabled looks. Every scale is
// relative to the base scale.
#include <string>

#include "engine/graphics/sprite.h"

namespace engine {
class Action;
class Texture2D;
}  // namespace engine

// Behaviour families; callers may pass any int, and every value not listed behaves as 0.
enum ANIMATION_SPRITE_TYPE : int {
    // Idle squash and stretch: x and y alternate between 0.97 and 1.02 of base x multiplier.
    ANIMATION_SPRITE_TYPE_SQUASH = 0,
    // Idle breathing: uniform scale between 1.02 and 0.97 of the base scale.
    ANIMATION_SPRITE_TYPE_BREATHE = 1,
    // Plain button: no idle animation, back to exactly the base scale after a press.
    ANIMATION_SPRITE_TYPE_BUTTON = 2,
    // Two-image toggle: no idle animation; selecting swaps the picture.
    ANIMATION_SPRITE_TYPE_TOGGLE = 3,
};

class AnimationSprite : public engine::Sprite {
public:
    // The unit of every duration, in seconds.
    static constexpr int ANIMATION_INTERVAL = 1;

    // A toggle (type 3) showing `normalImage`, `selectedImage` while selected.
    static AnimationSprite* create(const char* normalImage, const char* selectedImage);
    // Unless the type is 2 the idle animation starts at once. Null (one log line naming the
    // picture) when the picture or frame cannot be found.
    static AnimationSprite* create(const char* file, ANIMATION_SPRITE_TYPE type);
    static AnimationSprite* createWithSpriteFrameName(const char* frameName, ANIMATION_SPRITE_TYPE type);
    static AnimationSprite* createWithTexture(engine::Texture2D* texture, ANIMATION_SPRITE_TYPE type);

    using engine::Sprite::init;
    bool init(const char* normalImage, const char* selectedImage);
    bool init(const char* file, ANIMATION_SPRITE_TYPE type);
    bool initFrame(const char* frameName, ANIMATION_SPRITE_TYPE type);
    bool init(engine::Texture2D* texture, ANIMATION_SPRITE_TYPE type);

    void setBaseScale(float scale) { _baseScale = scale; }
    float getBaseScale() const { return _baseScale; }
    // The size screens lay the button out by; the picture's own unless a button adds parts.
    virtual engine::Size getButtonSize() const { return getContentSize(); }
    ANIMATION_SPRITE_TYPE getType() const { return _type; }
    const std::string& getNormalImage() const { return _normalImage; }
    const std::string& getSelectedImage() const { return _selectedImage; }

    bool isSelected() const { return _selected; }
    // Toggles show the selected or normal picture (deselecting also stops every action);
    // other types tint white when selected, grey when not. No effect when unchanged.
    void setIsSelected(bool selected);
    bool isEnabled() const { return _enabled; }
    // Enabling tints white and resumes the idle animation; disabling stops every action,
    // returns to the base scale and tints grey. No effect when unchanged.
    void setIsEnabled(bool enabled);

    // Finger down: grey, an elastic shrink to base x 0.9, then (not type 2) the idle animation.
    void playScaleDownAnimation();
    // Finger up or cancelled: white, an elastic return to base x 1.0 (type 2) or base x 1.05,
    // then the idle animation (not type 2; type 3 only while selected).
    void playScaleUpAnimation();
    // After `delay` seconds an elastic grow to base x 1.05, then the idle animation.
    void playArriveAnimation(float delay);
    // Stops every action; types other than 2 and 3 restart the idle animation.
    void playNormalAnimation();
    // The idle animation on top of whatever runs.
    void playRepeatAnimation();
    // Stops every action; types other than 2 and 3 run a fast idle animation.
    void playQuickAnimation();
    void playNormalShrink0_9();
    void playNormalShrink1_0();
    void playNormalShrink1_05();

    // The idle animation, repeated forever: `duration` seconds per cycle, scales relative to
    // base x `multiplier` (type 1 ignores the multiplier).
    engine::Action* getShrinkAnimation(float duration, float multiplier) const;

private:
    bool start(ANIMATION_SPRITE_TYPE type);
    void runIdle(float duration, float multiplier);
    bool hasIdleAnimation() const {
        return _type != ANIMATION_SPRITE_TYPE_BUTTON && _type != ANIMATION_SPRITE_TYPE_TOGGLE;
    }

    std::string _normalImage;
    std::string _selectedImage;
    bool _selected = false;
    ANIMATION_SPRITE_TYPE _type = ANIMATION_SPRITE_TYPE_SQUASH;
    bool _enabled = true;
    float _baseScale = 1.0f;
};
