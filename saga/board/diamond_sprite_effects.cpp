// The piece's effects and motions: buzz, the destroy effect, the break burst, the star gem's
// sparkle, the hyper-cube upgrade, and the swap and drop moves with their board callbacks.
#include "engine/actions/delay_time.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_animation.h"
#include "frame/ui/flame_diamond_explore.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/piece_animation.h"
#include "saga/board/piece_info.h"
#include "saga/board/piece_picture.h"
#include "saga/board/piece_skeletons.h"

namespace Buzzaria {

namespace {

constexpr int STAR_EFFECT_Z_ORDER = 6;
// Scan line travel, in piece heights above and below the piece's position.
constexpr float SCAN_LINE_REACH = 0.4f;

}  // namespace

// ---- Buzz ----

void DiamondSprite::buzzDiamond() {
    // Starting again while shaking would take a shaken position as the origin, and stopBuzz would
    // then leave the piece off its place.
    if (_isBuzzing) return;
    _isBuzzing = true;
    _buzzOrigin = getPosition();
    scheduleUpdate();
}

void DiamondSprite::stopBuzz() {
    if (!_isBuzzing) return;
    unscheduleUpdate();
    _isBuzzing = false;
    // update sets each shake relative to _buzzOrigin rather than to the last position, so the
    // piece doesn't drift and this puts it back exactly. The rotation goes to 0, not to an angle
    // held before the buzz.
    setPosition(_buzzOrigin);
    setRotation(0);
    _buzzOrigin = {};
}

// ---- Destroy effect ----

float DiamondSprite::playScanLineEffect(bool withBreak, bool hyperStyle) {
    // The line and the frame are siblings of the piece, placed once from this position; they don't
    // follow it and can outlast it. For a piece 100 high the reach is 40, so the line sweeps from
    // 40 above the centre to 40 below.
    const engine::Vec2 position = getPosition();
    const float reach = SCAN_LINE_REACH * getBoundingBox().size.height;
    if (engine::Node* parent = getParent()) {
        const char* lineName = hyperStyle ? "hyper_cube_scan_line.png" : "scan_line.png";
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(lineName)) {
            line->setPosition(position.x, position.y + reach);
            parent->addChild(line, SCAN_LINE_Z_ORDER);
            // Fade and sweep run side by side for the same time, so the line is fully faded as it
            // reaches the bottom and removes itself.
            line->runAction(engine::Spawn::create(
                {engine::FadeOut::create(SCAN_LINE_DURATION),
                 engine::Sequence::create(
                     {engine::MoveTo::create(SCAN_LINE_DURATION, {position.x, position.y - reach}),
                      engine::RemoveSelf::create()})}));
        }
        const PieceName border =
            hyperStyle ? PieceName("hyper_cube_cell.png") : pieceBorderName(_kind);
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(border.c_str())) {
            frame->setPosition(position);
            parent->addChild(frame, SCAN_LINE_Z_ORDER);
            frame->runAction(engine::Sequence::create(
                {engine::DelayTime::create(SCAN_LINE_DURATION), engine::RemoveSelf::create()}));
        }
    }
    // The fade runs even without a parent, since its callback is what tells the board that the
    // effect is over. The burst comes before that call because it needs the piece's parent and
    // position, which the board may change in finishDestroyEffect.
    engine::Action* fade = engine::Sequence::create(
        {engine::FadeOut::create(SCAN_LINE_DURATION), engine::CallFunc::create([this, withBreak] {
             if (withBreak) playBrokenDiamondEffect();
             if (DiamondBoard* owner = board()) owner->finishDestroyEffect(this);
         })});
    fade->setTag(FADE_ACTION_TAG);
    runAction(fade);
    return SCAN_LINE_DURATION;
}

void DiamondSprite::playBrokenDiamondEffect() {
    engine::Node* parent = getParent();
    if (!parent) return;
    if (FlameDiamondExplore* burst = FlameDiamondExplore::create()) {
        burst->setPosition(getPosition());
        // Half the content scale: a factor of 2 shows the burst at scale 1, a factor of 1 at 0.5.
        burst->setScale(engine::Director::getInstance()->getContentScaleFactor() / 2);
        parent->addChild(burst);
    }
}

