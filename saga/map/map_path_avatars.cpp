// Where the player and the friends stand, and the walk after a pass.
#include <algorithm>

#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/facebook_user_info.h"
#include "saga/board/level_data.h"
#include "saga/map/map_item_sprite.h"
#include "saga/map/map_path_layer.h"
#include "saga/map/skeleton_once.h"
#include "saga/progress/bz_common_function.h"
#include "saga/social/group_avatar_sprite.h"

namespace Buzzaria {

namespace {
// Each delayed step has its own key so that removeAllAvatars can cancel it by name before it fires
// on a rebuilt map.
constexpr const char* STAR_EFFECT_KEY = "MapPathLayer::starEffect";
constexpr const char* WALK_KEY = "MapPathLayer::walk";
// The walking avatar is drawn above the standing groups.
constexpr int MOVING_AVATAR_Z = 3;
constexpr int GROUP_Z = 2;
// Heights above an item's position, as fractions of the item's height: 0.4 on an item 100 high is
// 40 up.
constexpr float ON_ITEM = 0.4f;
constexpr float ON_CURRENT_NODE = 0.1f;
constexpr float ARRIVED_ON_NODE = 0.2f;
constexpr float GATE_WAIT_SECONDS = 1;

// The (level, chapter) a group for `item` stands for.
std::pair<int, int> groupPlace(const MapItemSprite* item) {
    // A gate stands for the level after it but the chapter before it. A gate for levels 1 to 20
    // gives level 21 with the chapter of level 1, so its group stays distinct from the one on node
    // 21, which has that level's own chapter.
    if (item->isBarrier())
        return {item->getMaxLevel() + 1, BZCommonFunction::getChapterForLevel(item->getMinLevel())};
    return {item->getLevel(), BZCommonFunction::getChapterForLevel(item->getLevel())};
}
}  // namespace

float MapPathLayer::itemHeight(const engine::Node* item) {
    return item->getBoundingBox().size.height;
}

FacebookUserInfo* MapPathLayer::meInfo() const {
    return FacebookManager::getInstance()->getMeInfo();
}

void MapPathLayer::removeAllAvatars() {
    // Timers are cancelled before the avatars go, so that a pending star effect or walk cannot
    // start afterwards.
    unschedule(STAR_EFFECT_KEY);
    unschedule(WALK_KEY);
    for (GroupAvatarSprite* group : _groupAvatars) group->removeFromParent();
    _groupAvatars.clear();
    if (_movingAvatar) _movingAvatar->removeFromParent();
    _movingAvatar = nullptr;
}

void MapPathLayer::buildAvatarMap() {
    // Starting from nothing makes the call repeatable. The walk or the wait at a gate is set up on
    // the first build; on later ones the player is placed in a group like the friends.
    removeAllAvatars();
    const int current = getCurrentLevel();
    const bool first = _firstBuild;
    _firstBuild = false;
    bool playerPlaced = false;
    if (first) {
        // The last level passed, or 1 for a new player. With current level 21 and a gate for
        // levels 1 to 20, last is 20 and this is a chapter end. After the final level, `next` is
        // the last gate, because getLevelNode returns it for levels past the total.
        const int last = std::max(1, current - 1);
        MapItemSprite* node = getLevelNode(last);
        MapItemSprite* next = getLevelNode(last + 1);
        MapItemSprite* gate = getBarrierForLevel(last);
        const bool chapterEnd = gate && gate->getMaxLevel() == last;
        if (chapterEnd && _levelUp && node) {
            _movingAvatar = createMeAvatarAtNode(node, node);
            // The stars play on the passed node on their own timer, while the walk waits for
            // WALK_DELAY.
            scheduleOnce([this](float) { playStarEffect(); }, STAR_EFFECT_DELAY, STAR_EFFECT_KEY);
            moveToGate(gate, WALK_DELAY);
            playerPlaced = true;
        } else if (chapterEnd && !gate->isPassedSession() && node) {
            // Not a level-up, but too few stars to go on: the avatar belongs to the last passed
            // node and is shown at the gate.
            _movingAvatar = createMeAvatarAtNode(node, gate);
            playerPlaced = true;
        } else if (!chapterEnd && _levelUp && node) {
            // Inside a chapter there is no gate to cross, so the avatar goes straight to the next
            // node.
            _movingAvatar = createMeAvatarAtNode(node, node);
            scheduleOnce([this](float) { playStarEffect(); }, STAR_EFFECT_DELAY, STAR_EFFECT_KEY);
            scheduleOnce([this, next](float) { moveToNextChapter(next); }, WALK_DELAY, WALK_KEY);
            playerPlaced = true;
        }
    }
    // A null user stands for a player who is not logged in; addAnUserToGroupAvatar handles that
    // case.
    if (!playerPlaced)
        addAnUserToGroupAvatar(FacebookManager::getInstance()->isAuthenticated() ? meInfo() : nullptr);
    for (FacebookUserInfo* friendInfo : FacebookManager::getInstance()->getListFacebookFriends())
        addAnUserToGroupAvatar(friendInfo);
}

void MapPathLayer::playStarEffect() {
    // _effectLevel is the level passed just before this map was made, set in initPath on a
    // level-up.
    if (MapItemSprite* node = getLevelNode(_effectLevel)) node->unlockForThisNode(true);
}

GroupAvatarSprite* MapPathLayer::createMeAvatarAtNode(MapItemSprite* node, MapItemSprite* at) {
    // `node` decides which level the avatar stands for and how high it rises; `at` decides where
    // it is put. The two differ when the player is held at a gate.
    GroupAvatarSprite* avatar = GroupAvatarSprite::create(node);
    if (!avatar) return nullptr;
    avatar->addUserInfo(meInfo());
    const float rise = node->getLevel() == getCurrentLevel() ? ON_CURRENT_NODE : ON_ITEM;
    avatar->setPosition(positionOnLayer(at) + engine::Vec2(0, itemHeight(at) * rise));
    addChild(avatar, MOVING_AVATAR_Z);
    return avatar;
}

void MapPathLayer::moveToGate(MapItemSprite* gate, float delay) {
    if (!_movingAvatar || !gate) return;
    // The avatar is a child of the layer while the gate may be a child of a planet, so the target
    // is converted to layer coordinates.
    const engine::Vec2 target = positionOnLayer(gate) + engine::Vec2(0, ON_ITEM * itemHeight(gate));
    _movingAvatar->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::MoveTo::create(WALK_SECONDS, target),
         engine::CallFunc::create([this] {
             // The stars are checked on arrival; with too few, the walk ends here and the avatar
             // stays at the gate.
             if (!isHoldingAtGate()) openGateAndWalkOn();
         })}));
}

