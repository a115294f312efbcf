#pragma once
// The lives counter of the saga's top bars: a heart with the number of lives on the bar's left
// end, the time until the next life (or "Full") in the middle and a plus on the right end. While
// lives are not full it counts down every 0.2 seconds and gives each life back when it comes
// due (GameData::refillAnEnergy); several counters alive give each life once.
#include "frame/ui/animation_sprite.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Buzzaria {

class LiveSprite : public AnimationSprite {
public:
    static constexpr const char* BAR_FRAME = "menu_count.png";
    static constexpr const char* HEART_FRAME = "menu_live.png";
    static constexpr const char* PLUS_FRAME = "menu_yellow_plus.png";
    static constexpr float COUNTDOWN_INTERVAL = 0.2f;
    // Steps run at once when the countdown starts: lives that came due while no counter was
    // shown come back together.
    static constexpr int CATCH_UP_STEPS = 5;

    // Null (the missing frame logged) when a frame is missing.
    static LiveSprite* create();
    bool init() override;

    // Shows the lives and starts the countdown again (or shows "Full").
    void updateLifeInfo();
    // One step: a life back when it is due, then the time left as "m:ss".
    void countDownLife(float dt);
    bool isCountingDown() const;

    // The bar widened by half the heart's and half the plus's width; the bar's height.
    engine::Size getButtonSize() const override;
    engine::Label* getLivesLabel() const { return _lives; }
    engine::Label* getTimeLabel() const { return _time; }
    engine::Sprite* getPlus() const { return _plus; }

private:
    void showFull();
    void stopCountDown();

    engine::Sprite* _heart = nullptr;  // children
    engine::Sprite* _plus = nullptr;
    engine::Label* _lives = nullptr;
    engine::Label* _time = nullptr;
};

}  // namespace Buzzaria
