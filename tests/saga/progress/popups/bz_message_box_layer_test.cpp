// The saga's message box over a saga screen whose own layer counts the touches reaching it.
#include "saga/progress/bz_message_box_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/instant_actions.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "frame/ui/animation_sprite.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace {

using Buzzaria::BZMessageBoxLayer;
using popuptest::PopupStage;

// Puts a counting listener on the screen under the box, so a touch the box lets through shows up
// in screenTouches. The recorded actions note their name and the node that ran them, which lets a
// test check both the order and the target. The listener and the actions capture this, so the
// stage has to outlive whatever may still fire them.
class BoxStage : public PopupStage {
public:
    BoxStage() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch, so the count goes up once per press that gets this far,
        // whatever moves or releases follow.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++screenTouches;
            return true;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, screen);
    }
    // CallFuncN hands the callback the node running it, which is how a test learns whether the box
    // or the screen ran the action. The name is kept as a bare pointer until then, so pass a
    // literal.
    engine::FiniteTimeAction* record(const char* name) {
        return engine::CallFuncN::create([this, name](engine::Node* target) {
            ran.push_back(name);
            runners.push_back(target);
        });
    }
    // Through the screen's showPopUpMessage, as every saga screen shows it.
    BZMessageBoxLayer* show(bool withNo, const char* yesText = nullptr,
                            const char* noText = nullptr) {
        // A null no action is what asks for the single button form; noText alone does not add a
        // button.
        screen->showPopUpMessage("Title", "A message", nullptr, record("yes"), yesText,
                                 withNo ? record("no") : nullptr, noText);
        driver.step();
        // The box is looked up by tag because showPopUpMessage's result is not used here. The cast
        // gives null when there is no such child, so callers assert on it before going on.
        return dynamic_cast<BZMessageBoxLayer*>(
            screen->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
    }
    // Usable after the box has been removed, since the pointer is compared and not followed.
    bool boxShown(const BZMessageBoxLayer* box) const { return holds(screen, box); }

    int screenTouches = 0;
    std::vector<std::string> ran;
    std::vector<engine::Node*> runners;
};

std::string buttonText(const AnimationSprite* button) {
    for (engine::Node* child : button->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "<none>";
}

TEST(BZMessageBox, OneOrTwoButtonsWithYesOnTheRightAndTheirTexts) {
    struct Case {
        const char* name;
        bool withNo;
        const char* yesText;
        const char* noText;
        const char* shownYes;
        const char* shownNo;  // null: no no button
        // Fraction of the panel's width: a lone yes button sits in the middle, and beside a no
        // button it moves to three quarters. On a panel 400 wide that is x 200 or 300, with no at
        // 100.
        float yesX;
    };
    const Case cases[] = {
        {"yes alone, default text", false, nullptr, nullptr, "OK", nullptr, 0.5f},
        {"yes alone, given text", false, "PLAY", nullptr, "PLAY", nullptr, 0.5f},
        {"two buttons, default texts", true, nullptr, nullptr, "OK", "CANCEL", 0.75f},
        {"two buttons, given texts", true, "YES", "NO", "YES", "NO", 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage per case keeps the sound count at one opening; a shared stage would add up
        // the openings of earlier cases.
        BoxStage stage;
        BZMessageBoxLayer* box = stage.show(c.withNo, c.yesText, c.noText);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getLocalZOrder(), GameBaseLayer::Z_ORDER_POPUP);
        const engine::Size panel = box->getPanel()->getContentSize();
        EXPECT_EQ(buttonText(box->getYesButton()), c.shownYes);
        EXPECT_EQ(box->getYesButton()->getPosition(),
                  engine::Vec2(c.yesX * panel.width, 0.18f * panel.height));
        if (c.shownNo) {
            ASSERT_NE(box->getNoButton(), nullptr);
            EXPECT_EQ(buttonText(box->getNoButton()), c.shownNo);
            EXPECT_EQ(box->getNoButton()->getPosition(),
                      engine::Vec2(0.25f * panel.width, 0.18f * panel.height));
        } else {
            EXPECT_EQ(box->getNoButton(), nullptr);
        }
        EXPECT_EQ(box->getTitleLabel()->getString(), "Title");
        EXPECT_EQ(box->getMessageLabel()->getString(), "A message");
        EXPECT_EQ(stage.countSound("sfx_popup_open.mp3"), 1u);
    }
}

// Compares the same single button under two texts, so the text is the only thing that can make the
// difference.
TEST(BZMessageBox, OnlyAResumeButtonIdles) {
    for (const char* text : {"RESUME", "OK"}) {
        SCOPED_TRACE(text);
        BoxStage stage;
        BZMessageBoxLayer* box = stage.show(false, text);
        ASSERT_NE(box, nullptr);
        // One second is past the slide in, which the slide test finds finished after 0.6 s, so an
        // action still running on the button is its idle.
        stage.driver.advance(1);
        // The text is made a std::string first, as comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(box->getYesButton()->getNumberOfRunningActions() > 0,
                  std::string(text) == "RESUME");
    }
}

