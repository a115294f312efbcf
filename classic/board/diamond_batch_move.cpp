// The move cycle: swap or refusal, classification, special creation, removal, gravity and
// refill, cascades, scores and the settle decision. Every animation ends in a callback that
// ends in updateMapForMoving().
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "classic/board/board_sounds.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/board/diamond_batch.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

// Shared by the flight of the merged gems and the wait of the new special, so both end together.
constexpr float CREATE_SPECIAL_TIME = 0.2f;
constexpr float SCORE_DURATION = 0.5f;

// The cast is unchecked: use it only for callbacks of actions that were run on a gem.
DiamondSprite* asDiamond(engine::Node* node) {
    return static_cast<DiamondSprite*>(node);
}

bool contains(const DiamondBatch::DiamondList& list, const DiamondSprite* gem) {
    return std::find(list.begin(), list.end(), gem) != list.end();
}

}  // namespace

// ---- Deferred work ----

std::vector<DiamondBatch::DiamondTicket> DiamondBatch::ticketsOf(const DiamondList& list) {
    // A gem can go back to the pool and be used again before a delayed callback runs. The life
    // number stored beside the pointer lets liveDiamonds() tell the two uses apart.
    std::vector<DiamondTicket> tickets;
    tickets.reserve(list.size());
    for (DiamondSprite* gem : list) tickets.push_back({gem, gem->getLife()});
    return tickets;
}

// Keeps the gems whose life number is unchanged. The pointer is read even for a stale ticket, so
// the sprites themselves must outlive the delay.
DiamondBatch::DiamondList DiamondBatch::liveDiamonds(const std::vector<DiamondTicket>& tickets) {
    DiamondList list;
    list.reserve(tickets.size());
    for (const DiamondTicket& ticket : tickets)
        if (ticket.gem->getLife() == ticket.life) list.push_back(ticket.gem);
    return list;
}

// The action runs on the batch and not on a gem, so stopping a gem's actions does not cancel the
// callback.
void DiamondBatch::runAfter(float delay, std::function<void()> callback) {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(callback))}));
}

DiamondSprite* DiamondBatch::pickRandom(const DiamondList& list,
                                        const std::function<bool(DiamondSprite*)>& eligible) {
    // An empty filter accepts every gem, and the result is null when no gem qualifies, so callers
    // with a filter must test it.
    DiamondList candidates;
    candidates.reserve(list.size());
    for (DiamondSprite* gem : list)
        if (!eligible || eligible(gem)) candidates.push_back(gem);
    if (candidates.empty()) return nullptr;
    // The upper bound is exclusive: three candidates give an index from 0 to 2.
    return candidates[static_cast<std::size_t>(
        GameUtils::getRandomNumber(0, static_cast<int>(candidates.size())))];
}

void DiamondBatch::moveDecorations(DiamondSprite* gem, float duration, engine::Vec2 target) {
    // Decorations are separate nodes and do not follow the gem by themselves. Their old actions
    // are stopped first, or two moves would pull them to different places.
    for (engine::Node* decoration : gem->getDecorations()) {
        decoration->stopAllActions();
        decoration->runAction(engine::MoveTo::create(duration, target));
    }
}

void DiamondBatch::moveDiamond(DiamondSprite* gem, float duration, engine::Vec2 target,
                               std::function<void(engine::Node*)> then, int tag) {
    // With a callback the tag goes on the whole sequence, so stopping by tag cancels the callback
    // together with the move.
    engine::Action* move = engine::MoveTo::create(duration, target);
    if (then)
        move = engine::Sequence::create({static_cast<engine::FiniteTimeAction*>(move),
                                         engine::CallFuncN::create(std::move(then))});
    move->setTag(tag);
    gem->runAction(move);
    moveDecorations(gem, duration, target);
}

// ---- Swap ----

