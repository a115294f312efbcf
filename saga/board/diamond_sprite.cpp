#include "saga/board/diamond_sprite.h"

#include "app/global_constant.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_animation.h"
#include "frame/ui/game_utils.h"
#include "saga/board/common_constant.h"
#include "saga/board/piece_info.h"
#include "saga/board/piece_animation.h"
#include "saga/board/piece_kind.h"
#include "saga/board/piece_picture.h"
#include "saga/board/piece_skeletons.h"

namespace Buzzaria {

namespace {

constexpr int SELECTING_ICON_Z_ORDER = 1;
constexpr float SELECT_PULSE_SCALE = 1.1f;
constexpr float SELECT_PULSE_SECONDS = 0.3f;
constexpr const char* SELECTING_ICON = "selecting_icon.png";
constexpr const char* SICK_PARTICLES = "BZParticles/sick.plist";
constexpr const char* CURE_PARTICLES = "BZParticles/Treatment_2.plist";
constexpr float SICK_PARTICLE_SCALE = 5;
// Where the skeletons stand below the piece's centre, in piece heights.
constexpr float SKELETON_DROP = 0.3f;
constexpr float NET_DROP = 0.5f;
constexpr int SKELETON_Z_OFFSET = 1;
constexpr int NET_Z_OFFSET = 2;

// Null, with the cache's log line naming the picture, when the sheet lacks it.
engine::SpriteFrame* findFrame(const char* name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

}  // namespace

void DiamondSprite::preloadAllSkeletonData() {
    PieceSkeletons::preloadAll();
}

DiamondSprite* DiamondSprite::create(int kind, bool net) {
    if (!PieceKind::decodePieceCode(kind)) {
        engine::log("DiamondSprite: no piece of kind %d", kind);
        return nullptr;
    }
    return engine::createAutoreleased<DiamondSprite>(kind, net);
}

bool DiamondSprite::init(int kind, bool net) {
    const std::optional<PieceKind::PieceCode> code = PieceKind::decodePieceCode(kind);
    if (!code || !engine::Sprite::init()) return false;
    _kind = code->kind;
    _special = code->special;
    _isSick = code->sick;
    showStillPicture();
    makeSkeleton(SKELETON_Z_OFFSET);
    listenToSkeleton();
    if (_skeleton) {
        const bool loop = isHoneyComb() || isHyperCube();
        playAnimation(getAnimationName(ANIMATION_IDLE).view(), loop);
    }
    if (net) setIsHaveNet(true);
    if (engine::SpriteFrame* frame = findFrame(SELECTING_ICON)) {
        _selectingIcon = engine::Sprite::createWithSpriteFrame(frame);
        _selectingIcon->setPosition(centre());
        _selectingIcon->setVisible(false);
        addChild(_selectingIcon, SELECTING_ICON_Z_ORDER, SELECTING_ICON_TAG);
    }
    scheduleUpdate();
    return true;
}

DiamondSprite::~DiamondSprite() {
    engine::assignRetained(_flyTrapPrey, static_cast<DiamondSprite*>(nullptr));
    removeSkeleton();
    removeNetSkeleton();
}

// ---- Fields ----

void DiamondSprite::setDiamondPosition(int row, int column) {
    _rowId = row;
    _columnId = column;
}

void DiamondSprite::setDiamondState(DIAMOND_STATE state) {
    _state = state;
    if (state == DIAMOND_STATE_SWAPPING) {
        _isTouch = true;
    } else if (state != DIAMOND_STATE_DESTROYING) {
        _isTouch = false;
    }
}

void DiamondSprite::setDiamondSpecialType(DIAMOND_SPECIAL special) {
    _special = special;
    if (special == HYPER_CUBE) _kind = ITEM_MAGIC;
}

DIAMOND_COLOR DiamondSprite::getBlockColor() const {
    return pieceInfo(_kind).color;
}

PieceName DiamondSprite::getCellColorName() const {
    return pieceCellColorName(_kind, _isSick);
}

void DiamondSprite::showStillPicture() {
    if (engine::SpriteFrame* frame = findFrame(getCellColorName().c_str())) setSpriteFrame(frame);
}

engine::Vec2 DiamondSprite::centre() const {
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height / 2};
}

void DiamondSprite::setIsSelected(bool selected) {
    if (selected == _isSelected) return;
    _isSelected = selected;
    if (!_selectingIcon) return;
    _selectingIcon->setVisible(selected);
    _selectingIcon->stopAllActions();
    if (!selected) return;
    playSound(SOUND_EFFECT_BLOCK_SELECT);
    _selectingIcon->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(SELECT_PULSE_SECONDS, SELECT_PULSE_SCALE),
                                  engine::ScaleTo::create(SELECT_PULSE_SECONDS, 1.0f)})));
}