TEST(BZMessageBox, TouchesWhileSlidingAreIgnoredAndYesRunsAfterTheSlideOut) {
    BoxStage stage;
    BZMessageBoxLayer* box = stage.show(true);
    ASSERT_NE(box, nullptr);
    // show() has run just one frame, so the box is still on its way in.
    EXPECT_TRUE(box->isSliding());
    // Sliding in: a tap on yes presses nothing.
    stage.driver.press(PopupStage::centreOf(box->getYesButton()));
    EXPECT_EQ(box->getPressedButton(), nullptr);
    stage.driver.release(PopupStage::centreOf(box->getYesButton()));
    stage.driver.advance(0.6);
    EXPECT_FALSE(box->isSliding());
    EXPECT_TRUE(stage.ran.empty());

    // Pressed, then moved off: released without an action.
    stage.driver.press(PopupStage::centreOf(box->getYesButton()));
    EXPECT_EQ(box->getPressedButton(), box->getYesButton());
    // Moving from yes to no clears the press and does not hand it to the no button, so the release
    // there must run neither action.
    stage.driver.move(PopupStage::centreOf(box->getNoButton()));
    EXPECT_EQ(box->getPressedButton(), nullptr);
    stage.driver.release(PopupStage::centreOf(box->getNoButton()));
    EXPECT_TRUE(stage.ran.empty());

    // The tap only starts the slide out; the yes action has to wait until the slide ends.
    stage.tapOn(box->getYesButton());
    EXPECT_EQ(stage.countSound("bzclick.mp3"), 1u);
    EXPECT_TRUE(box->isSliding());
    // Sliding out: the no button does nothing either.
    stage.tapOn(box->getNoButton());
    // Half a second after the tap the box is still there and nothing has run. The next 0.6 s takes
    // it to about 1.1 s, by which time the action has run and the box is gone.
    stage.driver.advance(0.5);
    EXPECT_TRUE(stage.ran.empty());
    EXPECT_TRUE(stage.boxShown(box));
    stage.driver.advance(0.6);
    EXPECT_EQ(stage.ran, std::vector<std::string>{"yes"});
    ASSERT_EQ(stage.runners.size(), 1u);
    // The action runs on the screen, not on the box, so removing the box cannot cut it short.
    EXPECT_EQ(stage.runners[0], stage.screen);
    EXPECT_FALSE(stage.boxShown(box));
    // Every touch went to the box, none to the screen under it.
    EXPECT_EQ(stage.screenTouches, 0);
}

TEST(BZMessageBox, CloseSlidesOutWithoutAnAction) {
    BoxStage stage;
    BZMessageBoxLayer* box = stage.show(true);
    ASSERT_NE(box, nullptr);
    stage.driver.advance(0.6);
    // Closing this way takes the same slide but drops both actions, although the box was given a
    // yes and a no.
    box->closePopUpMessage();
    stage.driver.advance(0.6);
    EXPECT_FALSE(stage.boxShown(box));
    EXPECT_TRUE(stage.ran.empty());
    // A second box replaces the first.
    BZMessageBoxLayer* first = stage.show(false);
    // Asked for while the first box is one frame into its slide in. Both use the same tag, so this
    // lookup returns the second only if the first has already left the screen.
    BZMessageBoxLayer* second = stage.show(false, "AGAIN");
    EXPECT_NE(first, second);
    EXPECT_FALSE(stage.boxShown(first));
    EXPECT_TRUE(stage.boxShown(second));
}

}  // namespace
