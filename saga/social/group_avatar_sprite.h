#pragma once
// The stack of avatars standing on one level node or gate of the map: the player first, then
// the friends who reached that place. At most four show, each 0.3 x H above the previous (H the
// avatar frame's height); a tap fans them out for FAN_OUT_SECONDS.
#include "engine/base/ref_vector.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/node.h"

class FacebookUserInfo;

namespace engine {
class Touch;
}

namespace Buzzaria {

class MapItemSprite;

class GroupAvatarSprite : public engine::Node {
public:
    static constexpr int VISIBLE_AVATARS = 4;
    static constexpr float FAN_OUT_SECONDS = 3.5f;
    static constexpr int PICTURE_TAG = 1;

    ~GroupAvatarSprite() override;
    // Autoreleased; for a level node or a gate only (null otherwise).
    static GroupAvatarSprite* create(MapItemSprite* item);

    // A node's level, or a gate's max level + 1.
    int getLevel() const { return _level; }
    int getChapter() const { return _chapter; }
    bool isCompatibleWithUser(FacebookUserInfo* user) const;
    bool isContainUserInfo(FacebookUserInfo* user) const;
    // The player goes to the front, friends to the end; null shows the offline avatar only.
    void addUserInfo(FacebookUserInfo* user);
    void removeUserInfo(FacebookUserInfo* user);
    void updateLayOut();
    void updateAvatarImageForUser(FacebookUserInfo* user);
    void showAllAvatar();
    void finishShowAvatar(float dt);
    bool isShowingAvatar() const { return _showingAll; }
    bool isTouchOnAvatar(engine::Touch* touch);

    const engine::RefVector<FacebookUserInfo>& getUsers() const { return _users; }
    const engine::RefVector<engine::Sprite>& getAvatars() const { return _avatars; }
    // The spacing unit: the avatar frame's height.
    float getMeasureHeight() const;

private:
    bool initWithItem(MapItemSprite* item);
    engine::Sprite* makeAvatar(FacebookUserInfo* user);

    int _level = 0;
    int _chapter = 0;
    engine::RefVector<FacebookUserInfo> _users;
    engine::RefVector<engine::Sprite> _avatars;
    engine::Sprite* _measure = nullptr;
    bool _showingAll = false;
};

}  // namespace Buzzaria
