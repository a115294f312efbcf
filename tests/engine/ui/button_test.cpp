// Buttons: touch event sequences, pictures for each state, the title, the pressed zoom, and
// pictures that cannot be loaded.
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using ui::Button;
using ui::Widget;
using uitest::Phase;
using uitest::Step;
using uitest::UiStage;

// The button is 40 x 20 units centred here (80..120, 90..110).
const Vec2 ON{100, 100}, ON_EDGE{81, 91}, OFF{200, 300};

// Each value other than Plain changes one property of the button or its parent, and the test loop
// derives all its setter calls from it.
enum class Setup { Plain, Disabled, HiddenButton, HiddenParent, NotSwallowing, Scaled, Rotated };

struct ButtonCase {
    const char* name;
    Setup setup;
    std::vector<Step> steps;
    // Expected entries in order, separated by spaces: "b:" marks the button's own events and
    // "below:" those of the listener underneath, which shows whether a touch got past the button.
    const char* journal;
};

// The release point decides the outcome: over the button gives ENDED and a click, off it gives
// CANCELED, whatever the moves between did. Doubling the 40 x 20 box about (100, 100) stretches it
// to 60..140 across, so x = 139 hits. A quarter turn makes it 90..110 across and 80..120 up, so
// (100, 118) hits and (118, 100) misses.
const ButtonCase BUTTON_CASES[] = {
    {"tap", Setup::Plain, {{Phase::Press, ON}, {Phase::Release, ON}}, "b:BEGAN b:ENDED b:click"},
    {"move within and release",
     Setup::Plain,
     {{Phase::Press, ON}, {Phase::Move, ON_EDGE}, {Phase::Release, ON_EDGE}},
     "b:BEGAN b:MOVED b:ENDED b:click"},
    {"move off and release off",
     Setup::Plain,
     {{Phase::Press, ON}, {Phase::Move, OFF}, {Phase::Release, OFF}},
     "b:BEGAN b:MOVED b:CANCELED"},
    {"move off, back, release over",
     Setup::Plain,
     {{Phase::Press, ON}, {Phase::Move, OFF}, {Phase::Move, ON}, {Phase::Release, ON}},
     "b:BEGAN b:MOVED b:MOVED b:ENDED b:click"},
    {"press and cancel",
     Setup::Plain,
     {{Phase::Press, ON}, {Phase::Cancel, ON}},
     "b:BEGAN b:CANCELED"},
    {"press off the button",
     Setup::Plain,
     {{Phase::Press, OFF}, {Phase::Release, ON}},
     "below:began below:ended"},
    {"disabled",
     Setup::Disabled,
     {{Phase::Press, ON}, {Phase::Release, ON}},
     "below:began below:ended"},
    {"invisible button",
     Setup::HiddenButton,
     {{Phase::Press, ON}, {Phase::Release, ON}},
     "below:began below:ended"},
    {"inside an invisible parent",
     Setup::HiddenParent,
     {{Phase::Press, ON}, {Phase::Release, ON}},
     "below:began below:ended"},
    {"not swallowing shares the touch",
     Setup::NotSwallowing,
     {{Phase::Press, ON}, {Phase::Release, ON}},
     "b:BEGAN below:began b:ENDED b:click below:ended"},
    {"scaled twice: hit at the scaled edge",
     Setup::Scaled,
     {{Phase::Press, {139, 100}}, {Phase::Release, {139, 100}}},
     "b:BEGAN b:ENDED b:click"},
    {"turned a quarter: the box stands upright",
     Setup::Rotated,
     {{Phase::Press, {100, 118}},
      {Phase::Release, {100, 118}},
      {Phase::Press, {118, 100}},
      {Phase::Release, {118, 100}}},
     "b:BEGAN b:ENDED b:click below:began below:ended"},
};

// Puts a button with all three pictures inside a holder node, so that the parent's visibility can
// be changed separately from the button's own.
class ButtonTouch : public ::testing::Test {
protected:
    void SetUp() override {
        stage.listenBelow();
        holder = Node::create();
        stage.scene->addChild(holder);
        button = Button::create("normal.png", "pressed.png", "disabled.png");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // button without checking it again.
        ASSERT_NE(button, nullptr);
        button->setPosition(ON);
        holder->addChild(button);
        uitest::recordTouches(button, stage.journal, "b");
    }