void DiamondBatch::swapDiamonds(DiamondSprite* a, DiamondSprite* b) {
    // Both gems must be at rest, which also refuses a second swap of a gem that is still moving.
    if (!a || !b || a == b || !a->isNormal() || !b->isNormal()) return;
    int rowDistance = std::abs(a->getRow() - b->getRow());
    int columnDistance = std::abs(a->getColumn() - b->getColumn());
    // The sum is 1 only for direct neighbours; a diagonal pair gives 2 and is refused.
    if (rowDistance + columnDistance != 1) return;

    if (a->isHyperCube() && b->isHyperCube()) {
        playHyperCubeDestroyAllMap(a, b);
        return;
    }
    // The cube takes the other gem's colour before it is passed on as a list of one. The cells are
    // not exchanged and no line is needed.
    if (a->isHyperCube() || b->isHyperCube()) {
        DiamondSprite* cube = a->isHyperCube() ? a : b;
        DiamondSprite* other = cube == a ? b : a;
        cube->setDiamondId(other->getDiamondId());
        checkForSpecialDiamondDestroy({cube}, DIAMOND_SPECIAL_NONE, DIAMOND_SPECIAL_NONE);
        return;
    }

    for (DiamondSprite* gem : {a, b}) {
        gem->setDiamondState(DIAMOND_STATE_SWAPPING);
        // A bounce still running would fight the swap move over the gem's position.
        gem->stopActionByTag(DiamondSprite::BOUNCE_ACTION_TAG);
    }
    // The cells are exchanged before the line search so that it sees the board after the move. If
    // neither gem makes a line, they are exchanged back before swapAndBack() runs, because that
    // method reads each gem's home from its cell.
    logicSwapTwoDiamond(a, b);
    DiamondList listA = getListDestroy(a);
    DiamondList listB = getListDestroy(b);
    if (listA.empty() && listB.empty()) {
        logicSwapTwoDiamond(a, b);
        swapAndBack(a, b);
        swapAndBack(b, a);
        return;
    }
    // A swap that makes two lines counts as a combo step at once: from 0 the counter goes to 1
    // before either line is removed.
    if (!listA.empty() && !listB.empty()) {
        ++_comboCounter;
        playGetNormalScoreSound(_comboCounter);
    }
    swapAndStopMove(a, b);
    swapAndStopMove(b, a);
}

void DiamondBatch::swapAndBack(DiamondSprite* gem, DiamondSprite* other) {
    // The cells already hold the original places, so the gem's own cell is where it ends and the
    // other's is only the turning point.
    engine::Vec2 home = caculateDiamondPosition(gem->getRow(), gem->getColumn());
    engine::Vec2 away = caculateDiamondPosition(other->getRow(), other->getColumn());
    gem->runAction(engine::Sequence::create(
        {engine::MoveTo::create(SWAP_TIME, away), engine::MoveTo::create(SWAP_TIME, home),
         engine::CallFuncN::create([this](engine::Node* node) { finishSwap(node); })}));
    for (engine::Node* decoration : gem->getDecorations()) {
        decoration->stopAllActions();
        decoration->runAction(engine::Sequence::create(
            {engine::MoveTo::create(SWAP_TIME, away), engine::MoveTo::create(SWAP_TIME, home)}));
    }
}

void DiamondBatch::swapAndStopMove(DiamondSprite* gem, DiamondSprite*) {
    // The cells are already exchanged: the gem moves into its new cell.
    moveDiamond(gem, SWAP_TIME, caculateDiamondPosition(gem->getRow(), gem->getColumn()),
                [this](engine::Node* node) { finishSwapAndStopMove(asDiamond(node)); });
}

void DiamondBatch::finishSwapAndStopMove(DiamondSprite* gem) {
    if (!gem->isSwapping()) {
        // Taken by a blast or another line while it moved: its new owner removes it.
        updateMapForMoving();
        return;
    }
    // The line as it stands now: a cascade or a blast elsewhere may have taken members of the
    // line seen when the swap began.
    DiamondList list = getListDestroy(gem);
    // This is the usual end for the partner that made no line: finishSwap() brings it to rest.
    if (list.empty()) {
        finishSwap(gem);
        return;
    }
    // The mark is set before classification so that the partner's callback or a cascade search
    // does not claim the same gems again.
    for (DiamondSprite* member : list) member->setDiamondState(DIAMOND_STATE_DESTROYED);
    destroyDiamonds(nullptr, list);
}

// ---- Classification ----

