/*
 * Checks a modal message box with one or two buttons on a running headless scene. The fixture
 * writes plain pictures and sounds, hangs an owner layer in the scene and keeps the names of the
 * callback actions that have run. A test creates a box, puts it on the owner with `show`, taps
 * with `press`, then looks at the recorded names, the played sounds and the owner's children. The
 * order matters: the box has to be in the scene and past its entrance before a tap, and the
 * pressed button's action runs one frame after it.
 */
#include "frame/ui/message_box_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/actions/instant_actions.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/ui/gray_sprite.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

using engine::Vec2;

// Taps go to points of the screen, so the middle of the node is converted to world space; this
// takes in the position and scale of its parents, such as the scaled panel around a button.
Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.savePicture(GraySprite::IMAGE, 1, 1, engine::Color4B{0, 0, 0, 255});
        // Layout checks use units of half a pixel count: 400 x 300 pixels give a panel of 200 x
        // 150 units.
        stage.savePicture(MessageBoxLayer::PANEL_IMAGE, 400, 300, engine::Color4B{240, 240, 240, 255});
        stage.savePicture(MessageBoxLayer::OK_IMAGE, 120, 60, engine::Color4B{0, 200, 0, 255});
        stage.savePicture(MessageBoxLayer::CANCEL_IMAGE, 100, 50, engine::Color4B{200, 0, 0, 255});
        stage.saveSounds({"sfx_popup_open.mp3", "sfx_popup_close.mp3"});
        owner = engine::Layer::create();
        stage.scene->addChild(owner, 10);
    }

    // A callback action that records its name when it runs.
    engine::FiniteTimeAction* recorder(const std::string& name) {
        // The name is captured by value because the lambda runs frames later, when the temporary
        // string of the caller is gone.
        return engine::CallFunc::create([this, name] { ran.push_back(name); });
    }

    // A null box is reported but not added. The check is an EXPECT because GoogleTest's ASSERT
    // macros return without a value and do not compile in a method that returns a pointer. Tests
    // look for tag 2001 on the owner to learn whether the box is still open.
    MessageBoxLayer* show(MessageBoxLayer* box) {
        EXPECT_NE(box, nullptr);
        if (box) owner->addChild(box, 100, 2001);
        stage.driver.advance(0.5);  // the entrance is over
        return box;
    }

    void press(engine::Node* button) {
        stage.driver.tap(centreOf(button));
        stage.driver.step();  // the owner runs the action on the next frame
    }

    uitest::UiStage stage;
    engine::Layer* owner = nullptr;
    std::vector<std::string> ran;
};

