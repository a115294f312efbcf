/*
 * Checks the texts of a push notification and the banner that shows its body. `PushInfo` is filled
 * from JSON or by its constructor, and `PushMessageLayer::create` takes a pointer to it, which may
 * be null. The banner is built above the top edge, slides into view once it is in the scene,
 * waits, slides back and removes itself, so the timing tests add it to the scene and then advance
 * the clock.
 */
#include "frame/ui/push_message_layer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "app/global_constant.h"
#include "engine/text/label.h"
#include "frame/events/push_info.h"
#include "frame/ui/gray_sprite.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

TEST(PushInfoTest, ReadsTheFourTextsAndTakesEmptyForAnythingElse) {
    Json::Value root;
    root["messageId"] = "m-7";
    root["title"] = "Gift";
    root["body"] = "You got 5 lives";
    root["data"] = 42;  // not a string
    // The old texts show that a value of the wrong type is replaced by an empty text and does not
    // leave the previous one standing.
    PushInfo info("old", "old", "old", "old");
    info.Deserialize(root);
    EXPECT_EQ(info.getMessageId(), "m-7");
    EXPECT_EQ(info.getTitle(), "Gift");
    EXPECT_EQ(info.getBody(), "You got 5 lives");
    EXPECT_EQ(info.getData(), "");
    EXPECT_FALSE(root.isMember("missing"));

    // JsonCpp reports an error when a member is looked up by name in a text value, so
    // `Deserialize` has to cope with a root that is not an object.
    Json::Value notAnObject("text");
    info.Deserialize(notAnObject);
    EXPECT_EQ(info.getBody(), "");

    PushInfo made("id", "t", "b", "d");
    EXPECT_EQ(made.getMessageId(), "id");
    EXPECT_EQ(made.getTitle(), "t");
    EXPECT_EQ(made.getBody(), "b");
    EXPECT_EQ(made.getData(), "d");
    Json::Value out;
    made.Serialize(out);
    // `Serialize` writes nothing: the value is still null, not even an empty object.
    EXPECT_TRUE(out.isNull());
}

class PushMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.savePicture(GraySprite::IMAGE, 1, 1, engine::Color4B{0, 0, 0, 255});
        stage.saveSounds({"sfx_push2.mp3"});
        // The banner's resting place depends on this height, so a fixed value makes the distances
        // below exact. The stage restores it afterwards.
        GlobalConstant::bannerHeight = 20;
    }

    uitest::UiStage stage;
};

TEST_F(PushMessageTest, ShowsTheBodyOnAStripJustAboveTheTopEdge) {
    PushInfo info("id", "Title", "Lives are full", "{}");
    PushMessageLayer* banner = PushMessageLayer::create(&info);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(stage.playedNames(), std::vector<std::string>{"sfx_push2.mp3"});

    GraySprite* strip = nullptr;
    for (engine::Node* child : banner->getChildren())
        if (auto* gray = dynamic_cast<GraySprite*>(child)) strip = gray;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getOpacity(), 200);
    // The strip is twice the screen width, 640 for 320, and starts half a screen to the left, so
    // it overhangs both sides. Its lower edge lies on the top edge of the screen, 568.
    EXPECT_EQ(strip->getBoundingBox(), engine::Rect(-160, 568, 640, 50));

    engine::Label* text = banner->getMessageLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Lives are full");
    EXPECT_EQ(text->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(text->getSystemFontSize(), 14);
    EXPECT_EQ(text->getDimensions(), engine::Size(310, 50));
    EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(text->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    // The middle of the strip: 568 + 50 / 2 = 593.
    EXPECT_EQ(text->getPosition(), engine::Vec2(160, 593));
}

TEST_F(PushMessageTest, SlidesDownBelowTheBannerWaitsAndGoesAway) {
    // An empty body goes through the same course as a filled one. Both rounds use tag 7, so the
    // first banner must be gone before the second is looked up.
    for (const char* body : {"Hello", ""}) {
        SCOPED_TRACE(body);
        PushInfo info("", "", body, "");
        PushMessageLayer* banner = PushMessageLayer::create(&info);
        ASSERT_NE(banner, nullptr);
        stage.scene->addChild(banner, 100, 7);
        stage.driver.advance(0.3);
        // The layer moves down by the strip height plus the banner height, 50 + 20 = 70. The strip
        // then covers 498 to 548 and leaves the top 20 units free.
        EXPECT_NEAR(banner->getPositionY(), -70, 1e-3);
        stage.driver.advance(4.0);
        EXPECT_NEAR(banner->getPositionY(), -70, 1e-3);
        stage.driver.advance(0.15);
        // Halfway through the way back, 0.15 of 0.3 seconds, half of the 70 units are left. The
        // next 0.2 seconds go past the end, where the banner takes itself out of the scene.
        EXPECT_NEAR(banner->getPositionY(), -35, 0.5);
        stage.driver.advance(0.2);
        EXPECT_EQ(stage.scene->getChildByTag(7), nullptr);
    }
}

TEST_F(PushMessageTest, NullNotificationShowsAnEmptyText) {
    PushMessageLayer* banner = PushMessageLayer::create(nullptr);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getMessageLabel()->getString(), "");
}

TEST_F(PushMessageTest, BlocksNoTouch) {
    uitest::Backdrop backdrop(stage.scene);
    stage.scene->addChild(PushMessageLayer::create(nullptr), 100);
    stage.driver.advance(0.3);
    // After the slide the strip covers 498 to 548, so this point is on the banner, and the touch
    // still arrives at the layer behind it.
    stage.driver.tap({160, 540});
    EXPECT_EQ(backdrop.touches, 1);
}

}  // namespace
