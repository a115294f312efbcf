#pragma once
// The play scene's meter: the moves left and a star bar that fills as target pieces are
// collected, with the three stars it earns.
#include <array>

#include "engine/graphics/sprite.h"
#include "saga/play/star_progress.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

namespace Buzzaria {

class DiamondSprite;
class LevelInfo;

class LevelMeterLayer : public engine::Sprite {
public:
    static LevelMeterLayer* create(LevelInfo* info);
    using engine::Sprite::init;
    bool init(LevelInfo* info);

    int getStar() const { return _star; }
    // Position of the moves label in the meter's space.
    engine::Vec2 getLabelStepCounterPos() const;
    // One move spent; stays at 0.
    void descreaseMove();
    // n more moves, counted up on the label one every 0.1 s.
    void increaseBonusMove(int n);
    // One target piece collected.
    void addATarget(DiamondSprite* piece);

    int getMoves() const { return _moves; }
    int getDisplayedMoves() const { return _displayedMoves; }
    int getCollected() const { return _collected; }
    int getTotalRequired() const { return _totalRequired; }
    const StarThresholds& getThresholds() const { return _thresholds; }
    float getBarPercentage() const;
    // Star effects started so far.
    int getStarEffectCount() const { return _starEffects; }
    engine::Label* getMovesLabel() const { return _movesLabel; }

    static constexpr float COUNT_UP_INTERVAL = 0.1f;

private:
    void showMoves();
    void stopCountUp();
    void countUp(float dt);
    void earnStar(int star);

    int _moves = 0;
    int _displayedMoves = 0;
    int _level = 0;
    int _collected = 0;
    int _totalRequired = 0;
    int _star = 0;
    int _starEffects = 0;
    StarThresholds _thresholds;
    engine::ProgressTimer* _bar = nullptr;
    engine::Sprite* _lighting = nullptr;
    std::array<engine::Sprite*, 3> _stars{};
    engine::Label* _movesLabel = nullptr;
};

}  // namespace Buzzaria
