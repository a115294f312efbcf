/*
 * Keeps a stack of avatars for one place on the map, fixed at creation from a level node or gate.
 * _users and _avatars are parallel lists: the same index means the same person, so adding and
 * removing change both. updateLayOut derives position, draw order and visibility from the index
 * and runs after every change. showAllAvatar starts from that layout, spreads the avatars upwards
 * and schedules finishShowAvatar to restore the stack.
 */
#include "saga/social/group_avatar_sprite.h"

#include "engine/actions/delay_time.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/events/touch.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/platform/facebook_user_info.h"
#include "frame/ui/game_utils.h"
#include "saga/map/map_item_sprite.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr const char* AVATAR_FRAME = "avatar_bg_3.png";
constexpr float STACK_STEP = 0.3f;
constexpr float FAN_STEP = 0.75f;
constexpr float FAN_MOVE_SECONDS = 0.5f;
constexpr float FAN_HOLD_SECONDS = 3;
constexpr const char* FINISH_KEY = "GroupAvatarSprite::finishShowAvatar";

engine::Size frameSize(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // A missing frame counts as 1 x 1, so callers still get a usable size.
    return frame ? frame->getOriginalSize() : engine::Size(1, 1);
}

engine::Texture2D* cachedAvatar(FacebookUserInfo* user) {
    // Looks only in the texture cache and starts no download; null makes the callers fall back or
    // leave the picture as it is.
    if (!user || user->getAvatarLink().empty()) return nullptr;
    return engine::Director::getInstance()->getTextureCache()->getTextureForKey(
        user->getAvatarLink());
}

// The picture fitted to 0.95 of `fitFrame`'s size.
engine::Sprite* fittedPicture(engine::Texture2D* texture, const char* fitFrame) {
    auto* picture = engine::Sprite::createWithTexture(texture);
    const engine::Size fit = frameSize(fitFrame);
    const engine::Size size = picture->getContentSize();
    // Each axis is scaled on its own, so the proportions may change: a 200 x 50 picture in a 100 x
    // 100 frame gets scales 0.475 and 1.9. An empty picture is left unscaled to avoid dividing by
    // zero.
    if (size.width > 0 && size.height > 0)
        picture->setScale(0.95f * fit.width / size.width, 0.95f * fit.height / size.height);
    return picture;
}
}  // namespace

GroupAvatarSprite::~GroupAvatarSprite() {
    engine::log("GroupAvatarSprite::~GroupAvatarSprite");
}