void DiamondBatch::destroyDiamonds(engine::Node*, DiamondList list) {
    // Expects gems already marked as destroyed. The shape of the list decides whether it is simply
    // removed or also leaves one or two special gems.
    if (list.empty()) return;
    CommonConstant::totalDiamond += static_cast<int>(list.size());

    int longestRow = 0, longestColumn = 0;
    DiamondSprite* corner = nullptr;
    DiamondSprite* touched = nullptr;
    // Counts, for each gem, the members in its row and in its column, itself included. In an L of
    // five the gem where the arms meet counts 3 and 3 and becomes the corner; a straight line has
    // no corner.
    for (DiamondSprite* gem : list) {
        int inRow = 0, inColumn = 0;
        for (DiamondSprite* other : list) {
            if (other->getRow() == gem->getRow()) ++inRow;
            if (other->getColumn() == gem->getColumn()) ++inColumn;
        }
        longestRow = std::max(longestRow, inRow);
        longestColumn = std::max(longestColumn, inColumn);
        if (inRow > 1 && inColumn > 1) corner = gem;
        if (gem->isTouch()) touched = gem;
    }

    // The longest arm picks the first special and a crossing of two arms adds a star. A straight
    // four gives 4 and 1, so only a flame gem; arms of 4 and 3 give a flame gem and a star gem.
    int first = DIAMOND_SPECIAL_NONE;
    if (longestRow >= 6 || longestColumn >= 6) {
        first = SUPER_NOVA;
    } else if (longestRow == 5 || longestColumn == 5) {
        first = HYPER_CUBE;
    } else if (longestRow == 4 || longestColumn == 4) {
        first = FLAME_GEM;
    }
    int second = longestRow >= 3 && longestColumn >= 3 ? STAR_GEM : DIAMOND_SPECIAL_NONE;

    // A plain line of three gives 3 + 1 = 4 and creates nothing.
    if (longestRow + longestColumn == 4 ||
        (first == DIAMOND_SPECIAL_NONE && second == DIAMOND_SPECIAL_NONE)) {
        // A true result means the list has been taken over by the special gems in it, so the
        // normal removal must not run as well.
        if (!checkForSpecialDiamondDestroy(list, DIAMOND_SPECIAL_NONE, DIAMOND_SPECIAL_NONE)) {
            playNormalScoreEffect(list);
            displayDestroyScore(nullptr, list);
            playGetNormalScoreSound(_comboCounter);
        }
        return;
    }
    // The specials due for this shape are passed along, because a true result skips their creation
    // below.
    if (checkForSpecialDiamondDestroy(list, first, second)) return;

    if (second == DIAMOND_SPECIAL_NONE) {
        // The place may be null here; playDragOnAndDestroyEffect() then picks a member at random.
        playDragOnAndDestroyEffect(list, first == SUPER_NOVA ? corner : touched, first, false);
    } else if (first == DIAMOND_SPECIAL_NONE) {
        playDragOnAndDestroyEffect(list, corner, STAR_GEM, false);
    } else {
        // The order matters. The first call turns the corner into the star gem and takes it out of
        // the list; the second then finds a place among the rest. With arms of 4 and 3 there are
        // six gems, so five remain to choose from.
        playDragOnAndDestroyEffect(list, corner, STAR_GEM, false);
        playDragOnAndDestroyEffect(list, corner, first, true);
        if (_delegate) _delegate->showCheerEffect(CHEER_BIG);
    }
}

// ---- Special creation ----

