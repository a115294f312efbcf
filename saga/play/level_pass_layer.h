#pragma once
// The popup of a passed saga level: the stars earned come in one by one, the score counts up,
// then replay and back-to-map become usable. It exists hidden from the start of the level and
// swallows every touch while shown.
#include <memory>

#include "saga/progress/bz_game_base_layer.h"

class AnimationSprite;
class ButtonPress;

namespace engine {
class Label;
}

namespace Buzzaria {

class LevelPassLayer : public BZGameBaseLayer {
public:
    static constexpr float STAR_DELAY_SECONDS = 1.5f;
    static constexpr int SCORE_STEP = 10;
    static constexpr float REPLAY_FADE_SECONDS = 0.2f;
    static constexpr float MAP_FADE_SECONDS = 1;

    static LevelPassLayer* create(int level);
    using BZGameBaseLayer::init;
    bool init(int level);
    ~LevelPassLayer() override;

    void show(int floorScore, int score, int stars, bool unlockedNewLevel, int starsGained);
    // The star sequence is over: the buttons take touches.
    void playConfettiEffect();
    void buttonReplayClicked();
    void buttonNextLevelClicked();
    void update(float dt) override;

    bool isButtonsActive() const;
    int getShownScore() const { return _shownScore; }
    int getStars() const { return _stars; }
    int getStarsGained() const { return _starsGained; }
    bool isUnlockedNewLevel() const { return _unlockedNewLevel; }
    AnimationSprite* getReplayButton() const { return _replayButton; }
    AnimationSprite* getMapButton() const { return _mapButton; }

private:
    void onReleased(engine::Node* button);

    int _level = 0;
    int _stars = 0;
    int _starsGained = 0;
    bool _unlockedNewLevel = false;
    int _scoreToReach = 0;
    int _shownScore = 0;
    engine::Label* _scoreLabel = nullptr;
    engine::Label* _starsLabel = nullptr;
    AnimationSprite* _replayButton = nullptr;
    AnimationSprite* _mapButton = nullptr;
    std::unique_ptr<ButtonPress> _press;
};

}  // namespace Buzzaria
