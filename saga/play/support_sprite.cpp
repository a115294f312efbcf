/*
 * Builds a booster button and keeps its energy, bar, plus marker and stored progress in step.
 * Changes run through addEnergy, refillFullEnergy and burnEnergy, which set the energy first, then
 * redraw through showPercentage and save through storeEnergy. The first two also start a burst
 * when the energy becomes full. Whether the button is full is read from the bar, not from the
 * energy, so the bar must be updated with each change.
 */
#include "saga/play/support_sprite.h"

#include <algorithm>
#include <string>

#include "engine/graphics/progress_timer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "frame/ui/game_utils.h"
#include "saga/board/common_constant.h"
#include "saga/play/support_item_type.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr const char* BACKGROUND_FRAME = "booster_background.png";
constexpr const char* BLACK_FRAME = "booster_black.png";
constexpr const char* LOCKED_FRAME = "booster_locked.png";
constexpr const char* PLUS_FRAME = "add_booster_icon.png";
constexpr const char* FULL_EFFECT_STEM = "support_increase_move_spine";
constexpr const char* FULL_EFFECT_ANIMATION = "fx_2";
}  // namespace

SupportSprite* SupportSprite::create(int type, bool enabled, int energy, int maxEnergy) {
    return engine::createAutoreleased<SupportSprite>(type, enabled, energy, maxEnergy);
}

std::string SupportSprite::getSupportSpriteName(int type) {
    const SupportItemInfo* info = supportItemInfo(type);
    if (!info) return BACKGROUND_FRAME;
    return std::string(info->colourSet) + ".png";
}

// Shows the given energy without saving it. Fails only if the background cannot be loaded; a bar,
// icon or plus picture that is missing leaves a null member, which the other methods check for.
bool SupportSprite::init(int type, bool enabled, int energy, int maxEnergy) {
    if (!initWithSpriteFrameName(BACKGROUND_FRAME)) return false;
    const SupportItemInfo* info = supportItemInfo(type);
    _type = info ? type : -1;
    // A negative maximum becomes 0 so that the clamp below has a valid range.
    _maxEnergy = std::max(maxEnergy, 0);
    _enabled = info && enabled && _maxEnergy > 0;
    _energy = std::clamp(energy, 0, _maxEnergy);
    const engine::Size size = getContentSize();
    const engine::Vec2 iconPos(size.width / 2, 0.55f * size.height);

    // The layers are stacked by z-order: black plate -3, energy bar -2, icon or lock -1, plus
    // marker 0.
    if (engine::Sprite* black = engine::Sprite::createWithSpriteFrameName(BLACK_FRAME)) {
        black->setPosition(size.width / 2, size.height / 2);
        addChild(black, -3);
    }
    if (!info) {
        if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName(LOCKED_FRAME)) {
            lock->setPosition(iconPos);
            addChild(lock, -1);
        }
        // An empty slot ends here with no bar, icon or plus marker, so it never counts as full and
        // its energy methods return early.
        return true;
    }
    const std::string set = info->colourSet;
    // Boosters with an empty colour set have no pictures of their own: the black plate serves as
    // their bar and the lock as their icon.
    if (engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(
            set.empty() ? BLACK_FRAME : GameUtils::format("%s_progress.png", set.c_str()))) {
        _progress = engine::ProgressTimer::create(bar);
        _progress->setType(engine::ProgressTimer::Type::BAR);
        // The bar changes only in height, as the change rate is 0 in x, and the midpoint's y of 0
        // makes it grow from the bottom.
        _progress->setMidpoint(engine::Vec2(1, 0));
        _progress->setBarChangeRate(engine::Vec2(0, 1));
        _progress->setAnchorPoint(engine::Vec2(0.5f, 0));
        _progress->setPosition(size.width / 2, size.height / 4);
        addChild(_progress, -2);
    }
    _icon = engine::Sprite::createWithSpriteFrameName(
        set.empty() ? LOCKED_FRAME : GameUtils::format("%s.png", set.c_str()));
    if (_icon) {
        _icon->setPosition(iconPos);
        addChild(_icon, -1);
    }
    _plus = engine::Sprite::createWithSpriteFrameName(PLUS_FRAME);
    if (_plus) {
        _plus->setPosition(0.8f * size.width, 0.8f * size.height);
        addChild(_plus, 0);
    }
    showPercentage(_maxEnergy > 0
                       ? 100.0f * static_cast<float>(_energy) / static_cast<float>(_maxEnergy)
                       : 0.0f);
    return true;
}