void DiamondBatch::playDragOnAndDestroyEffect(DiamondList& list, DiamondSprite* gem, int type,
                                              bool second) {
    int createScore =
        CXCommonFunction::getScoreByCreateSpecialGem(static_cast<DIAMOND_SPECIAL>(type));
    // The first special reuses a gem of the list and sends the others into it. A second special
    // gets a fresh sprite, since all the remaining members are already on their way out.
    if (!second) {
        if (!gem || !contains(list, gem)) gem = pickRandom(list, nullptr);
        if (!gem) return;
        engine::Vec2 target = gem->getPosition();
        for (DiamondSprite* member : list) {
            if (member == gem) continue;
            member->runAction(
                engine::Spawn::create({engine::MoveTo::create(CREATE_SPECIAL_TIME, target),
                                       engine::FadeOut::create(CREATE_SPECIAL_TIME)}));
        }
        // The score is shown before the chosen gem leaves the list and loses its factor and coin,
        // so these still count.
        showGetScoreWhenDestroyDiamond(gem->getPosition(), gem->getDiamondId(), createScore, list);
        // Once out of the list, the gem gets no ticket and is not returned to the pool with the
        // others.
        list.erase(std::find(list.begin(), list.end(), gem));
        gem->setScoreFactor(1);
        gem->setHaveCoin(false);
        // finishSwap() brings a waiting gem to rest once the delay is over.
        gem->setDiamondState(DIAMOND_STATE_WAITING);
        auto tickets = ticketsOf(list);
        runAfter(CREATE_SPECIAL_TIME,
                 [this, tickets] { finishNormalScoreEffect(nullptr, liveDiamonds(tickets)); });
    } else {
        DiamondSprite* excluded = gem;
        // Only a member still marked as destroyed may give up its cell; the star gem just made is
        // waiting and is also excluded by pointer.
        DiamondSprite* place = pickRandom(list, [excluded](DiamondSprite* member) {
            return member != excluded && member->isDestroying();
        });
        if (!place) {
            engine::log(
                "DiamondBatch::playDragOnAndDestroyEffect no gem left for a second special of "
                "power %i",
                type);
            return;
        }
        DiamondSprite* created = getNextDiamond();
        created->setDiamondId(place->getDiamondId());
        // The new gem takes over the cell. The gem it replaces is still covered by the tickets of
        // the first call, which return it to the pool.
        setCell(place->getRow(), place->getColumn(), created);
        created->setPosition(caculateDiamondPosition(place->getRow(), place->getColumn()));
        created->setDiamondState(DIAMOND_STATE_WAITING);
        created->setVisible(true);
        // Merged gems fade out, so a reused sprite is made fully opaque again.
        created->setOpacity(255);
        // The empty list limits this to the creation score: the gems themselves were scored by the
        // first call.
        showGetScoreWhenDestroyDiamond(created->getPosition(), created->getDiamondId(), createScore,
                                       {});
        gem = created;
    }

    gem->setSpecialType(type);
    gem->setIsSelected(false);
    engine::Vec2 position = gem->getPosition();
    switch (type) {
        case FLAME_GEM:
            if (_delegate) {
                _delegate->setFlameGemEffect(gem);
                _delegate->playExploreRing(position);
            }
            GameUtils::playSoundEffect(SOUND_COMBO_5);
            break;
        case STAR_GEM:
        case HYPER_CUBE:
        case SUPER_NOVA:
            if (_delegate) {
                if (type == STAR_GEM) _delegate->playStarGemEffect(gem);
                if (type == HYPER_CUBE) _delegate->playHyperCupEffect(gem);
                if (type == SUPER_NOVA) _delegate->playSuperNovaEffect(gem);
                _delegate->playExploreRing(position);
            }
            GameUtils::playSoundEffect(SOUND_HYPERGEM_CREATION);
            break;
        case DIAMOND_SPECIAL_NONE:
            break;
        default:
            GameUtils::playSoundEffect(SOUND_HYPERGEM_CREATION);
            break;
    }
    // The delay matches the merge. If a blast takes the gem in the meantime, finishSwap() leaves
    // its state alone and only updates the board.
    gem->runAction(engine::Sequence::create(
        {engine::DelayTime::create(CREATE_SPECIAL_TIME),
         engine::CallFuncN::create([this](engine::Node* node) { finishSwap(node); })}));
}

void DiamondBatch::createNewSpecialDiamond(int row, int column, int colour, int type) {
    if (DiamondSprite* occupant = getDiamondAt(row, column)) {
        // Normally a gem of the resolved match, removed by its own ending; a gem still in play
        // would otherwise be lost off the board.
        if (!occupant->isDestroying() && !occupant->isSpecialDestroying()) returnToPool(occupant);
    }
    // Unlike the merge above, the gem is at rest from the start and nothing is scheduled, so this
    // method does not itself continue the move cycle.
    DiamondSprite* gem = getNextDiamond();
    gem->setDiamondId(colour);
    gem->setDiamondState(DIAMOND_STATE_NORMAL);
    gem->setSpecialType(type);
    setCell(row, column, gem);
    gem->setPosition(caculateDiamondPosition(row, column));
    gem->setVisible(true);
    if (type == FLAME_GEM) {
        GameUtils::playSoundEffect(SOUND_COMBO_5);
        if (_delegate) _delegate->setFlameGemEffect(gem);
    } else if (type == HYPER_CUBE || type == SUPER_NOVA || type == STAR_GEM) {
        GameUtils::playSoundEffect(SOUND_HYPERGEM_CREATION);
        if (_delegate) {
            if (type == HYPER_CUBE) _delegate->playHyperCupEffect(gem);
            if (type == SUPER_NOVA) _delegate->playSuperNovaEffect(gem);
            if (type == STAR_GEM) _delegate->playStarGemEffect(gem);
        }
    }
    int score = CXCommonFunction::getScoreByCreateSpecialGem(static_cast<DIAMOND_SPECIAL>(type));
    if (_delegate && score > 0) _delegate->displayScore(gem->getPosition(), colour, {score}, 0, 0);
}

