// Special gems: the work queue that fires every special of a list and the chains they set off,
// the blast reaches, the board clears and speed mode's final clear.
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "classic/board/board_sounds.h"
#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_by.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

// Seconds a flame gem and its plain victims take to fade, each with its own action.
constexpr float FLAME_FADE_TIME = 0.5f;
// Seconds the victims of a star gem, super nova or hyper cube wait, already scored, before a
// delayed callback finishes them.
constexpr float BLAST_TIME = 1.0f;
constexpr float BOUNCE_TIME = 0.1f;

// Removes the first match and keeps the order of the rest. A gem that is not in the list is no
// error: nothing happens.
void eraseFrom(DiamondBatch::DiamondList& list, DiamondSprite* gem) {
    auto it = std::find(list.begin(), list.end(), gem);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// The list is a copy, worked down in stages: its specials move to the queue, each blast takes its
// victims out, and what is left is scored as a plain match. Returns false for an empty list or one
// without specials, before any gem has changed. True means that at least one special was fired.
bool DiamondBatch::checkForSpecialDiamondDestroy(DiamondList list, int first, int second) {
    if (list.empty()) return false;
    int colour = list.front()->getDiamondId();

    // Places of the new specials, drawn before anything is fired.
    DiamondSprite* firstPick = nullptr;
    int firstRow = -1, firstColumn = -1, secondRow = -1, secondColumn = -1;
    if (first != DIAMOND_SPECIAL_NONE) {
        firstPick = pickRandom(list, nullptr);
        firstRow = firstPick->getRow();
        firstColumn = firstPick->getColumn();
    }
    bool haveSecond = false;
    if (second != DIAMOND_SPECIAL_NONE) {
        // With no first special, firstPick is null and the filter lets every gem of the list
        // through. With one, the two new specials can't share a cell; a list of one gem then
        // yields no second place and only the first special is created.
        DiamondSprite* pick =
            pickRandom(list, [firstPick](DiamondSprite* gem) { return gem != firstPick; });
        if (pick) {
            haveSecond = true;
            secondRow = pick->getRow();
            secondColumn = pick->getColumn();
        } else {
            engine::log("DiamondBatch::checkForSpecialDiamondDestroy no second place for power %i",
                        second);
        }
    }

    DiamondList queue;
    for (DiamondSprite* gem : list)
        if (gem->isSpecial()) queue.push_back(gem);
    if (queue.empty()) return false;
    // Queued specials leave the list so that they are not scored as plain gems below. It also
    // matters to takeBlastVictim: a waiting special already marked as destroyed is no longer in
    // the list, so other blasts pass over it and it fires in its own turn.
    for (DiamondSprite* gem : queue) eraseFrom(list, gem);

    // Each special enters the queue once: waiting or fired, it is never appended again.
    std::unordered_set<DiamondSprite*> queued(queue.begin(), queue.end());
    int fired = 0;
    // Goes by index because push_back below may reallocate the queue while it is walked. If the
    // list holds one flame gem, its blast reaches a star gem and that one reaches a hyper cube,
    // the queue grows from 1 to 3 and the loop ends with fired at 3.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        DiamondSprite* gem = queue[next];
        ++fired;
        gem->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
        DiamondList reached;
        switch (gem->getSpecialType()) {
            case FLAME_GEM:
                GameUtils::playSoundEffect(SOUND_BOMB_EXPLODE);
                reached = playFlameGemDestroy(gem, list);
                break;
            case HYPER_CUBE:
                GameUtils::playSoundEffect(SOUND_ELECTRO_PATH);
                reached = playHyperCubeDestroy(gem, list);
                break;
            case SUPER_NOVA:
                GameUtils::playSoundEffect(SOUND_MAINMENU_GAMESTART);
                GameUtils::playSoundEffect(SOUND_ELECTRO_PATH);
                reached = playSuperNovaDestroy(gem, list);
                break;
            case STAR_GEM:
                GameUtils::playSoundEffect(SOUND_MAINMENU_GAMESTART);
                GameUtils::playSoundEffect(SOUND_ELECTRO_PATH);
                reached = playStarGemDestroy(gem, list);
                break;
            default:
                break;
        }
        for (DiamondSprite* special : reached)
            if (queued.insert(special).second) queue.push_back(special);
    }

    // Gems reached by a blast were scored with that blast and erased from the list, so nothing
    // here is scored twice.
    if (!list.empty()) {
        scoreSurvivors(list);
        playNormalScoreEffect(list);
    }
    // Created after the last blast, since a special put into its cell earlier could be caught by
    // the same chain.
    if (first != DIAMOND_SPECIAL_NONE)
        createNewSpecialDiamond(firstRow, firstColumn, colour, first);
    if (haveSecond) createNewSpecialDiamond(secondRow, secondColumn, colour, second);

    // Two fired specials owe one bonus gem, x-factor or coin at even odds; three or more owe one
    // of both. A single one owes none, and its cheer depends on how many new specials were asked
    // for: big for two, small for one, none for zero. The request counts even when no second place
    // was found.
    if (fired == 2) {
        if (engine::RandomSource::gameplay().nextFloat() < 0.5f) {
            ++_pendingXFactorDiamonds;
        } else {
            ++_pendingCoinDiamonds;
        }
        if (_delegate) _delegate->showCheerEffect(CHEER_BIG);
    } else if (fired >= 3) {
        ++_pendingXFactorDiamonds;
        ++_pendingCoinDiamonds;
        if (_delegate) _delegate->showCheerEffect(CHEER_BIG);
    } else if (_delegate) {
        if (first != DIAMOND_SPECIAL_NONE && second != DIAMOND_SPECIAL_NONE) {
            _delegate->showCheerEffect(CHEER_BIG);
        } else if (first != DIAMOND_SPECIAL_NONE || second != DIAMOND_SPECIAL_NONE) {
            _delegate->showCheerEffect(CHEER_SMALL);
        }
    }
    return true;
}

