// The board's calls into creatures, static items, sickness, special gems, hints, shuffling
// and hero mode. Until those rules are built each call has plain behaviour: nothing reacts,
// no special gem is made, a group with a special gem is destroyed as a plain group, a cube
// swap hands the touch back, a board is never found without a move, and hero mode never
// starts.
#include "saga/board/play_board_layer.h"

namespace Buzzaria {

// ---- Creatures, static items and sickness ----

bool PlayBoardLayer::isHaveAndApplySickActionOnListItems(const DiamondList& /*group*/) {
    return false;
}

void PlayBoardLayer::checkEffectToArround(DiamondSprite* /*piece*/) {}

void PlayBoardLayer::playDragOnEvolutionEffect(DiamondSprite* /*touched*/, DiamondSprite* /*cross*/,
                                               const DiamondList& group) {
    // Eggs do not hatch yet: their group goes as a plain one.
    playNormalScoreEffect(group);
}

bool PlayBoardLayer::checkAndDoEatInsect() {
    return false;
}

bool PlayBoardLayer::resetStaticItemEffectState() {
    return false;
}

void PlayBoardLayer::updateSickItemsOnGrass(DiamondSprite* /*piece*/) {}

// ---- Special gems ----

bool PlayBoardLayer::checkForSpecialDiamondDestroy(const DiamondList& /*group*/,
                                                   DiamondSprite* /*source*/,
                                                   DiamondSprite* /*target*/) {
    return false;
}

void PlayBoardLayer::createSpecialDiamondsForGroup(DestroyInfo* info) {
    // No special gem is made yet: the group goes as a plain one.
    const DiamondList group = info->groupList();
    if (!checkForSpecialDiamondDestroy(group, nullptr, nullptr)) playNormalScoreEffect(group);
}

void PlayBoardLayer::swapWithHyperCube(DiamondSprite* /*a*/, DiamondSprite* /*b*/) {
    // Cube swaps do nothing yet; the player may move again.
    _isCanTouch = true;
}

// ---- Hints, shuffling and hero mode ----

void PlayBoardLayer::autoShowHint(float /*dt*/) {}

void PlayBoardLayer::autoShowIdle(float /*dt*/) {}

void PlayBoardLayer::stopAllShowingHint() {
    _isHintShowing = false;
    _idleTime = 0;
}

bool PlayBoardLayer::checkNoMoreMove() {
    return false;
}

void PlayBoardLayer::playShuffleEffect() {}

bool PlayBoardLayer::enterHeroMode() {
    return false;
}

void PlayBoardLayer::swapDiamondsInHeroMode(DiamondSprite* /*a*/, DiamondSprite* /*b*/) {}

void PlayBoardLayer::activeHeroDestroys() {}

}  // namespace Buzzaria