int SupportSprite::getBlockColor() const {
    const SupportItemInfo* info = supportItemInfo(_type);
    return info ? info->blockColor : -1;
}

float SupportSprite::getPercentage() const {
    return _progress ? _progress->getPercentage() : 0;
}

// Without a bar the button is never full, whatever its energy.
bool SupportSprite::isFullEnergy() const {
    return _progress && _progress->getPercentage() >= 100;
}

bool SupportSprite::isPlusMarkerVisible() const {
    return _plus && _plus->isVisible();
}

// The plus marker depends on _energy, not on the percentage passed in, so _energy must be set
// before this call.
void SupportSprite::showPercentage(float percent) {
    if (_progress) _progress->setPercentage(percent);
    if (_plus) _plus->setVisible(_energy < _maxEnergy);
}

void SupportSprite::storeEnergy() const {
    if (_type >= 0) GameData::getInstance()->setBoosterEnergy(_type, _energy);
}

void SupportSprite::addEnergy(int n) {
    if (_type < 0 || _maxEnergy <= 0) return;
    // Tested before the energy changes, so the burst plays only on the step that fills the button:
    // with a maximum of 10, going from 8 by 5 plays it, while adding to a full 10 does not.
    if (_energy < _maxEnergy && _energy + n >= _maxEnergy) playFullEffect();
    _energy = std::clamp(_energy + n, 0, _maxEnergy);
    // Integer division rounds down, so a button that is almost full stays below the 100 that
    // isFullEnergy asks for: 199 of 200 shows 99.
    showPercentage(static_cast<float>(_energy * 100 / _maxEnergy));
    storeEnergy();
}

// The click sounds even when the button is already full, but the burst plays only if energy was
// missing.
void SupportSprite::refillFullEnergy() {
    if (_type < 0 || _maxEnergy <= 0) return;
    GameUtils::playSoundEffect("bzclick.mp3");
    if (_energy < _maxEnergy) playFullEffect();
    _energy = _maxEnergy;
    showPercentage(100);
    storeEnergy();
}

void SupportSprite::burnEnergy() {
    if (_type < 0) return;
    _energy = 0;
    showPercentage(0);
    storeEnergy();
}

// The count goes up even when no burst can be shown. It also makes the schedule key unique, so
// that overlapping bursts each get their own removal.
void SupportSprite::playFullEffect() {
    ++_fullEffects;
    if (!_icon) return;
    const std::string stem = FULL_EFFECT_STEM;
    engine::SkeletonAnimation* burst = engine::SkeletonAnimation::createWithFile(
        stem + ".json", stem + ".atlas", CommonConstant::IMAGE_SCALE_RATIO);
    if (!burst) return;
    const engine::Size size = _icon->getContentSize();
    burst->setPosition(size.width / 2, size.height / 2);
    _icon->addChild(burst, 2);
    burst->setAnimation(0, FULL_EFFECT_ANIMATION, false);
    const std::string key = "full_effect_" + std::to_string(_fullEffects);
    burst->setCompleteListener([this, burst, key](int, engine::TrackEntry*) {
        // The burst is removed by a separate zero-delay callback, because removing it inside its
        // own listener could free it while that listener is still running.
        scheduleOnce([burst](float) { burst->removeFromParent(); }, 0, key);
    });
}

}  // namespace Buzzaria