// Claims one gem for a blast and sorts it: plain gems go to normals, for the blast to score and
// remove, specials go to chain, to be fired later. The state set here also guards against a second
// claim, by the same blast or a later one.
bool DiamondBatch::takeBlastVictim(DiamondSprite* gem, DiamondSprite* source, DiamondList& list,
                                   DiamondList& normals, DiamondList& chain) {
    if (!gem || gem == source || gem->isSpecialDestroying()) return false;
    // A gem of another match is already scored and on its way out; it is not taken twice.
    bool inList = std::find(list.begin(), list.end(), gem) != list.end();
    if (gem->isDestroying() && !inList) return false;
    gem->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
    if (inList) eraseFrom(list, gem);
    if (gem->isSpecial()) {
        // A hyper cube clears the gems that share its id, so a cube caught by another special
        // takes over that special's id: hit by a flame gem of id 3, it will later clear the gems
        // of id 3.
        if (gem->isHyperCube() && !source->isHyperCube()) gem->setDiamondId(source->getDiamondId());
        chain.push_back(gem);
    } else {
        normals.push_back(gem);
    }
    return true;
}

DiamondBatch::DiamondList DiamondBatch::playFlameGemDestroy(DiamondSprite* gem, DiamondList& list) {
    int row = gem->getRow(), column = gem->getColumn();
    // The reach is 3 by 3, cut at the board's edges: at row 0, column 0 it covers rows 0 to 1 and
    // columns 0 to 1, four cells including the flame gem's own.
    int top = std::min(row + 1, ROWS - 1);
    int left = std::max(column - 1, 0), right = std::min(column + 1, COLUMNS - 1);
    DiamondList normals, chain;
    for (int r = std::max(row - 1, 0); r <= top; ++r)
        for (int c = left; c <= right; ++c)
            takeBlastVictim(getDiamondAt(r, c), gem, list, normals, chain);
    ++CommonConstant::totalFlameGem;

    if (_delegate) _delegate->playFlameGemDestroyEffect(gem);
    auto fadeAndFinish = [this](DiamondSprite* victim) {
        victim->runAction(
            engine::Sequence::create({engine::FadeOut::create(FLAME_FADE_TIME),
                                      engine::CallFuncN::create([this](engine::Node* node) {
                                          finishDestroyEffect(node);
                                      })}));
    };
    fadeAndFinish(gem);
    clearCellIfHolds(gem);
    showGetScoreWhenDestroyDiamond(gem->getPosition(), gem->getDiamondId(),
                                   CommonConstant::DESTROY_FLAME_GEM_SCORE, normals);
    for (DiamondSprite* victim : normals) fadeAndFinish(victim);
    bounceAboveBlast(top, left, right);
    return chain;
}