    UiStage stage;
    Node* holder = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTouch, EventSequencesFollowTheGesture) {
    for (const ButtonCase& c : BUTTON_CASES) {
        SCOPED_TRACE(c.name);
        // One button serves all cases, so every property is set again on each pass; otherwise the
        // setup of one case would leak into the next.
        button->setEnabled(c.setup != Setup::Disabled);
        button->setVisible(c.setup != Setup::HiddenButton);
        holder->setVisible(c.setup != Setup::HiddenParent);
        button->setSwallowTouches(c.setup != Setup::NotSwallowing);
        button->setScale(c.setup == Setup::Scaled ? 2.0f : 1.0f);
        button->setRotation(c.setup == Setup::Rotated ? 90.0f : 0.0f);
        // Taking the journal empties it, so the comparison below sees only what this case's steps
        // add.
        stage.journal.take();
        uitest::perform(stage.driver, c.steps);
        EXPECT_EQ(stage.journal.str(), c.journal);
        // Holds for every case, including canceled gestures and presses that never reached the
        // button.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTouch, PressedPictureShowsOnlyWhileTheFingerIsOver) {
    // Joins the names of all visible pictures, so two showing at once would give a string such as
    // "normalpressed" and fail. It dereferences all three sprites, which works here because the
    // fixture supplies every picture.
    auto look = [this] {
        std::string shown;
        if (button->getNormalSprite()->isVisible()) shown += "normal";
        if (button->getPressedSprite()->isVisible()) shown += "pressed";
        if (button->getDisabledSprite()->isVisible()) shown += "disabled";
        return shown;
    };
    EXPECT_EQ(look(), "normal");
    stage.driver.press(ON);
    EXPECT_EQ(look(), "pressed");
    // The finger is still down here. Leaving the button only drops the pressed look, and moving
    // back at the next step restores it within the same gesture.
    stage.driver.move(OFF);
    EXPECT_EQ(look(), "normal");
    stage.driver.move(ON_EDGE);
    EXPECT_EQ(look(), "pressed");
    stage.driver.release(ON_EDGE);
    EXPECT_EQ(look(), "normal");

    button->setEnabled(false);
    EXPECT_EQ(look(), "disabled");
    button->setEnabled(true);
    button->setBright(false);  // the look only
    EXPECT_EQ(look(), "disabled");
    button->setBright(true);
    EXPECT_EQ(look(), "normal");
}

TEST_F(ButtonTouch, ClickCallbackMayRemoveTheButton) {
    // This listener takes the place of the recording one from the fixture, which is why "b:click"
    // is absent from the expected journal.
    button->addClickEventListener([this](Ref* sender) {
        // The removal happens while the button is still delivering its own click, so the button
        // must survive until that call has returned.
        static_cast<Node*>(sender)->removeFromParent();
        stage.journal.add("removed");
    });
    stage.driver.tap(ON);
    stage.driver.step();
    // From here on the test reads only the holder and the journal, because the removal may have
    // freed the button.
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(stage.journal.take(), "b:BEGAN b:ENDED removed");
    stage.driver.tap(ON);
    EXPECT_EQ(stage.journal.take(), "below:began below:ended");
}

TEST_F(ButtonTouch, ChildrenDrawOverThePicturesAndLeaveTouchesAlone) {
    // The badge uses a different picture from the normal one, so the two draws can be told apart
    // by texture.
    Sprite* badge = Sprite::create("disabled.png");
    ASSERT_NE(badge, nullptr);
    badge->setScale(0.25f);
    button->addChild(badge);
    const auto& draws = stage.drawFrame();
    // Only the normal picture and the badge are drawn; the hidden pressed and disabled pictures
    // add no draws.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, button->getNormalSprite()->getTexture()->getHandle());
    EXPECT_EQ(draws[1].texture, badge->getTexture()->getHandle());
    stage.driver.tap(ON);
    EXPECT_EQ(stage.journal.str(), "b:BEGAN b:ENDED b:click");
}

// Follows the title through a change of button size and a change of text, either of which could
// move it off centre.
TEST(Button, ContentSizeIsTheNormalPictureAndTheTitleStaysCentred) {
    UiStage stage;
    stage.savePicture("wide.png", 120, 40, uitest::WHITE);
    Button* button = Button::create("normal.png");
    ASSERT_NE(button, nullptr);
    // Sizes are in units, at two picture pixels each: the 120 x 40 picture loaded further down
    // gives 60 x 20.
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    // No label exists until a title is set, so callers must expect null here.
    EXPECT_EQ(button->getTitleLabel(), nullptr);
    button->setTitleText("OK");
    button->setTitleFontSize(16);
    button->setTitleColor(Color3B::BLACK);
    Label* title = button->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "OK");
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 16);
    // No font name was set, so this is the default.
    EXPECT_EQ(title->getSystemFontName(), "Arial");
    EXPECT_EQ(title->getTextColor(), (Color4B{0, 0, 0, 255}));
    EXPECT_GT(title->getContentSize().width, 0);
    // Compares the middle of the title's box with half the button's content size: (20, 10) for 40
    // x 20, then (30, 10) once the width is 60.
    auto expectCentred = [&](float x, float y) {
        Rect box = title->getBoundingBox();
        EXPECT_FLOAT_EQ(box.getMidX(), x);
        EXPECT_FLOAT_EQ(box.getMidY(), y);
    };
    expectCentred(20, 10);
    ASSERT_TRUE(button->loadTextureNormal("wide.png"));
    EXPECT_EQ(button->getContentSize(), Size(60, 20));
    expectCentred(30, 10);
    button->setTitleText("A longer title");
    expectCentred(30, 10);
}