void MapPathLayer::openGateAndWalkOn() {
    // The destination is looked up when the gate has opened, not when the walk began.
    auto walkOn = [this] { moveToNextChapter(getLevelNode(getCurrentLevel())); };
    // updateGuiForBarriers makes this skeleton for a passed gate on a level-up. Without it a fixed
    // wait takes the place of the opening.
    if (_gateSkeleton) {
        playSkeletonOnce(this, _gateSkeleton, "animation", walkOn);
        return;
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(GATE_WAIT_SECONDS), engine::CallFunc::create(walkOn)}));
}

void MapPathLayer::moveToNextChapter(MapItemSprite* node) {
    // Also serves the walk inside a chapter, where `next` may be null.
    if (!_movingAvatar || !node) return;
    const engine::Vec2 target =
        positionOnLayer(node) + engine::Vec2(0, ARRIVED_ON_NODE * itemHeight(node));
    _movingAvatar->runAction(engine::Sequence::create(
        {engine::MoveTo::create(WALK_SECONDS, target), engine::CallFunc::create([this, node] {
             // After the final level the target is the last gate, which has no level to unlock.
             if (node->isLevelNode()) node->levelUpToThisNode();
             // Without a login the walker simply stays as the player's avatar; with one, the
             // player joins the group at the node, perhaps beside friends.
             if (!FacebookManager::getInstance()->isAuthenticated()) return;
             // Removed on the next frame: this runs inside the avatar's own action.
             GroupAvatarSprite* walker = _movingAvatar;
             // Cleared before the removal is queued, so that no later call reaches the walker
             // through this pointer.
             _movingAvatar = nullptr;
             walker->runAction(engine::RemoveSelf::create());
             addAnUserToGroupAvatar(meInfo());
         })}));
}