// Starts in the blast's own top row, not above it. Victims there are already marked, so the
// isNormal test leaves them out and only the gems that stay are pushed.
void DiamondBatch::bounceAboveBlast(int topRow, int firstColumn, int lastColumn) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int j = 0; topRow + j < ROWS; ++j) {
            DiamondSprite* gem = getDiamondAt(topRow + j, c);
            if (!gem || !gem->isNormal()) continue;
            gem->stopActionByTag(DiamondSprite::BOUNCE_ACTION_TAG);
            // The push weakens by 0.02 of a cell for each row further up: 0.15 of a cell at j = 0,
            // 0.15 - 0.06 = 0.09 at j = 3.
            engine::Action* jump = engine::MoveBy::create(
                BOUNCE_TIME, {0, _touchCellSize * (0.15f - 0.02f * static_cast<float>(j))});
            jump->setTag(DiamondSprite::BOUNCE_ACTION_TAG);
            gem->runAction(jump);
        }
    }
}

// Shows the score at once and leaves the removal to a callback after BLAST_TIME. A gem can return
// to the pool and be handed out again in the meantime, so the callback keeps tickets, each a
// pointer with the life the gem has now, instead of bare pointers.
void DiamondBatch::finishBlast(DiamondSprite* gem, const DiamondList& normals, int score) {
    std::vector<DiamondTicket> tickets = ticketsOf(normals);
    DiamondTicket source{gem, gem->getLife()};
    runAfter(BLAST_TIME, [this, tickets, source] {
        // A changed life means the source is no longer the gem that exploded. Its victims still
        // have to be finished, so they go on without a source.
        if (source.gem->getLife() != source.life) {
            finishNormalScoreEffect(nullptr, liveDiamonds(tickets));
            return;
        }
        finishStarGemDestroyEffect(source.gem, liveDiamonds(tickets));
    });
    showGetScoreWhenDestroyDiamond(gem->getPosition(), gem->getDiamondId(), score, normals);
}

DiamondBatch::DiamondList DiamondBatch::playStarGemDestroy(DiamondSprite* gem, DiamondList& list) {
    int row = gem->getRow(), column = gem->getColumn();
    DiamondList normals, chain;
    // The star gem's own cell lies on both lines and is turned down as the source each time, so
    // the cross needs no exception for it.
    for (int r = 0; r < ROWS; ++r)
        takeBlastVictim(getDiamondAt(r, column), gem, list, normals, chain);
    for (int c = 0; c < COLUMNS; ++c)
        takeBlastVictim(getDiamondAt(row, c), gem, list, normals, chain);
    ++CommonConstant::totalStarGem;
    if (_delegate) _delegate->playStarGemDestroyEffect(gem);
    finishBlast(gem, normals, CommonConstant::DESTROY_STAR_GEM_SCORE);
    return chain;
}

DiamondBatch::DiamondList DiamondBatch::playSuperNovaDestroy(DiamondSprite* gem,
                                                             DiamondList& list) {
    int row = gem->getRow(), column = gem->getColumn();
    DiamondList normals, chain;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, ROWS - 1); ++r)
        for (int c = 0; c < COLUMNS; ++c)
            takeBlastVictim(getDiamondAt(r, c), gem, list, normals, chain);
    // The rows and columns cross in up to nine cells. Gems there were marked by the row pass, so
    // takeBlastVictim turns them down here and none is scored twice.
    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, COLUMNS - 1); ++c)
        for (int r = 0; r < ROWS; ++r)
            takeBlastVictim(getDiamondAt(r, c), gem, list, normals, chain);
    if (_delegate) _delegate->playSuperNovaDestroyEffect(gem);
    finishBlast(gem, normals, CommonConstant::DESTROY_SUPER_NOVA_SCORE);
    return chain;
}

DiamondBatch::DiamondList DiamondBatch::playHyperCubeDestroy(DiamondSprite* gem,
                                                             DiamondList& list) {
    DiamondList normals, chain;
    // The cube's id must hold the target colour before this runs. Other cubes are passed over even
    // when their id matches; a special of that colour is taken and returned in the chain.
    for (DiamondSprite* victim : _cells)
        if (victim && !victim->isHyperCube() && victim->getDiamondId() == gem->getDiamondId())
            takeBlastVictim(victim, gem, list, normals, chain);
    ++CommonConstant::totalHyperCube;
    if (_delegate) _delegate->playHyperCupDestroyEffect(gem, normals);
    finishBlast(gem, normals, CommonConstant::DESTROY_HYPER_CUBE_SCORE);
    return chain;
}

