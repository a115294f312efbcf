#pragma once
// How the board drives its view: every visible consequence of the board goes through here.
#include <vector>

#include "classic/board/diamond_types.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace Corundex {

class DiamondSprite;

class DiamondDisplayDelegate {
public:
    virtual ~DiamondDisplayDelegate() = default;

    // The starting board has landed.
    virtual void finishIniting() = 0;
    // The settled board has no possible move.
    virtual void noMoreMove() = 0;
    virtual void levelUp() = 0;
    virtual void timeUp() = 0;
    virtual void speedModeGameOver() = 0;
    virtual bool allItemIsNormalState() = 0;
    virtual void resetAllMap() = 0;
    // A boost can still break the deadlock (speed mode).
    virtual bool isBoostBreakNoMoreMove() = 0;
    // The gem a dropped boost landed on, or null.
    virtual DiamondSprite* checkForDragBoost(engine::Vec2 point, BOOST_TYPE type) = 0;
    // The classic level target is reached and the board has settled.
    virtual void showLevelUpEffect() = 0;
    virtual void showCheerEffect(CHEER_TEXT_TYPE type) = 0;
    virtual void displayScore(engine::Vec2 position, int colour, std::vector<int> scores, int coins,
                              float duration) = 0;
    virtual void showHint() = 0;
    virtual void exploreFiringCircle(engine::Vec2 position, float radius) = 0;
    virtual void setFlameGemEffect(DiamondSprite* gem) = 0;
    virtual void playFlameGemDestroyEffect(DiamondSprite* gem) = 0;
    virtual void playStarGemEffect(DiamondSprite* gem) = 0;
    virtual void playStarGemDestroyEffect(DiamondSprite* gem) = 0;
    virtual void playDiamondBrokenEffect(engine::Vec2 position) = 0;
    virtual void playExploreRing(engine::Vec2 position) = 0;
    virtual void playHyperCupEffect(DiamondSprite* gem) = 0;
    virtual void playHyperCupDestroyEffect(DiamondSprite* cube,
                                           const std::vector<DiamondSprite*>& victims) = 0;
    virtual void playSuperNovaEffect(DiamondSprite* gem) = 0;
    virtual void playSuperNovaDestroyEffect(DiamondSprite* gem) = 0;
    virtual void playFinishSuperNovaDestroyEffect(engine::Node* marker) = 0;
    virtual void showGrayLayer() = 0;
    virtual void hiddenGrayLayer(bool force) = 0;
};

}  // namespace Corundex
