#pragma once
// A booster button of the play scene's footer: its picture, a bar that fills from the bottom
// with the booster's energy, a plus marker while it is not full, and a burst when it fills.
// The energy is stored in the saga progress as it changes.
#include <string>

#include "engine/graphics/sprite.h"

namespace engine {
class ProgressTimer;
}

namespace Buzzaria {

class SupportSprite : public engine::Sprite {
public:
    // An empty slot for type -1 (never enabled). The energy is clamped to 0..maxEnergy; a max
    // of 0 or below disables the button.
    static SupportSprite* create(int type, bool enabled, int energy, int maxEnergy);
    using engine::Sprite::init;
    bool init(int type, bool enabled, int energy, int maxEnergy);

    int getSupportItemType() const { return _type; }
    bool getIsSupportItemEnable() const { return _enabled; }
    void setSupportItemIsEnable(bool enabled) { _enabled = enabled; }
    // DIAMOND_COLOR of the pieces that charge it; -1 for an empty slot.
    int getBlockColor() const;
    bool isFullEnergy() const;
    bool isCanUse() const { return _enabled && isFullEnergy(); }
    void addEnergy(int n);
    void refillFullEnergy();
    void burnEnergy();
    void setIsSelecting(bool selecting) { _selecting = selecting; }
    bool getIsSelecting() const { return _selecting; }
    int getEnergy() const { return _energy; }
    int getMaxEnergy() const { return _maxEnergy; }
    float getPercentage() const;
    bool isPlusMarkerVisible() const;
    // Times the full burst was started.
    int getFullEffectCount() const { return _fullEffects; }

    // "%s.png" of the colour set for 0..6, "booster_background.png" otherwise.
    static std::string getSupportSpriteName(int type);

private:
    void storeEnergy() const;
    void playFullEffect();
    void showPercentage(float percent);

    int _type = -1;
    bool _enabled = false;
    int _energy = 0;
    int _maxEnergy = 0;
    bool _selecting = false;
    int _fullEffects = 0;
    engine::Sprite* _icon = nullptr;
    engine::ProgressTimer* _progress = nullptr;
    engine::Sprite* _plus = nullptr;
};

}  // namespace Buzzaria
