// The piece's animations on its skeleton: names, the notification handler, hints and idles,
// stun, growth, evolution, eating, the net breaking and the target-icon look.
#include <string>
#include <utility>

#include "engine/base/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "frame/ui/game_utils.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/piece_animation.h"
#include "saga/board/piece_kind.h"

namespace Buzzaria {

namespace {

// A lasting string for getPlayingAnimationName to refer to when track 0 has no entry; a local one
// would leave the caller with a dangling reference.
const std::string NO_ANIMATION;
constexpr const char* CATCH_FINISH_KEY = "catch_finish";
constexpr const char* NET_FINISH_KEY = "net_finish";
constexpr const char* EVOLUTION_KEY = "evolution";

bool isCatch(const std::string& name) {
    return name == "catch_right" || name == "catch_left" || name == "catch_up" ||
           name == "catch_down";
}

}  // namespace

// Draws the variant anew on each call, so two calls with the same request can name different
// animations. A caller that needs the same one later has to keep the name. With no variants
// counted, number 1 is passed on.
PieceName DiamondSprite::getAnimationName(ANIMATION_TYPE request) const {
    const PieceLook look{_kind, _special, _isSick, _growth};
    const int variants = animationVariantCount(look, request);
    const int variant = variants > 0 ? engine::RandomSource::cosmetic().nextInt(1, variants) : 1;
    return pieceAnimationName(look, request, variant);
}

const std::string& DiamondSprite::getPlayingAnimationName() const {
    engine::TrackEntry* entry = _skeleton ? _skeleton->getCurrent(0) : nullptr;
    return entry ? entry->getAnimationName() : NO_ANIMATION;
}

float DiamondSprite::getCurrentCharacterAnimationTime() const {
    engine::TrackEntry* entry = _skeleton ? _skeleton->getCurrent(0) : nullptr;
    return entry ? entry->getDuration() : 0.0f;
}

// Replaces what track 0 is playing. A null result tells the caller that nothing was started and no
// completion will follow, which playFlyTrapEatAction relies on.
engine::TrackEntry* DiamondSprite::playAnimation(std::string_view name, bool loop) {
    if (!_skeleton || name.empty()) return nullptr;
    return _skeleton->setAnimation(0, std::string(name), loop);
}

engine::TrackEntry* DiamondSprite::queueAnimation(std::string_view name, bool loop) {
    if (!_skeleton || name.empty()) return nullptr;
    return _skeleton->addAnimation(0, std::string(name), loop, 0);
}

// The listeners hold a bare pointer to this piece, so they must be cleared before the piece lets
// go of the skeleton, as removeSkeleton does.
void DiamondSprite::listenToSkeleton() {
    if (!_skeleton) return;
    _skeleton->setStartListener(
        [this](int, engine::TrackEntry* entry) { onAnimationStart(entry->getAnimationName()); });
    _skeleton->setCompleteListener(
        [this](int, engine::TrackEntry* entry) { onAnimationComplete(entry->getAnimationName()); });
}

void DiamondSprite::onAnimationStart(const std::string& name) {
    if (!_notifications) return;
    // Queens are tested too, because playEvolutionEffected moves _kind on at once: a delayed
    // broken animation starts when the piece may already be a queen.
    if (isEvolutionItem() || isQueen()) {
        if (name.find("broken") != std::string::npos) playSound(SOUND_EFFECT_EGG_HATCHED);
        if (name == ANIMATION_NAME_QUEEN) playSound(SOUND_EFFECT_HAPPY);
    } else if (isUnmovedInteractItem() && name == ANIMATION_NAME_LOTUS_TARGET) {
        playSound(SOUND_EFFECT_HAPPY);
    }
}

void DiamondSprite::onAnimationComplete(const std::string& name) {
    if (_notifications && isCatch(name)) finishCatch();
}

void DiamondSprite::finishCatch() {
    unschedule(CATCH_FINISH_KEY);
    if (isVenusFlyTrap()) {
        // Forgotten first, kept alive while the board hears of it.
        DiamondSprite* prey = std::exchange(_flyTrapPrey, nullptr);
        if (DiamondBoard* owner = board()) owner->finishVenusFlyTrapEat(this, prey);
        if (prey) prey->release();
    } else if (isFrog()) {
        playAnimation(getAnimationName(ANIMATION_IDLE).view(), false);
    }
}

// ---- Hints and idles ----

void DiamondSprite::playHintEffect() {
    if (isCanNotDestroy() || isHyperCube()) return;
    playAnimation(getAnimationName(ANIMATION_HINT).view(), true);
}

void DiamondSprite::playHintEffectOnceTime() {
    if (isCanNotDestroy() || isHyperCube()) return;
    playAnimation(getAnimationName(ANIMATION_HINT).view(), false);
}

bool DiamondSprite::isPlayHintEffect() const {
    return getPlayingAnimationName().find("hint") != std::string::npos;
}

bool DiamondSprite::isPlayIdleEffect() const {
    return getPlayingAnimationName().find("idle") != std::string::npos;
}

void DiamondSprite::stopHintEffect() {
    if (!isPlayHintEffect()) return;
    // Sets the same hint again without looping, so it plays through once from its start and ends
    // instead of being cut off. isPlayHintEffect can still answer true right after this, as the
    // name on track 0 is unchanged.
    playAnimation(std::string(getPlayingAnimationName()), false);
}

void DiamondSprite::playIdleEffect() {
    if (isCanNotDestroy()) {
        // These pieces skip the check below for a running idle, so each call restarts their idle
        // from the beginning. A frog in the middle of an action is left alone.
        if ((isFrog() && !_isDoAction) || isLotusFlower())
            playAnimation(getAnimationName(ANIMATION_IDLE).view(), false);
        return;
    }
    if (isHyperCube() || isPlayIdleEffect() || isPlayHintEffect()) return;
    playAnimation(getAnimationName(ANIMATION_IDLE).view(), false);
}

void DiamondSprite::updateEvolutionDisplayImage() {
    // The name depends on _kind, so the kind must be changed before this call. Unlike
    // playIdleEffect, it replaces a running hint or idle.
    playAnimation(getAnimationName(ANIMATION_IDLE).view(), false);
}

// ---- Stun ----

void DiamondSprite::applyEffectStun() {
    // A second stun during the first changes nothing, and the count in _stunCounter runs on. For a
    // piece that fails isCanStunItem the flag is still set; just the animations are left out.
    if (_isStun) return;
    _isStun = true;
    if (!isCanStunItem()) return;
    playAnimation(ANIMATION_NAME_STUN_HIT, false);
    queueAnimation(getAnimationName(ANIMATION_STUN).view(), true);
}

void DiamondSprite::updateEffectStun() {
    ++_stunCounter;
    // The stun outlasts STUN_CHECKS calls and ends on the one after: counting from 0 with a limit
    // of 2, the third call clears it.
    if (_stunCounter > STUN_CHECKS) {
        _isStun = false;
        _stunCounter = 0;
    }
}

// ---- Growth ----

bool DiamondSprite::playUnmovedInteractEffect() {
    // The flag allows one growth step until resetUnmovedInteractState clears it, however many
    // times the piece is affected in between.
    if (_isUnmovedInteractEffected) return false;
    _isUnmovedInteractEffected = true;
    if (!isUnmovedInteractItem()) return false;
    // Growth goes up before the names are chosen, since getAnimationName reads _growth: the
    // upgrade and idle belong to the new stage.
    if (_growth < FINAL_GROWTH) ++_growth;
    const bool lotus = isLotusFlower();
    playSound(lotus ? SOUND_EFFECT_LOTUS_UP : SOUND_EFFECT_HONEY_UP);
    playAnimation(getAnimationName(ANIMATION_UPGRADE).view(), false);
    queueAnimation(getAnimationName(ANIMATION_IDLE).view(), !lotus);
    return isFinalState();
}

void DiamondSprite::resetUnmovedInteractState() {
    if (_growth < FINAL_GROWTH) {
        // Below the final stage the piece may grow again. At the final stage a honey comb starts
        // over from 0, while any other piece keeps its flag and so stays fully grown.
        _isUnmovedInteractEffected = false;
    } else if (isHoneyComb()) {
        _growth = 0;
        _isUnmovedInteractEffected = false;
        playAnimation(getAnimationName(ANIMATION_IDLE).view(), true);
    }
}

// ---- Evolution ----

bool DiamondSprite::playEvolutionEffected(float delay) {
    // Chosen before _kind changes, so it is the old stage that breaks open.
    const PieceName broken = getAnimationName(ANIMATION_BROKEN);
    if (delay > 0) {
        std::string name(broken.view());
        // The kind changes now even though the animation waits. By the time this runs, isQueen
        // therefore answers for the new stage, as it does on the undelayed path.
        scheduleOnce(
            [this, name](float) {
                playAnimation(name, false);
                if (isQueen()) queueAnimation(ANIMATION_NAME_QUEEN, false);
            },
            delay, EVOLUTION_KEY);
    } else {
        playAnimation(broken.view(), false);
    }
    _kind = static_cast<DiamondType>(PieceKind::evolvedKind(_kind));
    if (delay <= 0 && isQueen()) queueAnimation(ANIMATION_NAME_QUEEN, false);
    return isQueen();
}

// ---- Eating ----

void DiamondSprite::playFlyTrapEatAction(DiamondSprite* prey) {
    playSound(SOUND_EFFECT_FLY_TRAP_HIT);
    std::string_view name =
        prey ? flyTrapCatchAnimation(_rowId, _columnId, prey->_rowId, prey->_columnId)
             : std::string_view("catch_down");
    engine::TrackEntry* entry = playAnimation(name, false);
    if (entry) queueAnimation(getAnimationName(ANIMATION_IDLE).view(), false);
    // Holds the prey until finishCatch releases it, so it stays alive through the catch even if
    // the board drops it meanwhile.
    engine::assignRetained(_flyTrapPrey, prey);
    // The board waits for the catch: without it the completion comes on the next frame.
    if (!entry) scheduleOnce([this](float) { finishCatch(); }, 0, CATCH_FINISH_KEY);
}

void DiamondSprite::playFrogEatAction(DiamondSprite* prey) {
    playSound(SOUND_EFFECT_FLY_TRAP_HIT);
    if (!prey) return;
    const FrogCatch frogCatch =
        frogCatchAnimation(_rowId, _columnId, prey->_rowId, prey->_columnId);
    // An empty mirrored value means the catch needs no particular facing, and the frog keeps the
    // one it has.
    if (_skeleton && frogCatch.mirrored) _skeleton->setSkeletonFlippedX(*frogCatch.mirrored);
    playAnimation(frogCatch.name, false);
}

// ---- Net ----

void DiamondSprite::playEffectDestroySpideNet() {
    if (!_hasNet) return;
    stopBuzz();
    // A repeated call must not restart the breaking animation, which would put off its end and the
    // board's update.
    if (_netBreaking) return;
    _netBreaking = true;
    playSound(SOUND_EFFECT_NET_BROKEN);
    const std::string broken(NET_ANIMATION_BROKEN);
    if (_netSkeleton && _netSkeleton->hasAnimation(broken)) {
        _netSkeleton->setAnimation(0, broken, false);
    } else {
        // The board waits for the net: without the animation the end comes on the next frame.
        scheduleOnce([this](float) { finishNetBroken(); }, 0, NET_FINISH_KEY);
    }
}

void DiamondSprite::onNetAnimationEnd(const std::string& name) {
    // The listener also hears the net's idle end when the breaking animation replaces it; that
    // must not remove the net.
    if (name == NET_ANIMATION_BROKEN) finishNetBroken();
}

void DiamondSprite::finishNetBroken() {
    if (!_hasNet) return;
    // Kept alive while the board rebuilds its map.
    retain();
    // The state and the net are settled before the board updates its map, so that the map is built
    // from a piece already free of its net.
    setDiamondState(DIAMOND_STATE_NORMAL);
    setIsHaveNet(false);
    if (DiamondBoard* owner = board()) owner->updateMapForMoving();
    release();
}

// ---- Target icons ----

void DiamondSprite::runQueenAnimation() {
    // Set before the skeleton check, so the handlers stay silent even for a skeleton that is made
    // and listened to later.
    _notifications = false;
    if (!_skeleton) return;
    _skeleton->setStartListener(nullptr);
    _skeleton->setCompleteListener(nullptr);
    _skeleton->setEndListener(nullptr);
    _skeleton->setEventListener(nullptr);
    if (isQueen()) {
        playAnimation(ANIMATION_NAME_QUEEN, false);
    } else if (isLotusFlower()) {
        playAnimation(ANIMATION_NAME_LOTUS_TARGET, false);
    }
}

}  // namespace Buzzaria
