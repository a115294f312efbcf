#pragma once
// The gold counter of the saga's top bars: the gold icon on the bar's left end, the player's
// gold in the middle and a plus on the right end.
#include "frame/ui/animation_sprite.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Buzzaria {

class GemSprite : public AnimationSprite {
public:
    static constexpr const char* BAR_FRAME = "menu_count.png";
    static constexpr const char* GOLD_FRAME = "menu_ruby.png";
    static constexpr const char* PLUS_FRAME = "menu_yellow_plus.png";

    // Null (the missing frame logged) when a frame is missing.
    static GemSprite* create();
    bool init() override;

    // Shows GameData::getTotalGems().
    void refreshData();

    // The bar widened by half the icon's and half the plus's width; the bar's height.
    engine::Size getButtonSize() const override;
    engine::Label* getGoldLabel() const { return _gold; }

private:
    engine::Sprite* _icon = nullptr;  // children
    engine::Sprite* _plus = nullptr;
    engine::Label* _gold = nullptr;
};

}  // namespace Buzzaria
