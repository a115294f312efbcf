// Swaps: a refused swap goes out and back; an accepted one spends a move and sends each
// piece's group to destruction when the swap motion ends.
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "frame/ui/game_utils.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/play_board_layer.h"
#include "saga/board/play_scene_delegate.h"

namespace Buzzaria {

void PlayBoardLayer::swapDiamonds(DiamondSprite* a, DiamondSprite* b) {
    if (!a || !b || a == b || !a->isCanSwap() || !b->isCanSwap()) return;
    // Both pieces must still be children of this board, as a caller may hold one that has been
    // removed.
    if (a->getParent() != this || b->getParent() != this) return;
    if (_isHeroMode) {
        swapDiamondsInHeroMode(a, b);
        return;
    }
    swapDiamondsInNormalMode(a, b);
}

void PlayBoardLayer::swapDiamondsInNormalMode(DiamondSprite* a, DiamondSprite* b) {
    // Touch closes before anything moves, so no second swap can start from a touch during the
    // motion.
    _isCanTouch = false;
    stopAllShowingHint();
    const bool cube = a->isHyperCube() || b->isHyperCube();
    if (cube && _delegate && _delegate->isShowingTutorial())
        _delegate->setIsShowingTutorialLayer(false);
    if (cube) {
        swapWithHyperCube(a, b);
        return;
    }
    GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_MOVE);
    // qualifiesForMatch accepts swapping pieces, so each of the two can still count in the other's
    // group.
    a->setDiamondState(DIAMOND_STATE_SWAPPING);
    b->setDiamondState(DIAMOND_STATE_SWAPPING);
    // The groups are searched on the exchanged board, because getListDestroy reads both the grid
    // and the pieces' own positions.
    logicSwapTwoDiamond(a, b);
    const DiamondList groupA = getListDestroy(a);
    const DiamondList groupB = getListDestroy(b);
    if (groupA.empty() && groupB.empty()) {
        // Exchanging again restores the board, so placeA and placeB are the original places and
        // each piece travels to the other's and back.
        logicSwapTwoDiamond(a, b);
        const engine::Vec2 placeA = getDiamondPos(a->getRowId(), a->getColumnId());
        const engine::Vec2 placeB = getDiamondPos(b->getRowId(), b->getColumnId());
        a->swapAndBack(SWAP_DURATION, placeB, this);
        b->swapAndBack(SWAP_DURATION, placeA, this);
        return;
    }
    // Only an accepted swap gets here, so a refused one neither closes the tutorial nor costs a
    // move.
    if (_delegate && _delegate->isShowingTutorial()) _delegate->setIsShowingTutorialLayer(false);
    if (_delegate) _delegate->usingAnMove();
    resetForDoEatAction();
    if (!groupA.empty() && !groupB.empty()) {
        // b's group waits until a's has been handed over.
        b->setHoldingDestroy(true);
        // Marked only after both groups are collected, since outside hero mode qualifiesForMatch
        // refuses this state. From here on no new search adds these members to another group.
        for (DiamondSprite* member : groupB)
            member->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYING);
    }
    // The pieces already carry their new rows and columns, so these are destinations. One of the
    // two groups may be empty.
    a->swapAndStopMove(SWAP_DURATION, getDiamondPos(a->getRowId(), a->getColumnId()), this, groupA);
    b->swapAndStopMove(SWAP_DURATION, getDiamondPos(b->getRowId(), b->getColumnId()), this, groupB);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(SWAP_DURATION),
         engine::CallFunc::create([] { GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_JOIN); })}));
}

// Keeps the grid and the pieces' own positions in step, which getSelectedDiamond checks. All four
// indices are read first because the later calls overwrite them. Doing it twice restores the
// start.
void PlayBoardLayer::logicSwapTwoDiamond(DiamondSprite* a, DiamondSprite* b) {
    const int rowA = a->getRowId(), columnA = a->getColumnId();
    const int rowB = b->getRowId(), columnB = b->getColumnId();
    setDiamondAt(rowA, columnA, b);
    setDiamondAt(rowB, columnB, a);
    a->setDiamondPosition(rowB, columnB);
    b->setDiamondPosition(rowA, columnA);
}

void PlayBoardLayer::setDiamondAt(int row, int column, DiamondSprite* piece) {
    if (row < 0 || row >= BOARD_ROWS || column < 0 || column >= BOARD_COLUMNS) return;
    _diamonds[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = piece;
}

// Outside hero mode the board moves on through updateMapForMoving; in hero mode the destroys start
// only while touch is closed.
void PlayBoardLayer::finishSwap(DiamondSprite* piece) {
    piece->setDiamondState(DIAMOND_STATE_NORMAL);
    checkTreatmentForSick(piece);
    if (piece->isEvolutionItem()) piece->updateEvolutionDisplayImage();
    checkEvolutionForDragonFlyEgg(piece);
    if (!_isHeroMode) {
        updateMapForMoving();
    } else if (!_isCanTouch) {
        activeHeroDestroys();
    }
}

}  // namespace Buzzaria