TEST_F(MessageBoxTest, TwoButtonLayout) {
    // Set before `create`, which gives the panel this scale; the destructor of the stage puts the
    // old value back.
    GlobalConstant::ABSOLUTE_CONTENT_SCALE = 0.9f;
    MessageBoxLayer* box = MessageBoxLayer::create("Info", "Are you sure?", owner, recorder("ok"), "Sure",
                                                   recorder("cancel"), "Later");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOwner(), owner);
    // The opening sound is already recorded here, although the box has no parent yet.
    EXPECT_EQ(stage.playedNames(), std::vector<std::string>{"sfx_popup_open.mp3"});

    GraySprite* dimmer = dynamic_cast<GraySprite*>(box->getChildren().at(0));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_LT(dimmer->getLocalZOrder(), 0);
    EXPECT_EQ(dimmer->getOpacity(), 150);
    // The 1 x 1 picture is stretched over the whole 320 x 568 screen, and its negative order draws
    // it behind the panel.
    EXPECT_EQ(dimmer->getBoundingBox(), engine::Rect(0, 0, 320, 568));

    engine::Sprite* panel = box->getPanel();
    EXPECT_FLOAT_EQ(panel->getScale(), 0.9f);
    // The panel (200 x 150 units, 180 wide scaled) enters from just left of the screen.
    EXPECT_NEAR(panel->getPositionX(), -180, 1e-3);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 284);

    engine::Label* title = box->getTitleLabel();
    EXPECT_EQ(title->getString(), "Info");
    EXPECT_EQ(title->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 16);
    // Places inside the panel are fractions of its unscaled size: half of 200 and 0.87 * 150 =
    // 130.5 here, and 0.8 of both sides, 160 x 120, for the message field.
    EXPECT_EQ(title->getPosition(), Vec2(100, 0.87f * 150));
    engine::Label* message = box->getMessageLabel();
    EXPECT_EQ(message->getString(), "Are you sure?");
    EXPECT_FLOAT_EQ(message->getSystemFontSize(), 14);
    EXPECT_EQ(message->getDimensions(), engine::Size(160, 120));
    EXPECT_EQ(message->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(message->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    EXPECT_EQ(message->getPosition(), Vec2(100, 0.55f * 150));

    engine::ui::Button* ok = box->getOkButton();
    engine::ui::Button* cancel = box->getCancelButton();
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    // With two buttons, OK sits at three quarters of the panel width and cancel at one quarter.
    EXPECT_EQ(ok->getPosition(), Vec2(150, 0.17f * 150));
    EXPECT_EQ(cancel->getPosition(), Vec2(50, 0.17f * 150));
    EXPECT_EQ(ok->getTitleText(), "Sure");
    EXPECT_EQ(ok->getTitleFontName(), "Arial");
    EXPECT_FLOAT_EQ(ok->getTitleFontSize(), 16);
    EXPECT_EQ(ok->getTitleColor(), engine::Color3B::BLACK);
    EXPECT_EQ(cancel->getTitleText(), "Later");
    EXPECT_FLOAT_EQ(cancel->getTitleFontSize(), 12);
    EXPECT_EQ(cancel->getTitleColor(), engine::Color3B::BLACK);

    show(box);
    EXPECT_EQ(panel->getPosition(), Vec2(160, 284));
}

TEST_F(MessageBoxTest, NullTextsShowEmptyLabelsAndDefaultButtonTitles) {
    // The owner and the OK action are null as well, which is enough to build a box. The cancel
    // action is given because without it there is no cancel button whose default title could be
    // read.
    MessageBoxLayer* box =
        MessageBoxLayer::create(nullptr, nullptr, nullptr, nullptr, nullptr, recorder("cancel"), nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "");
    EXPECT_EQ(box->getMessageLabel()->getString(), "");
    EXPECT_EQ(box->getOkButton()->getTitleText(), "OK");
    ASSERT_NE(box->getCancelButton(), nullptr);
    EXPECT_EQ(box->getCancelButton()->getTitleText(), "NO");
}

TEST_F(MessageBoxTest, CancelTextWithoutActionShowsOnlyOkCentred) {
    MessageBoxLayer* box = MessageBoxLayer::create("Title", "Text", owner, recorder("ok"), nullptr, nullptr, "Later");
    ASSERT_NE(box, nullptr);
    // The cancel action decides whether there is a second button; a title alone does not. OK then
    // moves from x = 150 to the middle, 100.
    EXPECT_EQ(box->getCancelButton(), nullptr);
    EXPECT_EQ(box->getOkButton()->getPosition(), Vec2(100, 0.17f * 150));
    // Counting the panel's children also catches a cancel button that is shown although the getter
    // returns null.
    int buttons = 0;
    for (engine::Node* child : box->getPanel()->getChildren())
        if (dynamic_cast<engine::ui::Button*>(child)) ++buttons;
    EXPECT_EQ(buttons, 1);
}

TEST_F(MessageBoxTest, EachButtonHasTheOwnerRunItsActionThenCloses) {
    struct Case {
        bool pressOk;
        const char* expected;
    };
    for (const Case& c : {Case{true, "ok"}, Case{false, "cancel"}}) {
        SCOPED_TRACE(c.expected);
        ran.clear();
        MessageBoxLayer* box =
            show(MessageBoxLayer::create("T", "M", owner, recorder("ok"), nullptr, recorder("cancel"), nullptr));
        // The actions survive the frames between creation and the press.
        stage.driver.steps(3);
        // Counted after `show`, so the opening sound is included and the press has to add exactly
        // the closing one.
        const std::size_t soundsBefore = stage.playedNames().size();
        press(c.pressOk ? box->getOkButton() : box->getCancelButton());
        EXPECT_EQ(ran, std::vector<std::string>{c.expected});
        EXPECT_EQ(owner->getChildByTag(2001), nullptr);
        ASSERT_EQ(stage.playedNames().size(), soundsBefore + 1);
        EXPECT_EQ(stage.playedNames().back(), "sfx_popup_close.mp3");
        // A further second shows that the action ran once and does not come again.
        stage.driver.advance(1);
        EXPECT_EQ(ran.size(), 1u);
    }
}

TEST_F(MessageBoxTest, NullOkActionClosesWithoutRunningAnything) {
    MessageBoxLayer* box = show(MessageBoxLayer::create("T", "M", owner, nullptr, nullptr, recorder("cancel"), nullptr));
    press(box->getOkButton());
    EXPECT_EQ(owner->getChildByTag(2001), nullptr);
    stage.driver.advance(1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(MessageBoxTest, SwallowsEveryTouch) {
    uitest::Backdrop backdrop(stage.scene);
    MessageBoxLayer* box = show(MessageBoxLayer::create("T", "M", owner, recorder("ok"), nullptr, nullptr, nullptr));
    // One tap lands in the dimmed corner and the next on the panel itself; neither reaches the
    // backdrop, closes the box or runs an action.
    stage.driver.tap({5, 5});
    stage.driver.tap(centreOf(box->getPanel()));
    EXPECT_EQ(backdrop.touches, 0);
    EXPECT_NE(owner->getChildByTag(2001), nullptr);
    EXPECT_TRUE(ran.empty());
    // Once it is closed the screen reacts again.
    press(box->getOkButton());
    // A count of exactly 1 also shows that the tap which closed the box was not passed on to the
    // backdrop.
    stage.driver.tap({5, 5});
    EXPECT_EQ(backdrop.touches, 1);
}

TEST_F(MessageBoxTest, MissingPictureGivesNullWithOneLogLine) {
    std::filesystem::remove(stage.dir.at(MessageBoxLayer::CANCEL_IMAGE));
    stage.driver.clearLog();
    // Without a cancel action the box is built without the missing picture and logs nothing about
    // it, so the single line counted below comes from the second call.
    EXPECT_NE(MessageBoxLayer::create("T", "M", owner, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(MessageBoxLayer::create("T", "M", owner, nullptr, nullptr, recorder("cancel"), nullptr), nullptr);
    EXPECT_EQ(stage.driver.countLogLines(MessageBoxLayer::CANCEL_IMAGE), 1u);
}

}  // namespace