// ---- Removal ----

void DiamondBatch::playNormalScoreEffect(const DiamondList& list) {
    // An empty list schedules nothing, so no callback follows.
    if (list.empty()) return;
    for (DiamondSprite* gem : list)
        gem->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 0)}));
    auto tickets = ticketsOf(list);
    // The 0.3 s equals the two scale steps, 0.1 + 0.2; change them together or gems will vanish
    // early or linger.
    runAfter(0.3f, [this, tickets] { finishNormalScoreEffect(nullptr, liveDiamonds(tickets)); });
}

void DiamondBatch::finishNormalScoreEffect(engine::Node*, DiamondList list) {
    // All gems go back before the single board update, so gravity sees every hole of the match at
    // once. The update also runs for an empty list, which keeps the cycle going when no ticket is
    // still valid.
    for (DiamondSprite* gem : list) returnToPool(gem);
    list.clear();
    updateMapForMoving();
}

void DiamondBatch::finishDestroyEffect(engine::Node* node) {
    DiamondSprite* gem = asDiamond(node);
    // Full opacity is restored before the sprite goes back for reuse.
    gem->setOpacity(255);
    returnToPool(gem);
    updateMapForMoving();
}

void DiamondBatch::finishStarGemDestroyEffect(engine::Node* node, DiamondList list) {
    // The gem that ran the action joins the list here, so callers must leave it out or it would be
    // returned to the pool twice.
    list.push_back(asDiamond(node));
    if (_delegate)
        for (DiamondSprite* gem : list) _delegate->playDiamondBrokenEffect(gem->getPosition());
    finishNormalScoreEffect(nullptr, std::move(list));
}

void DiamondBatch::finishSwap(engine::Node* node) {
    DiamondSprite* gem = asDiamond(node);
    // Only a gem still swapping or waiting as a new special comes to rest here; one taken by a
    // blast meanwhile belongs to the blast, one already dropping to its drop.
    if (gem->isSwapping() || gem->getDiamondState() == DIAMOND_STATE_WAITING) {
        gem->setDiamondState(DIAMOND_STATE_NORMAL);
        // A special gem and its decorations moved by separate actions; setting the exact position
        // lines them up again.
        if (gem->isSpecial()) {
            gem->setPosition(caculateDiamondPosition(gem->getRow(), gem->getColumn()));
            gem->updateDecorationPosition();
        }
    }
    updateMapForMoving();
}

// ---- Gravity and refill ----

void DiamondBatch::dropDiamondToACell(DiamondSprite* gem) {
    // Moves the gem down by one cell, which must be empty. The cell is claimed at once, before the
    // animation, so no other gem can drop into it.
    int row = gem->getRow(), column = gem->getColumn();
    gem->setDiamondState(DIAMOND_STATE_MOVING_DOWN);
    // A new gem starts above the grid, where there is no cell to clear. The pointer test avoids
    // wiping a cell that now holds another gem.
    if (row < ROWS && _cells[row * COLUMNS + column] == gem)
        _cells[row * COLUMNS + column] = nullptr;
    setCell(row - 1, column, gem);
    // Each further step is faster, down to a limit: 0.2 s at first, 0.17 s after three drops, 0.15
    // s from the fifth on.
    float duration = 0.2f - 0.01f * static_cast<float>(std::min(gem->getDropCounter(), 5));
    gem->setDropCounter(gem->getDropCounter() + 1);
    gem->stopActionByTag(DiamondSprite::BOUNCE_ACTION_TAG);
    moveDiamond(
        gem, duration, caculateDiamondPosition(row - 1, column),
        [this](engine::Node* node) { finishDropDiamondToACell(node); },
        DiamondSprite::DROP_ACTION_TAG);
}