void DiamondBatch::playHyperCubeDestroyAllMap(DiamondSprite* cube) {
    CommonConstant::totalHyperCube += 2;
    // This id serves the effect and the score only; the scan below takes gems of every colour.
    cube->setDiamondId(getRandomDiamondId());
    cube->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
    DiamondList normals, specials;
    for (DiamondSprite* gem : _cells) {
        if (!gem || gem == cube || gem->isHyperCube() || gem->isDestroying() ||
            gem->isSpecialDestroying())
            continue;
        if (gem->isSpecial()) {
            // Once checkForSpecialDiamondDestroy has moved a special in this state out of its
            // list, other blasts can't claim it, so it fires from the queue.
            gem->setDiamondState(DIAMOND_STATE_DESTROYED);
            specials.push_back(gem);
        } else {
            gem->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
            normals.push_back(gem);
        }
    }
    if (_delegate) _delegate->playHyperCupDestroyEffect(cube, normals);
    finishBlast(cube, normals, CommonConstant::DESTROY_ALL_MAP_SCORE);
    // Comes last, when the plain gems are marked, so the blasts of these specials don't score them
    // again.
    if (!specials.empty())
        checkForSpecialDiamondDestroy(specials, DIAMOND_SPECIAL_NONE, DIAMOND_SPECIAL_NONE);
}

void DiamondBatch::playHyperCubeDestroyAllMap(DiamondSprite* a, DiamondSprite* b) {
    CommonConstant::totalHyperCube += 2;
    a->setDiamondId(getRandomDiamondId());
    b->setDiamondId(getRandomDiamondId());
    a->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
    b->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
    DiamondList victimsA, victimsB, specials;
    // Both cubes were marked above, so the scan skips them.
    for (DiamondSprite* gem : _cells) {
        if (!gem || gem->isHyperCube() || gem->isDestroying() || gem->isSpecialDestroying())
            continue;
        if (gem->isSpecial()) {
            gem->setDiamondState(DIAMOND_STATE_DESTROYED);
            specials.push_back(gem);
        } else {
            // Each plain gem goes to one cube at even odds, so no gem is finished by both.
            gem->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
            (engine::RandomSource::gameplay().nextFloat() < 0.5f ? victimsA : victimsB)
                .push_back(gem);
        }
    }
    // Does the delayed part of finishBlast for each cube but leaves out its score call, which
    // would show one score per half. The points are shown once, at b, for both halves together.
    for (auto [cube, victims] : {std::pair{a, &victimsA}, std::pair{b, &victimsB}}) {
        if (_delegate) _delegate->playHyperCupDestroyEffect(cube, *victims);
        std::vector<DiamondTicket> tickets = ticketsOf(*victims);
        DiamondTicket source{cube, cube->getLife()};
        runAfter(BLAST_TIME, [this, tickets, source] {
            if (source.gem->getLife() != source.life) {
                finishNormalScoreEffect(nullptr, liveDiamonds(tickets));
                return;
            }
            finishStarGemDestroyEffect(source.gem, liveDiamonds(tickets));
        });
    }
    DiamondList all = victimsA;
    all.insert(all.end(), victimsB.begin(), victimsB.end());
    showGetScoreWhenDestroyDiamond(b->getPosition(), b->getDiamondId(),
                                   CommonConstant::DESTROY_ALL_MAP_SCORE, all);
    if (!specials.empty())
        checkForSpecialDiamondDestroy(specials, DIAMOND_SPECIAL_NONE, DIAMOND_SPECIAL_NONE);
}

void DiamondBatch::finalDestroySpecialDiamondsOnMap() {
    _gameOver = true;
    DiamondList specials;
    for (DiamondSprite* gem : _cells) {
        if (!gem || !gem->isNormal() || !gem->isSpecial()) continue;
        // All are marked before the first one fires, so no blast claims another of them. A hyper
        // cube in this list therefore keeps its own id and clears that colour.
        gem->setDiamondState(DIAMOND_STATE_SPECIAL_DESTROYED);
        specials.push_back(gem);
    }
    if (!specials.empty() &&
        checkForSpecialDiamondDestroy(specials, DIAMOND_SPECIAL_NONE, DIAMOND_SPECIAL_NONE))
        return;
    // Gems still falling may bring more specials: the settle comes back here, and the game
    // ends once, on a still board.
    if (isBoardSettled() && _delegate) _delegate->speedModeGameOver();
}

// The node must be a DiamondSprite, as the cast does not check it. A gem that is not special stays
// as it is, because the queue is then empty.
void DiamondBatch::destroyByDragBoost(engine::Node* gem) {
    if (!gem) return;
    checkForSpecialDiamondDestroy({static_cast<DiamondSprite*>(gem)}, DIAMOND_SPECIAL_NONE,
                                  DIAMOND_SPECIAL_NONE);
}

}  // namespace Corundex
