// Taps on level nodes and avatar groups, and the game events the map's avatars follow.
#include <algorithm>

#include "engine/events/touch.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/facebook_user_info.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/ui/game_utils.h"
#include "saga/map/map_item_sprite.h"
#include "saga/map/map_path_delegate.h"
#include "saga/map/map_path_layer.h"
#include "saga/progress/game_data.h"
#include "saga/social/group_avatar_sprite.h"

namespace Buzzaria {

namespace {
// A bounding box is measured in the parent's space, so the touch is converted there and not into
// the node's own space. A node that has no parent has no such space and counts as not touched.
bool touchInside(engine::Node* node, engine::Touch* touch) {
    if (!node->getParent()) return false;
    return node->getBoundingBox().containsPoint(node->getParent()->convertTouchToNodeSpace(touch));
}
}  // namespace

// Level nodes are children of the planets, so the touch is converted once per planet and compared
// with the children's boxes in that space. Other children, such as decorations, are passed over.
// Where boxes overlap, the first match in planet and child order wins.
MapItemSprite* MapPathLayer::hitLevelNode(engine::Touch* touch) const {
    for (MapItemSprite* planet : _planets) {
        const engine::Vec2 point = planet->convertTouchToNodeSpace(touch);
        for (engine::Node* child : planet->getChildren()) {
            auto* item = dynamic_cast<MapItemSprite*>(child);
            if (item && item->isLevelNode() && item->getBoundingBox().containsPoint(point))
                return item;
        }
    }
    return nullptr;
}

GroupAvatarSprite* MapPathLayer::hitGroupAvatar(engine::Touch* touch) const {
    for (GroupAvatarSprite* group : _groupAvatars)
        if (group->isTouchOnAvatar(touch)) return group;
    return nullptr;
}

// Plays back the shrink begun in onTouchBegan and forgets both pressed targets. It may be called
// with nothing pressed, which is how onTouchBegan clears leftovers of an earlier touch.
void MapPathLayer::releasePressed() {
    if (_pressedItem) _pressedItem->playScaleUpAnimation();
    _pressedItem = nullptr;
    _pressedAvatar = nullptr;
}

bool MapPathLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    releasePressed();
    // Nodes are tested before avatars, so a node lying under an avatar group still gets the tap.
    if (MapItemSprite* item = hitLevelNode(touch)) {
        item->playScaleDownAnimation();
        _pressedItem = item;
        return true;
    }
    if (GroupAvatarSprite* group = hitGroupAvatar(touch)) {
        // A group that already shows its avatars still claims the touch but is not remembered, so
        // lifting the finger does not call showAllAvatar a second time.
        if (!group->isShowingAvatar()) _pressedAvatar = group;
        return true;
    }
    return false;
}

void MapPathLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Sliding off a target drops it for the rest of the touch; sliding back does not press it
    // again, because the pressed fields are set in onTouchBegan alone.
    if (_pressedItem && !touchInside(_pressedItem, touch)) releasePressed();
    if (_pressedAvatar && !_pressedAvatar->isTouchOnAvatar(touch)) _pressedAvatar = nullptr;
}

void MapPathLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Both targets are copied first because releasePressed clears the fields.
    MapItemSprite* item = _pressedItem;
    GroupAvatarSprite* group = _pressedAvatar;
    releasePressed();
    if (item && touchInside(item, touch)) buttonItemClicked(item);
    if (group && group->isTouchOnAvatar(touch)) group->showAllAvatar();
}

void MapPathLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    releasePressed();
}

void MapPathLayer::buttonItemClicked(MapItemSprite* node) {
    if (!node || !node->isLevelNode()) return;
    const int level = node->getLevel();
    const int current = getCurrentLevel();
    if (level > current) return;
    // While the player waits at a gate, the current level is closed too. With current level 11,
    // level 11 is refused and 10 opens; with current level 1, the max keeps level 1 playable.
    if (isHoldingAtGate() && level > std::max(1, current - 1)) return;
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    if (_mapScene) _mapScene->showSelectedLevel(level);
}

void MapPathLayer::readInboxes() {
    if (!FacebookManager::getInstance()->isAuthenticated()) return;
    GameData::getInstance()->getLocalInboxContent();
    ParseManager::getInstance()->getOnlineInbox();
}

void MapPathLayer::onEnterTransitionDidFinish() {
    BZGameBaseLayer::onEnterTransitionDidFinish();
    buildAvatarMap();
    readInboxes();
}

void MapPathLayer::onFacebookAuthenticated() {
    BZGameBaseLayer::onFacebookAuthenticated();
    buildAvatarMap();
    readInboxes();
}

void MapPathLayer::onFacebookLogOut() {
    BZGameBaseLayer::onFacebookLogOut();
    buildAvatarMap();
}

void MapPathLayer::onParseSynchronizedGameInfo() {
    BZGameBaseLayer::onParseSynchronizedGameInfo();
    buildAvatarMap();
}

void MapPathLayer::onReceivedMyFacebookInfo(const char* text) {
    BZGameBaseLayer::onReceivedMyFacebookInfo(text);
    FacebookUserInfo* me = meInfo();
    if (!me) return;
    // The player is placed on the map before the picture is requested, so an empty avatar link
    // costs the picture and not the place.
    addAnUserToGroupAvatar(me);
    if (!me->getAvatarLink().empty()) NativeHelper::loadImageFromUrl(me->getAvatarLink().c_str());
}

void MapPathLayer::onReceivedMyFacebookAvatar(FacebookUserInfo* me) {
    BZGameBaseLayer::onReceivedMyFacebookAvatar(me);
    updateAllAvatarImages(me);
}

void MapPathLayer::onReceveidFriendAvatar(FacebookUserInfo* info) {
    BZGameBaseLayer::onReceveidFriendAvatar(info);
    updateAllAvatarImages(info);
}

void MapPathLayer::onReceveidFriendLevel(FacebookUserInfo* info) {
    BZGameBaseLayer::onReceveidFriendLevel(info);
    addAnUserToGroupAvatar(info);
}

}  // namespace Buzzaria
