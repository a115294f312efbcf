/*
 * Builds one map item from its layout row and plays its effects. Creation picks a picture by type,
 * or by level and stars for a level node, then places it, and starts the drift if it is a cloud.
 * An animated kind gets its skeleton later through createAnimationForItem, which must run once the
 * item has its final position and parent. Level nodes then move between blank, starred and
 * selected states through the unlock and level-up calls, which read the current level and stars
 * afresh and share the foot and selecting skeletons and the number label.
 */
#include "saga/map/map_item_sprite.h"

#include <cmath>
#include <string>

#include "app/screen_constant.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"
#include "saga/board/common_constant.h"
#include "saga/map/map_current_level.h"
#include "saga/map/map_item_animation.h"
#include "saga/map/skeleton_once.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float NUMBER_TEXT_SIZE = 24;
constexpr float NUMBER_Y = 0.4f;
// Child orders inside a level node: the number label is added at 1, so the foot skeleton lies over
// it and the selecting skeleton under it.
constexpr int FOOT_Z = 3;
constexpr int SELECTING_Z = -2;
constexpr float CLOUD_WAIT = 1;
constexpr float FISH_WAIT = 2;
constexpr std::uint8_t FISH_OPACITY = 150;

float randomWait(float most) {
    return engine::RandomSource::cosmetic().nextFloat(0, most);
}

// Back and forth between `from` and `to` forever, over `seconds` each way with a random wait
// at each end; `turn` (when given) is told the direction of every leg (true: rightwards).
void driftCycle(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float seconds,
                float wait, std::function<void(bool)> turn) {
    // Wraps the direction in an action so that `turn` is called when a leg starts, not when the
    // sequence is built.
    auto leg = [turn](bool right) {
        return engine::CallFunc::create([turn, right] {
            if (turn) turn(right);
        });
    };
    node->runAction(engine::Sequence::create(
        {leg(to.x > from.x), engine::MoveTo::create(seconds, to),
         engine::DelayTime::create(randomWait(wait)), leg(from.x > to.x),
         engine::MoveTo::create(seconds, from), engine::DelayTime::create(randomWait(wait)),
         engine::CallFunc::create([node, from, to, seconds, wait, turn] {
             // Builds a new sequence instead of repeating the old one, so both waits are drawn at
             // random again on each round.
             driftCycle(node, from, to, seconds, wait, turn);
         })}));
}

// The first half-leg to one end, a wait, then the cycle between both ends.
void startDrift(engine::Node* node, float amplitude, float seconds, bool leftFirst, float wait,
                std::function<void(bool)> turn) {
    // The current position becomes the centre of the drift and the targets are absolute, so the
    // node must be placed, in its final parent's coordinates, before this runs.
    const engine::Vec2 at = node->getPosition();
    const engine::Vec2 left(at.x - amplitude, at.y);
    const engine::Vec2 right(at.x + amplitude, at.y);
    const engine::Vec2 first = leftFirst ? left : right;
    const engine::Vec2 other = leftFirst ? right : left;
    if (turn) turn(!leftFirst);
    // The first leg covers half the distance in half the time, which keeps the speed even: with
    // amplitude 40 and 4 seconds it moves 40 in 2 s, then each full leg moves 80 in 4 s.
    node->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds / 2, first), engine::DelayTime::create(randomWait(wait)),
         engine::CallFunc::create([node, first, other, seconds, wait, turn] {
             driftCycle(node, first, other, seconds, wait, turn);
         })}));
}
}  // namespace

