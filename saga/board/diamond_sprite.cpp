/*
 * Builds a board piece from its numeric code and keeps the flags that the board's rules read. The
 * kind, special power and sickness together choose the still picture and the idle animation, so
 * the setters change the field first and refresh the visuals after it. Rule questions are passed
 * on to PieceKind with the current kind, and the board is looked up from the parent at each use,
 * not stored.
 */
#include "saga/board/diamond_sprite.h"

#include "app/global_constant.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "frame/ui/game_utils.h"
#include "saga/board/common_constant.h"
#include "saga/board/piece_animation.h"
#include "saga/board/piece_info.h"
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

// Null, with the cache's log line naming the picture, when the sheet lacks it.
engine::SpriteFrame* findFrame(const char* name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

}  // namespace

void DiamondSprite::preloadAllSkeletonData() {
    PieceSkeletons::preloadAll();
}

DiamondSprite* DiamondSprite::create(int kind, bool net) {
    // The code is checked before anything is allocated, so a bad one can be logged by number; init
    // decodes it again for its parts.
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
    // The picture's name is built from _kind and _isSick, so this must follow the assignments
    // above.
    showStillPicture();
    makeSkeleton(SKELETON_Z_OFFSET);
    listenToSkeleton();
    if (_skeleton) {
        // Honey combs and hyper cubes idle without end; other pieces play the idle animation once.
        const bool loop = isHoneyComb() || isHyperCube();
        playAnimation(getAnimationName(ANIMATION_IDLE).view(), loop);
    }
    if (net) setIsHaveNet(true);
    // Without this frame the piece is still created and _selectingIcon stays null, which
    // setIsSelected allows for.
    if (engine::SpriteFrame* frame = findFrame(SELECTING_ICON)) {
        _selectingIcon = engine::Sprite::createWithSpriteFrame(frame);
        _selectingIcon->setPosition(centre());
        _selectingIcon->setVisible(false);
        addChild(_selectingIcon, SELECTING_ICON_Z_ORDER, SELECTING_ICON_TAG);
    }
    return true;
}

DiamondSprite::~DiamondSprite() {
    // Releases the prey if the piece dies before its catch completes. The cast gives the null a
    // type the template can deduce from.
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
    // This works one way: setting another special later does not bring the earlier kind back.
    if (special == HYPER_CUBE) _kind = ITEM_MAGIC;
}

DIAMOND_COLOR DiamondSprite::getBlockColor() const {
    return pieceInfo(_kind).color;
}

PieceName DiamondSprite::getCellColorName() const {
    return pieceCellColorName(_kind, _isSick);
}

void DiamondSprite::showStillPicture() {
    // When the frame is missing, the piece keeps the picture it has.
    if (engine::SpriteFrame* frame = findFrame(getCellColorName().c_str())) setSpriteFrame(frame);
}

engine::Vec2 DiamondSprite::centre() const {
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height / 2};
}

void DiamondSprite::setIsSelected(bool selected) {
    // A repeated call ends here, so it neither replays the sound nor restarts the pulse.
    if (selected == _isSelected) return;
    _isSelected = selected;
    if (!_selectingIcon) return;
    _selectingIcon->setVisible(selected);
    // Clears the endless pulse on deselection. ScaleTo aims at absolute scales, so a pulse cut
    // short does not add to the next one, which heads for 1.1 from wherever the icon stopped.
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
    // A hyper cube records the flag but keeps its picture and animation, and shows no particles.
    if (isHyperCube()) return;
    showStillPicture();
    playAnimation(getAnimationName(ANIMATION_IDLE).view(), false);
    if (!withEffect) return;
    engine::ParticleSystem* particles =
        engine::ParticleSystem::create(sick ? SICK_PARTICLES : CURE_PARTICLES);
    // The sickness has already changed by now; a failed load costs only the burst.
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
    // Only the sickness burst gets the extra enlargement. With an image ratio of 1 and a content
    // scale of 2, it would be drawn at 5 and the cure at 1.
    particles->setScale(scale * contentScale / 2);
    addChild(particles, 0, SICK_EFFECT_TAG);
}

void DiamondSprite::playSound(int effect) const {
    GameUtils::playSoundEffect(effect);
}

// ---- Predicates ----

bool DiamondSprite::isCanInteract() const {
    // The only predicate here that also depends on the net; the others follow from the kind alone,
    // so changing the kind changes their answers at once.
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
    // Compares kinds, not getBlockColor, and ignores sickness: a sick piece matches a healthy one
    // of its kind. Null matches nothing.
    return other && other->_kind == _kind;
}

bool DiamondSprite::isCrossAdjacent(const DiamondSprite* other) const {
    if (!other) return false;
    const int rows = std::abs(other->_rowId - _rowId);
    const int columns = std::abs(other->_columnId - _columnId);
    // Exactly one step along one axis: (3,4) and (3,5) are adjacent, (3,4) and (4,5) are not, nor
    // is a cell adjacent to itself.
    return (rows == 0 && columns == 1) || (rows == 1 && columns == 0);
}

// ---- Board ----

DiamondBoard* DiamondSprite::boardIfParent(engine::Node* node) const {
    // The pointer is compared with the current parent before the cast, so a node the piece has
    // since left is never dereferenced and yields null.
    return node && node == getParent() ? dynamic_cast<DiamondBoard*>(node) : nullptr;
}

DiamondBoard* DiamondSprite::board() const {
    return boardIfParent(getParent());
}

}  // namespace Buzzaria
