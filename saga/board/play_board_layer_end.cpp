// The end of a move, once the board is at rest: cascades, creatures, then one decision.
#include "saga/board/level_info.h"
#include "saga/board/play_board_layer.h"
#include "saga/board/play_scene_delegate.h"

namespace Buzzaria {

namespace {
// Play type whose levels never enter hero mode.
constexpr int PLAY_TYPE_WITHOUT_HERO_MODE = 2;
constexpr const char* SHOW_FINISH_RESULT_KEY = "showFinishResult";
}  // namespace

void PlayBoardLayer::finalUpdateMapForMoving() {
    if (!checkMapForFinishMove()) return;
    if (checkAllMapForDestroyDiamond()) {
        // A cascade: its destructions lead back here.
        stopAllShowingHint();
        return;
    }
    if (checkAndDoEatInsect()) return;
    if (_levelInfo->getTotalMove() <= 0) {
        if (_delegate) _delegate->showConfettiEffect();
        scheduleOnce([this](float dt) { showFinishResult(dt); }, RESULT_DELAY,
                     SHOW_FINISH_RESULT_KEY);
        return;
    }
    if (checkNoMoreMove()) {
        playShuffleEffect();
        stopAllShowingHint();
        return;
    }
    if (!_isHeroMode && _levelInfo->getPlayType() != PLAY_TYPE_WITHOUT_HERO_MODE && _delegate &&
        _delegate->isPassedLevel() && enterHeroMode())
        return;
    _isMoveCounted = false;
    _isCanTouch = true;
    if (_delegate && _delegate->isInTutorialProgress()) _delegate->setIsShowingTutorialLayer(true);
}

void PlayBoardLayer::showFinishResult(float /*dt*/) {
    if (_delegate) _delegate->showResultOfGame();
}

}  // namespace Buzzaria