void DiamondBatch::finishDropDiamondToACell(engine::Node* node) {
    DiamondSprite* gem = asDiamond(node);
    if (gem->getDiamondState() != DIAMOND_STATE_MOVING_DOWN) {
        // Struck by a blast while falling: the blast removes it.
        updateMapForMoving();
        return;
    }
    // Any hole lower in the column, not just the one directly below, means that the gem has
    // further to fall and must not count as being at rest.
    bool holeBelow = false;
    for (int row = 0; row < gem->getRow(); ++row)
        if (!_cells[row * COLUMNS + gem->getColumn()]) holeBelow = true;
    if (holeBelow) {
        gem->setDiamondState(DIAMOND_STATE_WAITING);
    } else {
        gem->setDiamondState(DIAMOND_STATE_NORMAL);
        if (gem->isSpecial()) {
            gem->setPosition(caculateDiamondPosition(gem->getRow(), gem->getColumn()));
            gem->updateDecorationPosition();
        }
        // A gem resting in the top row means that its column is full, so the sound plays once for
        // the column and not for every gem.
        if (gem->getRow() == ROWS - 1) GameUtils::playSoundEffect(SOUND_GEM_ON_GEM);
    }
    updateMapForMoving();
}

// Drops gems, refills the top row and, once all is still, decides what comes next. It runs after
// every animation, and while others are still moving it ends at the settled test.
void DiamondBatch::updateMapForMoving() {
    // Going from the bottom up shifts a whole column in one pass: with a hole in row 2, the gem of
    // row 3 drops, its cell is then empty for row 4, and so on to the top.
    for (int row = 0; row < ROWS - 1; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            if (_cells[row * COLUMNS + column]) continue;
            DiamondSprite* above = _cells[(row + 1) * COLUMNS + column];
            if (above && above->isCanDrop()) dropDiamondToACell(above);
        }
    }
    // New gems enter only through the top row, one for each column in a call; deeper holes are
    // filled as these fall further.
    for (int column = 0; column < COLUMNS; ++column) {
        if (_cells[(ROWS - 1) * COLUMNS + column]) continue;
        DiamondSprite* gem = getNextDiamond();
        gem->setDiamondId(getRandomDiamondId());
        gem->setRow(SPAWN_ROW);
        gem->setColumn(column);
        gem->setPosition(caculateInitDiamondPosition(column));
        gem->setVisible(true);
        // A pending coin waits for a gem of the coin colour. Other new gems may take a pending
        // score factor in the meantime, but one gem never gets both here.
        if (_pendingCoinDiamonds >= 1 && gem->getDiamondId() == COIN_DIAMOND_COLOR) {
            gem->setHaveCoin(true);
            --_pendingCoinDiamonds;
        } else if (_pendingXFactorDiamonds > 0) {
            // The level rises only when no such gem is found on the board, so those present
            // together share one level, up to the maximum.
            if (!isExistXFactorDiamond())
                _xFactorLevel = std::min(_xFactorLevel + 1, DiamondSprite::MAX_SCORE_FACTOR);
            --_pendingXFactorDiamonds;
            gem->setScoreFactor(_xFactorLevel);
        }
        dropDiamondToACell(gem);
    }

    // Every cell must hold a gem at rest; a gem still swapping is on its way to a callback.
    if (!isBoardSettled()) return;
    updateSpecialDiamondPosition();
    bool found = checkAllMapForDestroyDiamond();
    if (found) {
        // Raised after this round's lines were handled, so they use the old value and the next
        // round of the cascade uses the higher one.
        ++_comboCounter;
        return;
    }
    // No line is left, so the chain is over and the next swap starts from zero.
    _comboCounter = 0;
    if (_playMode == CLASSIC_MODE) {
        // Level-up comes before the test for remaining moves. Data is saved only on a settled
        // board, and not when no move is left.
        if (_isLevelUp) {
            createSaveCurrentData();
            if (_delegate) _delegate->showLevelUpEffect();
        } else if (checkNoMoreMove()) {
            setAutoShowHint(false);
            if (_delegate) _delegate->noMoreMove();
        } else {
            createSaveCurrentData();
        }
    } else {
        if (_gameOver) {
            finalDestroySpecialDiamondsOnMap();
        } else if (checkNoMoreMove() && !(_delegate && _delegate->isBoostBreakNoMoreMove())) {
            if (_delegate) _delegate->noMoreMove();
        }
    }
}

// ---- Cascades ----