TEST(Button, PressedActionZoomsThePicturesNotTheHitBox) {
    UiStage stage;
    Button* button = Button::create("normal.png", "pressed.png");
    ASSERT_NE(button, nullptr);
    button->setTitleText("Go");
    button->setPressedActionEnabled(true);
    // The zoom is added to the normal scale, so 0.2 makes the picture and title grow to 1 + 0.2 =
    // 1.2.
    button->setZoomScale(0.2f);
    button->setPosition({100, 100});
    stage.scene->addChild(button);

    stage.driver.press({100, 100});
    // The scale is read only after time has passed, which gives the zoom time to finish; the same
    // wait follows the release.
    stage.driver.advance(0.1);
    EXPECT_FLOAT_EQ(button->getPressedSprite()->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(button->getTitleLabel()->getScale(), 1.2f);
    // The button node keeps its own scale, and that is what leaves the touch area at 80..120 by
    // 90..110.
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    stage.driver.move({119, 109});  // still inside the unzoomed box
    EXPECT_TRUE(button->isHighlighted());
    stage.driver.release({119, 109});
    stage.driver.advance(0.1);
    EXPECT_FLOAT_EQ(button->getPressedSprite()->getScale(), 1);
    EXPECT_FLOAT_EQ(button->getNormalSprite()->getScale(), 1);

    // Without the pressed action nothing zooms.
    button->setPressedActionEnabled(false);
    stage.driver.press({100, 100});
    stage.driver.advance(0.1);
    EXPECT_FLOAT_EQ(button->getPressedSprite()->getScale(), 1);
    stage.driver.release({100, 100});
}

// Without a disabled picture the normal sprite stays visible and is tinted instead, so enabling
// the button again must also restore its colour.
TEST(Button, MissingDisabledPictureGreysTheNormalOne) {
    UiStage stage;
    Button* button = Button::create("normal.png", "pressed.png");
    ASSERT_NE(button, nullptr);
    button->setEnabled(false);
    EXPECT_TRUE(button->getNormalSprite()->isVisible());
    EXPECT_EQ(button->getNormalSprite()->getColor(), Color3B::GRAY);
    EXPECT_FALSE(button->getPressedSprite()->isVisible());
    button->setEnabled(true);
    EXPECT_EQ(button->getNormalSprite()->getColor(), Color3B::WHITE);
}

TEST(Button, PicturesFromSpriteFramesAndMissingOnesLogOnce) {
    UiStage stage;
    SpriteFrame* frame = SpriteFrame::create("pressed.png", Rect(0, 0, 40, 40));
    ASSERT_NE(frame, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "icon_frame");
    // With PLIST the names are looked up among the registered sprite frames rather than as picture
    // files, so the frame has to be added to the cache first.
    Button* button = Button::create("icon_frame", "", "", Widget::TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(20, 20));
    EXPECT_EQ(button->getNormalSprite()->getTexture(), frame->getTexture());

    // Emptying the log first makes the counts below cover only the failed loads that follow. A
    // missing normal picture makes create return null.
    stage.driver.clearLog();
    EXPECT_EQ(Button::create("no_frame", "", "", Widget::TextureResType::PLIST), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("no_frame"), 1u);
    EXPECT_EQ(Button::create("absent.png"), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("absent.png"), 1u);

    // A missing pressed picture is left out: the normal one shows while pressed.
    Button* partial = Button::create("normal.png", "lost.png");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(stage.driver.countLogLines("lost.png"), 1u);
    EXPECT_EQ(partial->getPressedSprite(), nullptr);
    // Sets the pressed state directly, without a touch. With no pressed sprite to switch to, the
    // normal one must not be hidden.
    partial->setHighlighted(true);
    EXPECT_TRUE(partial->getNormalSprite()->isVisible());

    // Loading a missing picture later keeps the current one.
    Sprite* before = button->getNormalSprite();
    // A failed load returns false and leaves both the sprite object and the content size as they
    // were.
    EXPECT_FALSE(button->loadTextureNormal("gone.png"));
    EXPECT_EQ(stage.driver.countLogLines("gone.png"), 1u);
    EXPECT_EQ(button->getNormalSprite(), before);
    EXPECT_EQ(button->getContentSize(), Size(20, 20));
}

TEST(Button, WidgetAddedAgainAfterCleanupStillTakesTouches) {
    UiStage stage;
    Button* button = Button::create("normal.png");
    ASSERT_NE(button, nullptr);
    button->setPosition({100, 100});
    uitest::recordTouches(button, stage.journal, "b");
    stage.scene->addChild(button);
    // The extra reference keeps the button alive between leaving the scene and being added again.
    // It is released only once the scene holds the button again.
    button->retain();
    button->removeFromParent();
    stage.scene->addChild(button);
    button->release();
    stage.driver.tap({100, 100});
    EXPECT_EQ(stage.journal.str(), "b:BEGAN b:ENDED b:click");

    button->setTouchEnabled(false);
    stage.driver.tap({100, 100});
    // Reading with str() leaves the journal's contents in place, so the unchanged text shows that
    // the second tap added nothing.
    EXPECT_EQ(stage.journal.str(), "b:BEGAN b:ENDED b:click");
}

}  // namespace
}  // namespace engine
