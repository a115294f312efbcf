// A group of avatars on a node: the player first, four shown 0.3 x H apart, the fan-out for
// 3.5 s that a second tap does not restart, a group of one that ignores taps.
#include <gtest/gtest.h>

#include "engine/events/touch.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "tests/saga/map/map_stage.h"

namespace {

using Buzzaria::GroupAvatarSprite;
using maptest::MapStage;

// The player "me" logged in, and a group on level 3's node with friends f1..f5 and the player
// added fourth.
struct Six {
    MapStage s;
    GroupAvatarSprite* group = nullptr;
    FacebookUserInfo* me = nullptr;

    // The player joins before f4 in the same pass, so the joining order is f1, f2, f3, me, f4, f5.
    // A group that merely kept that order would have the player at index 3, which makes the move
    // to the front visible.
    Six() {
        s.open(progresstest::playerRecord("u1", "me", {3, 3}));
        group = GroupAvatarSprite::create(s.layer->getLevelNode(3));
        s.layer->addChild(group);
        for (int i = 1; i <= 5; ++i) {
            if (i == 4) {
                me = FacebookUserInfo::create("me", "Me", "", true);
                group->addUserInfo(me);
            }
            group->addUserInfo(FacebookUserInfo::create("f" + std::to_string(i), "F", "", true));
        }
    }
};

TEST(GroupAvatarSprite, ThePlayerInFrontAndFourShownEvenlyApart) {
    Six six;
    GroupAvatarSprite* group = six.group;
    // Stops the test on a wrong size, since the indices up to 5 below rely on it.
    ASSERT_EQ(group->getUsers().size(), 6u);
    EXPECT_EQ(group->getUsers().front(), six.me);
    // Moving the player to the front must keep the friends in joining order: f1 comes right after
    // the player and f5 stays last.
    EXPECT_EQ(group->getUsers()[1]->getFacebookId(), "f1");
    EXPECT_EQ(group->getUsers().back()->getFacebookId(), "f5");
    const float h = group->getMeasureHeight();
    ASSERT_GT(h, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        engine::Sprite* avatar = group->getAvatars()[i];
        // Indices 4 and 5 are hidden but still laid out, at 1.2 and 1.5 times the height, and they
        // keep their place in the z order.
        EXPECT_EQ(avatar->isVisible(), i < 4) << i;
        EXPECT_FLOAT_EQ(avatar->getPosition().y, 0.3f * h * static_cast<float>(i)) << i;
        // The order falls from 6 for the player to 1 for the last user, so where avatars overlap
        // the one nearer the front of the list is drawn on top.
        EXPECT_EQ(avatar->getLocalZOrder(), 6 - static_cast<int>(i)) << i;
    }
    EXPECT_EQ(group->getLevel(), 3);
    EXPECT_EQ(group->getChapter(), 1);

    // Index 2 is f2 (me, f1, f2). With f2 gone, f3 moves down from index 3 and its avatar from 0.9
    // to 0.6 of the height, so a removal has to lay the rest out again.
    group->removeUserInfo(group->getUsers()[2]);
    ASSERT_EQ(group->getUsers().size(), 5u);
    EXPECT_EQ(group->getUsers()[2]->getFacebookId(), "f3");
    EXPECT_FLOAT_EQ(group->getAvatars()[2]->getPosition().y, 0.6f * h);
}

TEST(GroupAvatarSprite, ATapFansOutForThreeAndAHalfSecondsOnce) {
    Six six;
    GroupAvatarSprite* group = six.group;
    engine::Sprite* second = group->getAvatars()[1];
    const float rest = second->getPosition().y;
    // The fanned-out spacing comes from the avatar's own box, not from the group's measured
    // height. An avatar at index i ends at i times this value, so the fourth is at 3 times.
    const float up = 0.75f * second->getBoundingBox().size.height;
    group->showAllAvatar();
    EXPECT_TRUE(group->isShowingAvatar());
    six.s.stage.driver.advance(0.6);
    EXPECT_NEAR(second->getPosition().y, up, 0.5);
    EXPECT_NEAR(group->getAvatars()[3]->getPosition().y, 3 * up, 0.5);
    six.s.stage.driver.advance(1);
    group->showAllAvatar();  // during the fan-out: nothing
    // 0.6 + 1 + 1.95 = 3.55 s. Had the second tap at 1.6 s restarted the time, the group would
    // stay open until 5.1 s and the next check would fail.
    six.s.stage.driver.advance(1.95);  // 3.55 s from the first tap
    EXPECT_FALSE(group->isShowingAvatar());
    EXPECT_NEAR(second->getPosition().y, rest, 0.5);
    // The ignored tap must be silent as well, so the click is heard once for two calls.
    EXPECT_EQ(six.s.stage.countSound("bzclick.mp3"), 1u);
}

TEST(GroupAvatarSprite, OnlyAGroupOfTwoOrMoreTakesTaps) {
    MapStage s;
    s.open(maptest::record({3, 3}));
    GroupAvatarSprite* group = GroupAvatarSprite::create(s.layer->getLevelNode(2));
    group->setPosition(300, 300);
    s.layer->addChild(group);
    group->addUserInfo(FacebookUserInfo::create("a", "A", "", true));
    // The same touch is used before and after the second user joins, so the change in the answer
    // comes from the group's size and not from the point.
    const engine::Vec2 onFirst = popuptest::PopupStage::centreOf(group->getAvatars()[0]);
    engine::Touch touch(0, onFirst, onFirst);
    EXPECT_FALSE(group->isTouchOnAvatar(&touch));
    group->addUserInfo(FacebookUserInfo::create("b", "B", "", true));
    EXPECT_TRUE(group->isTouchOnAvatar(&touch));
    // The group now has two users, so this refusal is due to the place alone, 500 units to the
    // right of the avatar.
    engine::Touch away(0, onFirst + engine::Vec2(500, 0), onFirst);
    EXPECT_FALSE(group->isTouchOnAvatar(&away));
    // Only level nodes and gates hold groups.
    EXPECT_EQ(GroupAvatarSprite::create(s.layer->getPlanets().front()), nullptr);
}

// An arrived picture replaces the placeholder, fitted to 0.95 of the offline avatar's size.
TEST(GroupAvatarSprite, AnArrivedPictureReplacesThePlaceholder) {
    MapStage s;
    s.open(maptest::record({3, 3}));
    GroupAvatarSprite* group = GroupAvatarSprite::create(s.layer->getLevelNode(2));
    s.layer->addChild(group);
    FacebookUserInfo* user = FacebookUserInfo::create("a", "A", "http://pictures/a.png", true);
    group->addUserInfo(user);
    engine::Sprite* avatar = group->getAvatars().front();
    ASSERT_NE(avatar->getChildByTag(GroupAvatarSprite::PICTURE_TAG), nullptr);
    group->updateAvatarImageForUser(user);  // nothing cached yet: the placeholder stays
    ASSERT_NE(avatar->getChildByTag(GroupAvatarSprite::PICTURE_TAG), nullptr);

    // Four bytes a pixel, 8000 in all. The picture is wider than high (5:4), and width and height
    // are both checked below, so its own proportions do not decide the fitted size.
    engine::PixelBuffer pixels{50, 40, std::vector<std::uint8_t>(50 * 40 * 4, 200)};
    // The texture is stored under the user's avatar link, the key by which the update below finds
    // it.
    engine::Director::getInstance()->getTextureCache()->addImage(
        engine::Image::createWithPixels(pixels), user->getAvatarLink());
    group->updateAvatarImageForUser(user);
    EXPECT_EQ(avatar->getChildByTag(GroupAvatarSprite::PICTURE_TAG), nullptr);
    // Exactly one child shows that the picture took the placeholder's place and was not put on top
    // of it. It also guards the front() below.
    ASSERT_EQ(avatar->getChildren().size(), 1u);
    const engine::Node* picture = avatar->getChildren().front();
    const engine::Size fit = engine::SpriteFrameCache::getInstance()
                                 ->getSpriteFrameByName("offline_avatar_0.png")
                                 ->getOriginalSize();
    EXPECT_NEAR(picture->getBoundingBox().size.width, 0.95f * fit.width, 0.5);
    EXPECT_NEAR(picture->getBoundingBox().size.height, 0.95f * fit.height, 0.5);
    // A user outside the group changes nothing.
    group->updateAvatarImageForUser(FacebookUserInfo::create("b", "B", "http://pictures/a.png", true));
    // User b has the same link, and its picture is already cached, so only membership in the group
    // can keep the avatar unchanged.
    EXPECT_EQ(avatar->getChildren().size(), 1u);
}

}  // namespace