MapItemSprite* MapItemSprite::create(engine::Vec2 position, MAP_ITEM_TYPE type, bool flipX,
                                     float rotation, float scale, float realScale, int zOrder,
                                     int level, float moveAmplitude, float moveTime,
                                     bool moveLeftFirst, int minLevel, int maxLevel,
                                     int targetStar) {
    auto* item = new MapItemSprite();
    if (!item->initItem(position, type, flipX, rotation, scale, realScale, zOrder, level,
                        moveAmplitude, moveTime, moveLeftFirst, minLevel, maxLevel, targetStar)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MapItemSprite* MapItemSprite::create(const MapItemInfo& i) {
    return create(i.position(), static_cast<MAP_ITEM_TYPE>(i.kind), i.flipped, i.rotation,
                  i.scaleRatio, i.realScaleRatio, i.zOrder, i.level, i.moveAmplitude, i.moveTime,
                  i.moveLeftFirst, i.minLevel, i.maxLevel, i.targetStar);
}

engine::Vec2 MapItemSprite::placedPosition(engine::Vec2 layout, engine::Size picture,
                                           float rotation) {
    // Works in layout units: the picture size is divided by the screen ratio here and the result
    // multiplied by it at the end.
    const float r = ScreenConstant::IMAGE_SCALE_RATIO;
    const float w = picture.width / r;
    const float h = picture.height / r;
    // Half the diagonal, the distance from the layout corner to the picture's centre. For an 80 by
    // 60 picture it is 50.
    const float d = std::sqrt((w * w + h * h) / 4);
    // Turns the corner-to-centre direction clockwise by the rotation; the added 180 degrees is
    // undone by the minus signs below. With the 80 by 60 picture at (100, 200), rotation 0 gives
    // the centre (140, 230) and rotation 90 gives (130, 160), both before the ratio.
    const float alpha = std::atan2(h, w) + (180 - rotation) * PI / 180;
    return {(layout.x - d * std::cos(alpha)) * r, (layout.y - d * std::sin(alpha)) * r};
}

std::string MapItemSprite::nodeFrameName(int level, int currentLevel, int stars) {
    // With current level 10, levels 1 to 8 show their stars, 9 shows the blank node and 10 onwards
    // the "unlocked" one. Level 9 stays blank until unlockForThisNode or showStarFrame puts its
    // stars on.
    if (level < currentLevel - 1) return "map_node_" + std::to_string(stars) + ".png";
    if (level == currentLevel - 1) return "map_node_0.png";
    return "map_node_unlocked.png";
}

bool MapItemSprite::initItem(engine::Vec2 position, MAP_ITEM_TYPE type, bool flipX,
                             float rotation, float scale, float realScale, int zOrder, int level,
                             float moveAmplitude, float moveTime, bool moveLeftFirst,
                             int minLevel, int maxLevel, int targetStar) {
    _type = type;
    _tmxPosition = position;
    _scaleRatio = scale;
    _realScaleRatio = realScale;
    _level = level;
    // Scaled to screen units here, while _tmxPosition keeps the layout's own units.
    _moveAmplitude = moveAmplitude * ScreenConstant::IMAGE_SCALE_RATIO;
    _moveTime = moveTime;
    _moveLeftFirst = moveLeftFirst;
    _minLevel = minLevel;
    _maxLevel = maxLevel;
    _targetStar = targetStar;

    const int current = mapCurrentLevel();
    std::string picture;
    if (isLevelNode()) {
        picture = nodeFrameName(level, current, GameData::getInstance()->getLevelStar(level));
        _currentLevelNode = level == current;
    } else {
        picture = std::string(mapItemPictureName(type)) + ".png";
    }
    // A type with an empty picture name leaves just the extension, and the item is refused.
    if (picture == ".png") return false;
    // A frame already in the cache is preferred; otherwise the name is loaded as a picture of its
    // own.
    const bool framed =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture) != nullptr;
    if (!(framed ? initFrame(picture.c_str(), ANIMATION_SPRITE_TYPE_BUTTON)
                 : init(picture.c_str(), ANIMATION_SPRITE_TYPE_BUTTON)))
        return false;

    // Needs the content size, so it has to follow the picture's initialisation.
    setPosition(placedPosition(position, getContentSize(), rotation));
    setBaseScale(scale);
    setScale(scale);
    setRotation(rotation);
    setFlippedX(flipX);
    setLocalZOrder(zOrder);

    if (isLevelNode()) {
        _numberLabel = engine::Label::createWithTTF(
            std::to_string(level), CommonConstant::FILE_FONT_NAME,
            ScreenConstant::FONT_SCALE_RATIO * NUMBER_TEXT_SIZE);
        const engine::Size size = getContentSize();
        _numberLabel->setPosition(size.width / 2, NUMBER_Y * size.height);
        // Hidden for the level just passed as well as for those ahead; unlockForThisNode reveals
        // it later.
        _numberLabel->setVisible(level < current - 1);
        addChild(_numberLabel, 1);
    }
    // Comes after setPosition because the drift takes the position at this moment as its centre.
    if (isCloud()) startMoving();
    return true;
}

bool MapItemSprite::isAnimateItem() const {
    return isAnimatedMapItemType(_type);
}

void MapItemSprite::startMoving() {
    if (_moveAmplitude <= 0 || _moveTime <= 0) return;
    startDrift(this, _moveAmplitude, _moveTime, _moveLeftFirst, CLOUD_WAIT, nullptr);
}

void MapItemSprite::createAnimationForItem(engine::Node* parent) {
    // An existing skeleton ends the call, so a second call does not add another.
    if (!isAnimateItem() || !parent || _decoration) return;
    const MapItemAnimation row = mapItemAnimation(_type);
    _decoration = loadMapSkeleton(std::string(row.skeleton),
                                  _scaleRatio * SKELETON_SCALE * ScreenConstant::IMAGE_SCALE_RATIO);
    if (!_decoration) return;  // the picture stays
    setVisible(false);
    const std::string animation(row.animation);
    engine::SkeletonAnimation* skeleton = _decoration;
    skeleton->runAction(engine::Sequence::create(
        {engine::DelayTime::create(randomWait(1)), engine::CallFunc::create([skeleton, animation] {
             skeleton->setAnimation(0, animation, true);
         })}));
    if (isFlippedX()) skeleton->setSkeletonFlippedX(true);
    // Moves from the picture's centre to the middle of its bottom edge, following the rotation.
    // For a scaled height of 100, rotation 0 gives 50 below the centre and rotation 90 gives 50 to
    // its left.
    const float theta = getRotation() * PI / 180;
    const float h = getContentSize().height * getScaleY();
    const engine::Vec2 at = getPosition();
    skeleton->setPosition(at.x - std::sin(theta) * h / 2, at.y - std::cos(theta) * h / 2);
    skeleton->setRotation(getRotation());
    // Added beside the picture, not under it, so that hiding the picture does not hide the
    // skeleton too.
    parent->addChild(skeleton, getLocalZOrder());
    if (isMoveFish()) {
        skeleton->setOpacity(FISH_OPACITY);
        // Runs after the skeleton is placed, since the drift is centred on its position; the
        // callback mirrors the fish at the start of each leg.
        if (_moveAmplitude > 0 && _moveTime > 0)
            startDrift(skeleton, _moveAmplitude, _moveTime, _moveLeftFirst, FISH_WAIT,
                       [skeleton](bool right) { skeleton->setScaleX(right ? 1.0f : -1.0f); });
    }
}

void MapItemSprite::showStarFrame() {
    if (!isLevelNode()) return;
    setSpriteFrame("map_node_" + std::to_string(GameData::getInstance()->getLevelStar(_level)) +
                   ".png");
}

engine::SkeletonAnimation* MapItemSprite::makeFootSkeleton() const {
    return loadMapSkeleton("node_foot", ScreenConstant::IMAGE_SCALE_RATIO * SKELETON_SCALE);
}

void MapItemSprite::unlockForThisNode(bool animated) {
    if (!isLevelNode()) return;
    const int current = mapCurrentLevel();
    // A node above the current level keeps its flag. With current level 10, node 9 is cleared,
    // node 10 is set and node 11 is left alone.
    if (_level < current) _currentLevelNode = false;
    if (_level == current) _currentLevelNode = true;
    const engine::Size size = getContentSize();
    if (!animated) {
        showStarFrame();
        _numberLabel->setPosition(size.width / 2, NUMBER_Y * size.height);
        _numberLabel->setOpacity(255);
        _numberLabel->setVisible(true);
        return;
    }
    GameUtils::playSoundEffect(std::string("star_level.mp3"));
    // The previous foot goes first, since the pointer to it is about to be replaced and replays
    // would otherwise pile up on the node.
    if (_foot) _foot->removeFromParent();
    _foot = makeFootSkeleton();
    if (_foot) {
        _foot->setPosition(size.width / 2, 0.2f * size.height);
        addChild(_foot, FOOT_Z);
    } else {
        showStarFrame();  // nothing draws the stars otherwise
    }
    // The animation is named by the star count, such as "3_star".
    const std::string animation =
        std::to_string(GameData::getInstance()->getLevelStar(_level)) + "_star";
    // The selection moves off this node when the stars have played, leaving it free for the node
    // reached next.
    playSkeletonOnce(this, _foot, animation, [this] { setIsShowSelectingAnimation(false); });
    _numberLabel->setVisible(true);
    // Starts from transparent, as the label may have been left opaque, and fades to full over half
    // a second.
    _numberLabel->setOpacity(0);
    _numberLabel->runAction(engine::FadeIn::create(0.5f));
}

void MapItemSprite::levelUpToThisNode() {
    if (!isLevelNode()) return;
    const engine::Size size = getContentSize();
    if (_foot) _foot->removeFromParent();
    _foot = makeFootSkeleton();
    if (_foot) {
        _foot->setPosition(size.width / 2, 0);
        addChild(_foot, FOOT_Z);
    }
    GameUtils::playSoundEffect(std::string("unlock_level.mp3"));
    // The node's stars, number and current flag change when the "unlock" animation is done, and
    // the selection is shown last.
    playSkeletonOnce(this, _foot, "unlock", [this] {
        unlockForThisNode(false);
        setIsShowSelectingAnimation(true);
    });
}

void MapItemSprite::setIsShowSelectingAnimation(bool show) {
    // The skeleton is made at the first show and from then on just switched on and off. Hiding
    // before any show does nothing, and a failed load is tried again at the next show.
    if (!_selecting && show) {
        _selecting = makeFootSkeleton();
        if (!_selecting) return;
        _selecting->setPosition(getContentSize().width / 2, 0);
        _selecting->setAnimation(0, "selected", true);
        addChild(_selecting, SELECTING_Z);
    }
    if (_selecting) _selecting->setVisible(show);
}

void MapItemSprite::setNodeBlank() {
    // The same frame nodeFrameName gives the level just passed, whose stars are still to be
    // revealed.
    setSpriteFrame("map_node_0.png");
}

}  // namespace Buzzaria