void DiamondSprite::playStarEffect() {
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    const float small = CommonConstant::IMAGE_SCALE_RATIO * 0.15f * contentScale;
    const float large = CommonConstant::IMAGE_SCALE_RATIO * 0.7f * contentScale;
    // Two stars take turns. The wait is part of the repeated sequence, so a round lasts 2.25
    // seconds for the first star and 3 for the second, and the gap between them shifts from round
    // to round.
    for (float wait : {0.0f, 0.75f}) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("star_gem_effect.png");
        if (!star) return;
        star->setPosition(centre());
        // Starts invisible, as the sequence waits before its first fade-in. Each round also
        // shrinks the star back after the fade-out, where the jump in size can't be seen.
        star->setOpacity(0);
        star->setScale(small);
        addChild(star, STAR_EFFECT_Z_ORDER, STAR_EFFECT_TAG);
        star->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::FadeIn::create(0.25f),
             engine::ScaleTo::create(1.5f, large), engine::FadeOut::create(0.45f),
             engine::ScaleTo::create(0.05f, small)})));
    }
}

void DiamondSprite::upgradeDiamondToHyperCube() {
    setSpriteFrame(std::string(DIAMOND_COLOR_PICTURES[DIAMOND_COLOR_RAINBOW]) + ".png");
    // makeSkeleton merely swaps the pointer, so the old skeleton has to be detached and its
    // listeners cleared first. The new one is looked up by _kind, which this method doesn't
    // change.
    removeSkeleton();
    makeSkeleton(CUBE_SKELETON_Z_OFFSET);
    playAnimation(ANIMATION_NAME_HYPER_CUBE, true);
}

// ---- Motions ----

void DiamondSprite::swapAndBack(float duration, engine::Vec2 target, engine::Node* onBoard) {
    _state = DIAMOND_STATE_SWAPPING;
    // Taken before the move starts, as the way back needs the place the piece left.
    const engine::Vec2 start = getPosition();
    engine::Action* move = engine::Sequence::create(
        {engine::MoveTo::create(duration, target), engine::MoveTo::create(duration, start),
         engine::CallFunc::create([this, onBoard] {
             if (DiamondBoard* owner = boardIfParent(onBoard)) owner->finishSwap(this);
         })});
    // dropToACell stops actions with this tag, so a drop that begins during the swap cancels it
    // together with its finishSwap call.
    move->setTag(MOVE_ACTION_TAG);
    runAction(move);
}

void DiamondSprite::swapAndStopMove(float duration, engine::Vec2 target, engine::Node* onBoard,
                                    const DiamondList& group) {
    _state = DIAMOND_STATE_SWAPPING;
    // Marks the group as soon as the swap starts, not when it ends, so its pieces already count as
    // being destroyed during the move. If this piece is in the group, its swapping state is
    // overwritten, which is why that is set first.
    if (!group.empty() && !_isHoldingDestroy)
        for (DiamondSprite* member : group) member->setDiamondState(DIAMOND_STATE_DESTROYING);
    // The group is captured by value because the callback runs after the caller's list may be
    // gone.
    engine::Action* move = engine::Sequence::create(
        {engine::MoveTo::create(duration, target), engine::CallFunc::create([this, onBoard, group] {
             DiamondBoard* owner = boardIfParent(onBoard);
             if (!owner) return;
             if (group.empty()) {
                 owner->finishSwap(this);
                 return;
             }
             // The sick and egg checks come first, while the group has not yet been handed over
             // for destruction.
             owner->checkTreatmentForSick(this);
             owner->checkEvolutionForDragonFlyEgg(this);
             owner->destroyDiamonds(this, group);
         })});
    move->setTag(MOVE_ACTION_TAG);
    runAction(move);
}

void DiamondSprite::dropToACell(float duration, int /*rowsFallen*/, engine::Vec2 target,
                                engine::Node* onBoard) {
    // A drop shares the move tag: a new drop replaces the one running.
    stopAllActionsByTag(MOVE_ACTION_TAG);
    // A bounce still running from an earlier landing would otherwise play on during the fall.
    stopAllActionsByTag(BOUNCE_ACTION_TAG);
    _state = DIAMOND_STATE_DROPPING;
    engine::Action* drop = engine::Sequence::create(
        {engine::MoveTo::create(duration, target), engine::CallFunc::create([this, onBoard] {
             if (DiamondBoard* owner = boardIfParent(onBoard))
                 owner->finishDropDiamondToACell(this);
         })});
    drop->setTag(MOVE_ACTION_TAG);
    runAction(drop);
}

}  // namespace Buzzaria