bool DiamondBatch::checkAllMapForDestroyDiamond() {
    bool found = false;
    for (int index = 0; index < CELL_COUNT; ++index) {
        DiamondSprite* gem = _cells[index];
        // Gems of a line found earlier in this loop are already marked as destroyed and fail the
        // state test, so no line is handled twice. A hyper cube does not start a line.
        if (!gem || !(gem->isNormal() || gem->isSwapping()) || gem->isHyperCube()) continue;
        DiamondList list = getListDestroy(gem);
        if (list.empty()) continue;
        destroyByDropping(list);
        found = true;
    }
    return found;
}

void DiamondBatch::destroyByDropping(DiamondList list) {
    // Gems of one shape can see different lines: at the end of an L a gem may find three, while
    // the corner finds five. The largest list is used so that the shape is classified as a whole.
    DiamondList best = list;
    for (DiamondSprite* gem : list) {
        DiamondList own = getListDestroy(gem);
        if (own.size() > best.size()) best = std::move(own);
    }
    for (DiamondSprite* gem : best) gem->setDiamondState(DIAMOND_STATE_DESTROYED);
    destroyDiamonds(nullptr, best);
}

// ---- Scores ----

void DiamondBatch::showGetScoreWhenDestroyDiamond(engine::Vec2 position, int colour, int extraScore,
                                                  const DiamondList& list) {
    // The creation score comes first and the sum for the gems second, as separate entries. Three
    // gems with factors 1, 1 and 2 add 4 times the gem score.
    std::vector<int> scores;
    if (extraScore > 0) scores.push_back(extraScore);
    int sum = 0, coins = 0;
    for (DiamondSprite* gem : list) {
        sum += gem->getScoreFactor() * CommonConstant::DIAMOND_SCORE;
        if (gem->isHaveCoin()) coins += CommonConstant::DIAMOND_COIN;
    }
    if (sum > 0) scores.push_back(sum);
    if (_delegate && (!scores.empty() || coins > 0))
        _delegate->displayScore(position, colour, scores, coins, SCORE_DURATION);
    // Any scored removal disarms the automatic hint, even without a delegate.
    _isAutoHintArmed = false;
}

void DiamondBatch::displayDestroyScore(DiamondSprite* gem, const DiamondList& list, int, float) {
    if (list.empty()) return;
    // Without a given gem, a random member supplies the place and colour of the score.
    if (!gem) gem = pickRandom(list, nullptr);
    showGetScoreWhenDestroyDiamond(gem->getPosition(), gem->getDiamondId(), 0, list);
}

void DiamondBatch::scoreSurvivors(const DiamondList& survivors) {
    if (survivors.empty()) return;
    int coins = 0;
    for (DiamondSprite* gem : survivors)
        if (gem->isHaveCoin()) coins += CommonConstant::DIAMOND_COIN;
    // Every survivor counts the same here and score factors are not applied. One score for all is
    // shown at the first gem.
    int score = CommonConstant::DIAMOND_SCORE * static_cast<int>(survivors.size());
    DiamondSprite* shown = survivors.front();
    if (_delegate)
        _delegate->displayScore(shown->getPosition(), shown->getDiamondId(), {score}, coins,
                                SCORE_DURATION);
    _isAutoHintArmed = false;
}

void DiamondBatch::playGetNormalScoreSound(int combo) {
    // Combos 0 and 1 share the first sound. From 3 on a combo also earns a bonus, which
    // updateMapForMoving() gives to a later new gem: a coin at 3, and from 4 a coin or a score
    // factor with equal chance.
    int sound = 1;
    if (combo == 2) {
        sound = 2;
        if (_delegate) _delegate->showCheerEffect(CHEER_SMALL);
    } else if (combo == 3) {
        sound = 3;
        ++_pendingCoinDiamonds;
        if (_delegate) _delegate->showCheerEffect(CHEER_BIG);
    } else if (combo >= 4) {
        sound = combo == 4 ? 4 : 5;
        if (engine::RandomSource::gameplay().nextFloat() < 0.5f) {
            ++_pendingCoinDiamonds;
        } else {
            ++_pendingXFactorDiamonds;
        }
    }
    // The 2 after the number is part of the file name: sound 3 gives "combo32.mp3".
    GameUtils::playSoundEffect(GameUtils::format("combo%i2.mp3", sound));
}

}  // namespace Corundex