GroupAvatarSprite* GroupAvatarSprite::create(MapItemSprite* item) {
    auto* group = new GroupAvatarSprite();
    if (!group->initWithItem(item)) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool GroupAvatarSprite::initWithItem(MapItemSprite* item) {
    if (!item || !(item->isLevelNode() || item->isBarrier()) || !init()) return false;
    if (item->isLevelNode()) {
        _level = item->getLevel();
        _chapter = BZCommonFunction::getChapterForLevel(_level);
    } else {
        // A gate over levels 16 to 20 gets level 21 but the chapter of level 16, so
        // isCompatibleWithUser matches friends at level 21 still in the earlier chapter.
        _level = item->getMaxLevel() + 1;
        _chapter = BZCommonFunction::getChapterForLevel(item->getMinLevel());
    }
    // Never shown: it is kept as a child only so that getMeasureHeight has a frame to measure,
    // even with no avatars in the stack.
    _measure = engine::Sprite::createWithSpriteFrameName(AVATAR_FRAME);
    if (!_measure) return false;
    _measure->setVisible(false);
    addChild(_measure);
    return true;
}

float GroupAvatarSprite::getMeasureHeight() const {
    return _measure->getContentSize().height;
}

bool GroupAvatarSprite::isCompatibleWithUser(FacebookUserInfo* user) const {
    return user && user->getCurrentLevel() == _level && user->getCurrentChapter() == _chapter;
}

bool GroupAvatarSprite::isContainUserInfo(FacebookUserInfo* user) const {
    return user && _users.contains(user);
}

engine::Sprite* GroupAvatarSprite::makeAvatar(FacebookUserInfo* user) {
    auto* avatar = engine::Sprite::createWithSpriteFrameName(AVATAR_FRAME);
    avatar->setAnchorPoint({0.5f, 0});
    // updateLayOut replaces this place for listed avatars; the offline avatar of a null user is in
    // neither list and stays here.
    avatar->setPosition(0, STACK_STEP * getMeasureHeight());
    engine::Sprite* picture = nullptr;
    if (engine::Texture2D* texture = cachedAvatar(user))
        picture = fittedPicture(texture, "avatar_bg_2.png");
    else
        picture = engine::Sprite::createWithSpriteFrameName(user ? "avatar_bg_2.png"
                                                                 : "offline_avatar_0.png");
    if (picture) {
        const engine::Size size = avatar->getContentSize();
        picture->setPosition(size.width * 0.5f, size.height * 0.55f);
        // The negative order draws the picture behind the avatar frame, and the tag lets
        // updateAvatarImageForUser find it.
        avatar->addChild(picture, -1, PICTURE_TAG);
    }
    return avatar;
}

void GroupAvatarSprite::addUserInfo(FacebookUserInfo* user) {
    engine::Sprite* avatar = makeAvatar(user);
    if (user) {
        // The player goes to index 0 of both lists, which puts that avatar at the bottom of the
        // stack and in front of the others.
        if (GameData::getInstance()->isMe(user->getFacebookId())) {
            _users.insert(0, user);
            _avatars.insert(0, avatar);
        } else {
            _users.pushBack(user);
            _avatars.pushBack(avatar);
        }
    }
    addChild(avatar);
    updateLayOut();
}

void GroupAvatarSprite::removeUserInfo(FacebookUserInfo* user) {
    // One index serves both lists, so the remaining users keep their own avatars. A user not in
    // the stack only causes a new layout.
    const long index = _users.indexOf(user);
    if (index >= 0) {
        const auto i = static_cast<std::size_t>(index);
        engine::Sprite* avatar = _avatars[i];
        avatar->removeFromParentAndCleanup(true);
        _users.erase(i);
        _avatars.erase(i);
    }
    updateLayOut();
}

void GroupAvatarSprite::updateLayOut() {
    const float step = STACK_STEP * getMeasureHeight();
    const int count = static_cast<int>(_avatars.size());
    for (int i = 0; i < count; ++i) {
        engine::Sprite* avatar = _avatars[static_cast<std::size_t>(i)];
        // A fan-out move still running would overwrite the position set next.
        avatar->stopAllActions();
        // With a measure height of 100 and five avatars, the heights are 0, 30, 60, 90 and 120 and
        // the orders 5 down to 1. The fifth is hidden.
        avatar->setPosition(0, step * static_cast<float>(i));
        avatar->setLocalZOrder(count - i);
        avatar->setVisible(i < VISIBLE_AVATARS);
    }
}

void GroupAvatarSprite::updateAvatarImageForUser(FacebookUserInfo* user) {
    const long index = _users.indexOf(user);
    if (index < 0) return;
    engine::Sprite* avatar = _avatars[static_cast<std::size_t>(index)];
    engine::Node* old = avatar->getChildByTag(PICTURE_TAG);
    engine::Texture2D* texture = cachedAvatar(user);
    // Until the new texture is in the cache the old picture stays, so the frame is not left empty.
    if (!old || !texture) return;
    old->removeFromParentAndCleanup(true);
    engine::Sprite* picture = fittedPicture(texture, "offline_avatar_0.png");
    const engine::Size size = avatar->getContentSize();
    picture->setPosition(size.width * 0.5f, size.height * 0.55f);
    avatar->addChild(picture, -1);
}

void GroupAvatarSprite::showAllAvatar() {
    // Taps during a fan-out are ignored; otherwise the moves and the sound would start over.
    if (_showingAll) return;
    _showingAll = true;
    GameUtils::playSoundEffect(30);
    // Puts every avatar at its stacked place first, since the loop reads that position as the home
    // to return to.
    updateLayOut();
    // The front avatar stays put. With avatars 100 high the next ones rise to 75, 150 and 225;
    // those past the fourth move too but stay hidden.
    for (std::size_t i = 1; i < _avatars.size(); ++i) {
        engine::Sprite* avatar = _avatars[i];
        const engine::Vec2 home = avatar->getPosition();
        const float up = static_cast<float>(i) * FAN_STEP * avatar->getBoundingBox().size.height;
        avatar->runAction(engine::Sequence::create(
            {engine::MoveTo::create(FAN_MOVE_SECONDS, engine::Vec2(0, up)),
             engine::DelayTime::create(FAN_HOLD_SECONDS),
             engine::MoveTo::create(FAN_MOVE_SECONDS, home)}));
    }
    scheduleOnce([this](float dt) { finishShowAvatar(dt); }, FAN_OUT_SECONDS, FINISH_KEY);
}

void GroupAvatarSprite::finishShowAvatar(float) {
    // Clearing the flag allows the next fan-out, and the layout stops leftover moves and restores
    // the stack.
    _showingAll = false;
    updateLayOut();
}

bool GroupAvatarSprite::isTouchOnAvatar(engine::Touch* touch) {
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    engine::log("GroupAvatarSprite::isTouchOnAvatar = (%f, %f)", point.x, point.y);
    // A single avatar has nothing to fan out. With two or more users the avatar list is not empty
    // either, so front() below is valid.
    if (_users.size() < 2) return false;
    const engine::Rect box = _avatars.front()->getBoundingBox();
    engine::log("first avatar (%f, %f) - (%f, %f)", box.origin.x, box.origin.y, box.size.width,
                box.size.height);
    // Only the front avatar reacts. Its box is in this node's coordinates, the same space the
    // touch was converted to.
    return box.containsPoint(point);
}

}  // namespace Buzzaria