MapItemSprite* MapPathLayer::getMapItemSprite(int level, int chapter) const {
    const int total = LevelData::totalMap();
    if (level > total) return getBarrierForLevel(total);
    if (level < 1) return nullptr;
    const int levelChapter = BZCommonFunction::getChapterForLevel(level);
    // Someone who has reached a level while still in the chapter before it waits at the gate. If
    // chapter 1 is levels 1 to 20, level 21 with chapter 1 gives the gate for level 20, and level
    // 21 with chapter 2 gives node 21.
    if (levelChapter == chapter + 1)
        if (MapItemSprite* gate = getBarrierForLevel(level - 1)) return gate;
    // Any other chapter stands at the level's own node.
    return getLevelNode(level);
}

GroupAvatarSprite* MapPathLayer::getGroupAvatarForLevel(int level, int chapter) const {
    // Both values must match, since a gate group and a node group can share a level.
    for (GroupAvatarSprite* group : _groupAvatars)
        if (group->getLevel() == level && group->getChapter() == chapter) return group;
    return nullptr;
}

GroupAvatarSprite* MapPathLayer::groupForItem(const MapItemSprite* item) const {
    const auto [level, chapter] = groupPlace(item);
    return getGroupAvatarForLevel(level, chapter);
}

GroupAvatarSprite* MapPathLayer::groupHolding(FacebookUserInfo* user) const {
    for (GroupAvatarSprite* group : _groupAvatars)
        if (group->isContainUserInfo(user)) return group;
    return nullptr;
}

void MapPathLayer::addAnUserToGroupAvatar(FacebookUserInfo* user) {
    if (!user) {
        // Logged in but without user info there is nobody to place, so nothing is added.
        if (FacebookManager::getInstance()->isAuthenticated()) return;
        MapItemSprite* node = getLevelNode(getCurrentLevel());
        if (!node) return;
        if (GroupAvatarSprite* avatar = createMeAvatarAtNode(node, node)) {
            // Listed with the groups so that removeAllAvatars clears it too.
            _groupAvatars.pushBack(avatar);
        }
        return;
    }
    if (user->getCurrentLevel() < 1) return;
    MapItemSprite* item = getMapItemSprite(user->getCurrentLevel(), user->getCurrentChapter());
    if (!item) {
        engine::log("MapPathLayer: no place on the map for level %d, chapter %d",
                    user->getCurrentLevel(), user->getCurrentChapter());
        return;
    }
    // The destination is settled before the user leaves the old group. A user already there is
    // left untouched, and one who has moved is taken out first, so that they do not show in two
    // places.
    GroupAvatarSprite* target = groupForItem(item);
    if (GroupAvatarSprite* holder = groupHolding(user)) {
        if (holder == target) return;
        holder->removeUserInfo(user);
    }
    if (!target) {
        target = GroupAvatarSprite::create(item);
        if (!target) return;
        target->setPosition(positionOnLayer(item) + engine::Vec2(0, ON_ITEM * itemHeight(item)));
        addChild(target, GROUP_Z);
        _groupAvatars.pushBack(target);
    }
    target->addUserInfo(user);
}

void MapPathLayer::updateAllAvatarImages(FacebookUserInfo* user) {
    for (GroupAvatarSprite* group : _groupAvatars) group->updateAvatarImageForUser(user);
    // The walker is not in _groupAvatars while it moves, so it needs its own update.
    if (_movingAvatar) _movingAvatar->updateAvatarImageForUser(user);
}

}  // namespace Buzzaria
