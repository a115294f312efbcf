// Destroying groups: the sickness step, nets breaking instead, the play scene's destroy
// effect, and the removals that report each piece once.
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "frame/ui/game_utils.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/play_board_layer.h"
#include "saga/board/play_scene_delegate.h"

namespace Buzzaria {

// Carries a matched group from the match to the refill. destroyDiamonds packs the group and its
// shape into a DestroyInfo, and destroyDiamonsWithDelayForPlayEffect, run at once or after the
// sickness delay, picks the effect. The finish methods then take the pieces off the grid through
// removeDestroyedDiamond and call updateMapForMoving, so the gaps are filled only after the pieces
// are gone. An empty group ends here with no effect and no refill.
void PlayBoardLayer::destroyDiamonds(DiamondSprite* piece, const DiamondList& group) {
    if (group.empty()) return;
    // The piece may be null, as it is from destroyByDropping, which marks the members itself. For
    // a piece on hold the flag is cleared and the whole group is marked now.
    if (piece && piece->isHoldingDestroy()) {
        piece->setHoldingDestroy(false);
        for (DiamondSprite* member : group) member->setDiamondState(DIAMOND_STATE_DESTROYING);
    }
    const GroupShape shape = measureGroup(group);
    const bool sickApplied = isHaveAndApplySickActionOnListItems(group);
    DestroyInfo* info =
        DestroyInfo::create(shape.h, shape.v, sickApplied, shape.touched, shape.cross, group);
    // Balanced by the release at the end of destroyDiamonsWithDelayForPlayEffect. The delayed call
    // captures a bare pointer, so this reference has to keep the info alive through the wait.
    info->retain();
    if (!sickApplied) {
        destroyDiamonsWithDelayForPlayEffect(this, info);
        return;
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(SICK_DESTROY_DELAY), engine::CallFunc::create([this, info] {
             destroyDiamonsWithDelayForPlayEffect(this, info);
         })}));
}

void PlayBoardLayer::destroyDiamonsWithDelayForPlayEffect(engine::Node* /*board*/,
                                                          DestroyInfo* info) {
    const DiamondList group = info->groupList();
    // Read before the checkEffectToArround calls, so the choice below rests on the front piece as
    // it was before them.
    const bool firstSick = !group.empty() && group.front()->isSick();
    for (DiamondSprite* member : group) checkEffectToArround(member);
    // The first matching branch wins. An h of 3 with a v of 1 adds up to 4 and takes the second. A
    // healthy group with 4 and 1 reaches createSpecialDiamondsForGroup, while the same group with
    // a sick front piece stops one branch earlier.
    if (!group.empty() && group.front()->isEvolutionItem()) {
        playDragOnEvolutionEffect(info->getTouched(), info->getCross(), group);
    } else if (info->getH() + info->getV() == 4) {
        if (!checkForSpecialDiamondDestroy(group, nullptr, nullptr)) {
            GameUtils::playSoundEffect(SOUND_EFFECT_HAPPY);
            playNormalScoreEffect(group);
        }
    } else if (firstSick) {
        if (!checkForSpecialDiamondDestroy(group, nullptr, nullptr)) playNormalScoreEffect(group);
    } else {
        createSpecialDiamondsForGroup(info);
    }
    info->release();
}

// Splits the group: in a group of three with one net, the netted piece gets only the net effect
// and the other two go to the delegate, with the first of them giving the position.
void PlayBoardLayer::playNormalScoreEffect(const DiamondList& group) {
    DiamondList remaining;
    remaining.reserve(group.size());
    for (DiamondSprite* member : group) {
        if (member->isHaveNet()) {
            member->playEffectDestroySpideNet();
            checkTreatmentForSick(member);
            continue;
        }
        remaining.push_back(member);
    }
    // Also guards the front() call below, since a group made up of netted pieces leaves the list
    // empty.
    if (remaining.empty() || !_delegate) return;
    const DiamondSprite* first = remaining.front();
    _delegate->showGetScoreWhenDestroyDiamond(convertToWorldSpace(first->getPosition()), nullptr,
                                              remaining, false);
}

// Membership in this layer is the test for "not yet removed". A second call for the same piece
// finds another parent or none and returns false without counting it again.
bool PlayBoardLayer::removeDestroyedDiamond(DiamondSprite* piece) {
    if (!piece || piece->getParent() != this) return false;
    const int row = piece->getRowId();
    const int column = piece->getColumnId();
    // The slot is cleared only while it still holds this piece; another piece may have taken the
    // cell in the meantime.
    if (getDiamondAt(row, column) == piece) setDiamondAt(row, column, nullptr);
    if (_selectedDiamond == piece) forgetSelectedDiamond();
    // Kept alive through the report and the removal.
    piece->retain();
    piece->setOpacity(255);
    piece->setVisible(false);
    // Reported while the piece is still a child of the layer, though already hidden.
    if (_delegate) _delegate->countDiamondDestroyed(piece);
    piece->removeFromParent();
    piece->release();
    return true;
}

// A piece that was already removed starts no second refill.
void PlayBoardLayer::finishDestroyEffect(DiamondSprite* piece) {
    if (!removeDestroyedDiamond(piece)) return;
    updateMapForMoving();
}

void PlayBoardLayer::finishNormalScoreEffect(engine::Node* /*ref*/,
                                             engine::RefVector<DiamondSprite>& group) {
    for (DiamondSprite* member : group) removeDestroyedDiamond(member);
    group.clear();
    // Called once after the loop, so a group of three frees its three slots before falling begins.
    updateMapForMoving();
}

void PlayBoardLayer::destroyByDropping(const DiamondList& group) {
    DiamondList best = group;
    for (DiamondSprite* member : group) {
        DiamondList other = getListDestroy(member);
        // The strict comparison keeps the earlier list on a tie. If a group of three has a member
        // whose own list holds five, the five are destroyed.
        if (other.size() > best.size()) best.swap(other);
    }
    for (DiamondSprite* member : best) member->setDiamondState(DIAMOND_STATE_DESTROYING);
    destroyDiamonds(nullptr, best);
}

bool PlayBoardLayer::checkAllMapForDestroyDiamond() {
    bool found = false;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            DiamondSprite* piece = getDiamondAt(row, column);
            if (!piece || !piece->isCanInteract() || piece->isHyperCube()) continue;
            // Pieces that an earlier hit in this scan has marked as destroying fail this test, so
            // a line is set off once and not once per member.
            if (!piece->isNormal() && !piece->isSwapping()) continue;
            const DiamondList group = getListDestroy(piece);
            if (group.empty()) continue;
            destroyByDropping(group);
            found = true;
        }
    }
    // Hero mode's last cube going off comes with hero mode.
    return found;
}

// Overwrites whatever state a piece is in, dropping and destroying included.
void PlayBoardLayer::resetAllDiamondState() {
    for (const auto& row : _diamonds)
        for (DiamondSprite* piece : row)
            if (piece) piece->setDiamondState(DIAMOND_STATE_NORMAL);
}

void PlayBoardLayer::resetForDoEatAction() {
    for (const auto& row : _diamonds)
        for (DiamondSprite* piece : row)
            if (piece) piece->setIsDoAction(false);
}

}  // namespace Buzzaria
