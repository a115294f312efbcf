#pragma once
// The content of the level map's scroll view: the background column, the planets with their
// level nodes, gates and decorations, where the player and the friends stand, and the short
// sequence after a pass (stars on the passed node, the walk, the gate opening, the arrival).
// Touches come from the map's ScrollViewEx.
#include <vector>

#include "engine/base/ref_vector.h"
#include "saga/progress/bz_game_base_layer.h"

class FacebookUserInfo;

namespace engine {
class Label;
class SkeletonAnimation;
class Touch;
class Event;
}  // namespace engine

namespace Buzzaria {

class GroupAvatarSprite;
class MapItemSprite;
class MapPathDelegate;

class MapPathLayer : public BZGameBaseLayer {
public:
    // Seconds of the level-up sequence, from the first avatar build.
    static constexpr float STAR_EFFECT_DELAY = 3;
    static constexpr float WALK_DELAY = 4;
    static constexpr float WALK_SECONDS = 1;

    ~MapPathLayer() override;
    // Autoreleased. `levelUp`: the map opens after a pass that unlocked a level. The two
    // integers select nothing (callers pass -1 and 0).
    static MapPathLayer* create(MapPathDelegate* mapScene, bool levelUp, int = -1, int = 0);

    engine::Size getMapPathSize() const { return _mapPathSize; }
    // The current level clamped to 1..totalMap() + 1 for every lookup.
    int getCurrentLevel() const;
    // Beyond the last node, the barrier of the last level; null for a missing level.
    MapItemSprite* getLevelNode(int level) const;
    MapItemSprite* getBarrierForLevel(int level) const;
    MapItemSprite* getCurrentLevelNode() const;
    // Where a user of (level, chapter) stands: the level's node, or the gate they wait at.
    MapItemSprite* getMapItemSprite(int level, int chapter) const;
    bool isHoldingAtGate() const;
    void focusOnLevel(int level);
    void buildAvatarMap();
    void addAnUserToGroupAvatar(FacebookUserInfo* user);
    void updateGuiForBarriers();
    void updateCurrentLevelPosition();

    const std::vector<MapItemSprite*>& getLevelNodes() const { return _levelNodes; }
    const std::vector<MapItemSprite*>& getBarriers() const { return _barriers; }
    const std::vector<MapItemSprite*>& getPlanets() const { return _planets; }
    // The gate labels, parallel to the barriers.
    const std::vector<engine::Label*>& getBarrierLabels() const { return _barrierLabels; }
    const engine::RefVector<GroupAvatarSprite>& getGroupAvatars() const { return _groupAvatars; }
    GroupAvatarSprite* getGroupAvatarForLevel(int level, int chapter) const;
    GroupAvatarSprite* getMovingAvatar() const { return _movingAvatar; }
    engine::SkeletonAnimation* getGateSkeleton() const { return _gateSkeleton; }
    int getEffectLevel() const { return _effectLevel; }
    // A node's position in the layer's space (items may stand on planets).
    engine::Vec2 positionOnLayer(const engine::Node* node) const;
    // The height an item stands out on the map (its bounding box).
    static float itemHeight(const engine::Node* item);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnterTransitionDidFinish() override;
    void onFacebookAuthenticated() override;
    void onFacebookLogOut() override;
    void onParseSynchronizedGameInfo() override;
    void onReceivedMyFacebookInfo(const char* text) override;
    void onReceivedMyFacebookAvatar(FacebookUserInfo* me) override;
    void onReceveidFriendAvatar(FacebookUserInfo* info) override;
    void onReceveidFriendLevel(FacebookUserInfo* info) override;

private:
    bool initPath(MapPathDelegate* mapScene, bool levelUp);
    void addBackground();
    void createGui();
    MapItemSprite* hitLevelNode(engine::Touch* touch) const;
    GroupAvatarSprite* hitGroupAvatar(engine::Touch* touch) const;
    void buttonItemClicked(MapItemSprite* node);
    void releasePressed();
    GroupAvatarSprite* createMeAvatarAtNode(MapItemSprite* node, MapItemSprite* at);
    void moveToGate(MapItemSprite* barrier, float delay);
    void openGateAndWalkOn();
    void moveToNextChapter(MapItemSprite* node);
    void playStarEffect();
    void removeAllAvatars();
    void updateAllAvatarImages(FacebookUserInfo* user);
    void readInboxes();
    FacebookUserInfo* meInfo() const;
    GroupAvatarSprite* groupForItem(const MapItemSprite* item) const;
    GroupAvatarSprite* groupHolding(FacebookUserInfo* user) const;

    MapPathDelegate* _mapScene = nullptr;
    bool _levelUp = false;
    bool _firstBuild = true;
    engine::Size _mapPathSize;
    std::vector<MapItemSprite*> _planets;
    std::vector<MapItemSprite*> _levelNodes;
    std::vector<MapItemSprite*> _barriers;
    std::vector<engine::Label*> _barrierLabels;
    int _effectLevel = -1;
    GroupAvatarSprite* _movingAvatar = nullptr;
    engine::RefVector<GroupAvatarSprite> _groupAvatars;
    engine::SkeletonAnimation* _gateSkeleton = nullptr;
    MapItemSprite* _pressedItem = nullptr;
    GroupAvatarSprite* _pressedAvatar = nullptr;
};

}  // namespace Buzzaria
