#pragma once
// What the saga board reports to its play scene and asks of it. The play scene implements it;
// the board never owns its delegate.
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace Buzzaria {

class DiamondSprite;

// The cheer the play scene shows after special gems are made or chained.
enum CHEER_TEXT_TYPE : int {
    CHEER_TEXT_GOOD = 1,
    CHEER_TEXT_GREAT = 2,
    CHEER_TEXT_EXCELLENT = 3,
};

class PlaySceneDelegate {
public:
    // Once for each piece a destruction takes off the board; the piece is alive during the
    // call. The scene counts score, targets and booster energy.
    virtual void countDiamondDestroyed(DiamondSprite* piece) = 0;
    // Once per accepted swap (and per hero turn): the level's moves left go down by one.
    virtual void usingAnMove() = 0;
    // At the start of every touch that reaches the board.
    virtual void userTouchOnPlay() = 0;
    // Every target is met.
    virtual bool isPassedLevel() = 0;
    // 1.0 s after showConfettiEffect: the scene ends the level.
    virtual void showResultOfGame() = 0;
    // A move ended with no moves left.
    virtual void showConfettiEffect() = 0;
    // A group (or a special gem's victims) is destroyed. `position` is in world coordinates;
    // `source` is the special gem that caused it, or null. The scene starts each listed
    // piece's playScanLineEffect, whose end calls the board's finishDestroyEffect.
    virtual void showGetScoreWhenDestroyDiamond(engine::Vec2 position, DiamondSprite* source,
                                                const std::vector<DiamondSprite*>& pieces,
                                                bool byHyperCube) = 0;
    // Sprites over the cells of a tutorial step; the board does not call them.
    virtual std::vector<engine::Sprite*> getListHintCells(int level, int step) = 0;
    virtual std::vector<engine::Sprite*> getListInteractCells(int level, int step) = 0;
    // The nodes whose bounding boxes are the only places a move may go while a tutorial shows.
    virtual std::vector<engine::Node*> getListShowingInteractCells() = 0;
    virtual bool isShowingTutorial() = 0;
    virtual bool isInTutorialProgress() = 0;
    virtual void setIsShowingTutorialLayer(bool showing) = 0;
    // The board does not call it.
    virtual void closeTutorialLayer() = 0;
    virtual void showCheerEffect(CHEER_TEXT_TYPE kind) = 0;

protected:
    ~PlaySceneDelegate() = default;
};

}  // namespace Buzzaria
