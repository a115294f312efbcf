#pragma once
// One item of the level map: a level node, a chapter gate, a planet or a decoration, placed
// from its layout row. Level nodes show their stars and number; gates count the stars of
// their chapter; clouds and fish drift; animated decorations are replaced by a skeleton.
#include <string>

#include "frame/ui/animation_sprite.h"
#include "saga/board/map_item_info.h"
#include "saga/board/map_item_type.h"

namespace engine {
class Label;
class Node;
class SkeletonAnimation;
}  // namespace engine

namespace Buzzaria {

class MapItemSprite : public AnimationSprite {
public:
    static constexpr float SKELETON_SCALE = 0.5f;

    // Autoreleased; null when the picture is missing. The current level is read at building.
    static MapItemSprite* create(engine::Vec2 position, MAP_ITEM_TYPE type, bool flipX,
                                 float rotation, float scale, float realScale, int zOrder,
                                 int level, float moveAmplitude, float moveTime,
                                 bool moveLeftFirst, int minLevel, int maxLevel, int targetStar);
    static MapItemSprite* create(const MapItemInfo& info);

    // Where a picture of `pictureSize` (before IMAGE_SCALE_RATIO scaling) goes for a layout
    // corner and rotation.
    static engine::Vec2 placedPosition(engine::Vec2 layoutPosition, engine::Size pictureSize,
                                       float rotation);
    // The frame a level node shows at building for a current level.
    static std::string nodeFrameName(int level, int currentLevel, int stars);

    engine::Vec2 getTmxPosition() const { return _tmxPosition; }
    float getScaleRatio() const { return _scaleRatio; }
    float getRealScaleRatio() const { return _realScaleRatio; }
    MAP_ITEM_TYPE getMapItemType() const { return _type; }
    int getLevel() const { return _level; }
    int getMinLevel() const { return _minLevel; }
    int getMaxLevel() const { return _maxLevel; }
    int getTargetStar() const { return _targetStar; }
    int getCurrentStar() const { return _currentStar; }
    void setCurrentStar(int stars) { _currentStar = stars; }
    float getMoveAplitude() const { return _moveAmplitude; }
    float getMoveTime() const { return _moveTime; }
    bool isMoveLeftFirst() const { return _moveLeftFirst; }
    bool isCurrentLevelNode() const { return _currentLevelNode; }
    void setIsCurrentLevelNode(bool current) { _currentLevelNode = current; }

    bool isLevelNode() const { return _type == MAP_ITEM_NODE; }
    bool isBarrier() const { return _type == MAP_ITEM_BARRIER; }
    bool isPlanet() const { return isPlanetMapItemType(_type); }
    bool isCloud() const { return isCloudMapItemType(_type); }
    bool isMoveFish() const { return _type == MAP_ITEM_VIOLET_FISH; }
    bool isAnimateItem() const;
    bool isPassedSession() const { return _currentStar >= _targetStar; }
    bool checkLevelInSession(int level) const { return _minLevel <= level && level <= _maxLevel; }

    engine::Label* getNumberLabel() const { return _numberLabel; }
    engine::SkeletonAnimation* getDecoration() const { return _decoration; }
    engine::SkeletonAnimation* getSelectingSkeleton() const { return _selecting; }
    engine::SkeletonAnimation* getFootSkeleton() const { return _foot; }

    // Hides the picture and puts its skeleton on `parent` (animated items only).
    void createAnimationForItem(engine::Node* parent);
    // Drifts between x - amplitude and x + amplitude (clouds; fish through their skeleton).
    void startMoving();
    // Level nodes: `animated` plays the star footprint and fades the number in.
    void unlockForThisNode(bool animated);
    // The arrival on a node: "unlock", then unlocked and selected.
    void levelUpToThisNode();
    void setIsShowSelectingAnimation(bool show);
    void setNodeBlank();
    // The node's frame for its stars ("map_node_%i.png").
    void showStarFrame();

private:
    bool initItem(engine::Vec2 position, MAP_ITEM_TYPE type, bool flipX, float rotation,
                  float scale, float realScale, int zOrder, int level, float moveAmplitude,
                  float moveTime, bool moveLeftFirst, int minLevel, int maxLevel,
                  int targetStar);
    engine::SkeletonAnimation* makeFootSkeleton() const;

    MAP_ITEM_TYPE _type = MAP_ITEM_NODE;
    engine::Vec2 _tmxPosition;
    float _scaleRatio = 1;
    float _realScaleRatio = 1;
    int _level = 0;
    bool _currentLevelNode = false;
    float _moveAmplitude = 0;
    float _moveTime = 0;
    bool _moveLeftFirst = false;
    int _minLevel = 0, _maxLevel = 0, _targetStar = 0, _currentStar = 0;
    engine::Label* _numberLabel = nullptr;
    engine::SkeletonAnimation* _decoration = nullptr;
    engine::SkeletonAnimation* _selecting = nullptr;
    engine::SkeletonAnimation* _foot = nullptr;
};

}  // namespace Buzzaria