void DiamondSprite::setIsSick(bool sick, bool withEffect) {
    if (isCanNotInfection() || sick == _isSick) return;
    _isSick = sick;
    if (isHyperCube()) return;
    showStillPicture();
    playAnimation(getAnimationName(ANIMATION_IDLE).view(), false);
    if (!withEffect) return;
    engine::ParticleSystem* particles = engine::ParticleSystem::create(sick ? SICK_PARTICLES : CURE_PARTICLES);
    if (!particles) return;
    const engine::Size& size = getContentSize();
    float scale = 1;
    if (sick) {
        particles->setPosition(centre());
        scale = CommonConstant::IMAGE_SCALE_RATIO * SICK_PARTICLE_SCALE;
    } else {
        particles->setPosition(0.5f * size.width, 0.9f * size.height);
    }
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    particles->setScale(scale * contentScale / 2);
    addChild(particles, 0, SICK_EFFECT_TAG);
}

void DiamondSprite::playSound(int effect) const {
    GameUtils::playSoundEffect(effect);
}

// ---- Predicates ----

bool DiamondSprite::isCanInteract() const {
    return PieceKind::isCanInteract(_kind, _hasNet);
}
bool DiamondSprite::isCanNotDestroy() const {
    return PieceKind::isCanNotDestroy(_kind);
}
bool DiamondSprite::isCanStunItem() const {
    return PieceKind::isCanStunItem(_kind);
}
bool DiamondSprite::isUnmovedInteractItem() const {
    return PieceKind::isUnmovedInteractItem(_kind);
}
bool DiamondSprite::isEvolutionItem() const {
    return PieceKind::isEvolutionItem(_kind);
}
bool DiamondSprite::isQueen() const {
    return PieceKind::isQueen(_kind);
}
bool DiamondSprite::isCanNotInfection() const {
    return PieceKind::isCanNotInfection(_kind);
}
bool DiamondSprite::isHoney() const {
    return PieceKind::isHoney(_kind);
}
bool DiamondSprite::isLotusFlower() const {
    return PieceKind::isLotusFlower(_kind);
}
bool DiamondSprite::isHoneyComb() const {
    return PieceKind::isHoneyComb(_kind);
}
bool DiamondSprite::isVenusFlyTrap() const {
    return PieceKind::isVenusFlyTrap(_kind);
}
bool DiamondSprite::isFrog() const {
    return PieceKind::isFrog(_kind);
}

bool DiamondSprite::isSameColor(const DiamondSprite* other) const {
    return other && other->_kind == _kind;
}

bool DiamondSprite::isCrossAdjacent(const DiamondSprite* other) const {
    if (!other) return false;
    const int rows = std::abs(other->_rowId - _rowId);
    const int columns = std::abs(other->_columnId - _columnId);
    return (rows == 0 && columns == 1) || (rows == 1 && columns == 0);
}

// ---- Board ----

DiamondBoard* DiamondSprite::boardIfParent(engine::Node* node) const {
    return node && node == getParent() ? dynamic_cast<DiamondBoard*>(node) : nullptr;
}

DiamondBoard* DiamondSprite::board() const {
    return boardIfParent(getParent());
}

// ---- Companions ----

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
    _netSkeleton->setEndListener([this](int, engine::TrackEntry* entry) {
        onNetAnimationEnd(entry->getAnimationName());
    });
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
    placeCompanions();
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
        // Removed with clean-up before, the piece follows again from here on.
        scheduleUpdate();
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

void DiamondSprite::placeCompanions() {
    const engine::Vec2& position = getPosition();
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

void DiamondSprite::update(float /*dt*/) {
    if (_isBuzzing) {
        engine::RandomSource& cosmetic = engine::RandomSource::cosmetic();
        const int n = static_cast<int>(CommonConstant::IMAGE_SCALE_RATIO * 30);
        const float dx = static_cast<float>(cosmetic.nextInt(-n, n - 1)) / 10;
        const float dy = static_cast<float>(cosmetic.nextInt(-n, n - 1)) / 10;
        setPosition(_buzzOrigin.x + dx, _buzzOrigin.y + dy);
        setRotation(static_cast<float>(cosmetic.nextInt(-5, 4)));
    }
    placeCompanions();
}

}  // namespace Buzzaria
