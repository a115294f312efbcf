// The piece's companions: its skeleton and net skeleton, siblings in the piece's parent that
// join and leave with it, follow its z-order and take its place, scale and opacity each frame.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/piece_animation.h"
#include "saga/board/piece_info.h"
#include "saga/board/piece_skeletons.h"

namespace Buzzaria {

namespace {

// Where the skeletons stand below the piece's centre, in piece heights.
constexpr float SKELETON_DROP = 0.3f;
constexpr float NET_DROP = 0.5f;
// Buzzing shakes the piece by up to this many tenths of a unit times IMAGE_SCALE_RATIO.
constexpr float BUZZ_REACH = 30;

}  // namespace

void DiamondSprite::makeSkeleton(int zOffset) {
    const PieceInfo& info = pieceInfo(_kind);
    if (!info.hasSkeleton) return;
    engine::SkeletonData* data = PieceSkeletons::find(info.skeletonStem);
    if (!data) {
        engine::log("DiamondSprite: skeleton %.*s is not loaded",
                    static_cast<int>(info.skeletonStem.size()), info.skeletonStem.data());
        return;
    }
    engine::assignRetained(_skeleton, engine::SkeletonAnimation::createWithData(data));
    _skeletonZOffset = zOffset;
    attachCompanion(_skeleton, _skeletonZOffset);
}

void DiamondSprite::makeNetSkeleton() {
    engine::SkeletonData* data = PieceSkeletons::net();
    if (!data) return;
    engine::assignRetained(_netSkeleton, engine::SkeletonAnimation::createWithData(data));
    if (_netSkeleton->hasAnimation(std::string(NET_ANIMATION_IDLE)))
        _netSkeleton->setAnimation(0, std::string(NET_ANIMATION_IDLE), false);
    _netSkeleton->setEndListener(
        [this](int, engine::TrackEntry* entry) { onNetAnimationEnd(entry->getAnimationName()); });
    attachCompanion(_netSkeleton, NET_Z_OFFSET);
}

void DiamondSprite::setIsHaveNet(bool net) {
    if (net == _hasNet) return;
    _hasNet = net;
    _netBreaking = false;
    if (net) {
        makeNetSkeleton();
    } else {
        removeNetSkeleton();
    }
}

void DiamondSprite::attachCompanion(engine::SkeletonAnimation* companion, int zOffset) {
    if (!companion) return;
    engine::Node* parent = getParent();
    if (companion->getParent() != parent) {
        detachCompanion(companion);
        if (parent) {
            parent->addChild(companion, getLocalZOrder() + zOffset);
            // A clean-up (a parent's removeAllChildren) may have stopped its clock.
            companion->scheduleUpdate();
        }
    }
    placeCompanions(true);
}

void DiamondSprite::detachCompanion(engine::SkeletonAnimation* companion) {
    // Without clean-up: the companion keeps playing when the piece joins another parent.
    if (companion && companion->getParent()) companion->removeFromParentAndCleanup(false);
}

void DiamondSprite::removeSkeleton() {
    if (!_skeleton) return;
    _skeleton->setStartListener(nullptr);
    _skeleton->setCompleteListener(nullptr);
    _skeleton->setEndListener(nullptr);
    _skeleton->setEventListener(nullptr);
    detachCompanion(_skeleton);
    engine::assignRetained(_skeleton, static_cast<engine::SkeletonAnimation*>(nullptr));
}

void DiamondSprite::removeNetSkeleton() {
    if (!_netSkeleton) return;
    _netSkeleton->setEndListener(nullptr);
    detachCompanion(_netSkeleton);
    engine::assignRetained(_netSkeleton, static_cast<engine::SkeletonAnimation*>(nullptr));
}

void DiamondSprite::onParentChanged(engine::Node* /*oldParent*/, engine::Node* newParent) {
    if (newParent && newParent == getParent()) {
        // Removed with clean-up before, a buzzing piece shakes again from here on.
        if (_isBuzzing) scheduleUpdate();
        attachCompanion(_skeleton, _skeletonZOffset);
        attachCompanion(_netSkeleton, NET_Z_OFFSET);
    } else {
        detachCompanion(_skeleton);
        detachCompanion(_netSkeleton);
    }
}

void DiamondSprite::setLocalZOrder(int z) {
    engine::Sprite::setLocalZOrder(z);
    if (_skeleton && _skeleton->getParent()) _skeleton->setLocalZOrder(z + _skeletonZOffset);
    if (_netSkeleton && _netSkeleton->getParent()) _netSkeleton->setLocalZOrder(z + NET_Z_OFFSET);
}

void DiamondSprite::placeCompanions(bool force) {
    const engine::Vec2& position = getPosition();
    // Most pieces stand still most frames: nothing to follow then.
    const PlacedLook look{position,    getContentSize(), getScaleX(),
                          getScaleY(), getRotation(),    getOpacity()};
    if (!force && look == _placedLook) return;
    _placedLook = look;
    const float height = getBoundingBox().size.height;
    auto follow = [&](engine::SkeletonAnimation* companion, float drop) {
        if (!companion) return;
        companion->setPosition(position.x, position.y - drop * height);
        companion->setScale(getScaleX(), getScaleY());
        companion->setOpacity(getOpacity());
    };
    follow(_skeleton, SKELETON_DROP);
    follow(_netSkeleton, NET_DROP);
}

// The companions follow each change of the piece's look as it is made.

void DiamondSprite::setPosition(const engine::Vec2& position) {
    engine::Sprite::setPosition(position);
    placeCompanions();
}

void DiamondSprite::setScaleX(float scaleX) {
    engine::Sprite::setScaleX(scaleX);
    placeCompanions();
}

void DiamondSprite::setScaleY(float scaleY) {
    engine::Sprite::setScaleY(scaleY);
    placeCompanions();
}

void DiamondSprite::setRotation(float degrees) {
    engine::Sprite::setRotation(degrees);
    placeCompanions();
}

void DiamondSprite::setOpacity(std::uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    placeCompanions();
}

void DiamondSprite::setSpriteFrame(engine::SpriteFrame* frame) {
    engine::Sprite::setSpriteFrame(frame);
    placeCompanions();
}

void DiamondSprite::update(float /*dt*/) {
    // Scheduled only while the piece buzzes.
    if (!_isBuzzing) return;
    engine::RandomSource& cosmetic = engine::RandomSource::cosmetic();
    const int n = static_cast<int>(CommonConstant::IMAGE_SCALE_RATIO * BUZZ_REACH);
    const float dx = static_cast<float>(cosmetic.nextInt(-n, n - 1)) / 10;
    const float dy = static_cast<float>(cosmetic.nextInt(-n, n - 1)) / 10;
    setPosition(_buzzOrigin.x + dx, _buzzOrigin.y + dy);
    setRotation(static_cast<float>(cosmetic.nextInt(-5, 4)));
}

}  // namespace Buzzaria
