// The classic message box on a screen whose own layer counts the touches reaching it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/scenes/cx_message_box_layer.h"
#include "engine/actions/instant_actions.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/layer.h"
#include "engine/text/label.h"
#include "scene_stage.h"

using namespace Corundex;
using displaytest::SceneStage;

namespace {

// Puts a message box over a layer that counts the touches it receives, and records which action
// ran and on which node. A test calls show, which creates the box and adds it to the screen, then
// advances time past the slide-in before touching a button. The slide-out follows, and only at its
// end are the action and the removal of the box expected. The tests read the outcome from the
// recorded names and nodes, the touch count and the box's presence among the screen's children.
class BoxStage : public SceneStage {
public:
    BoxStage() {
        scene = engine::Scene::create();
        screen = engine::Layer::create();
        scene->addChild(screen);
        owner = engine::Node::create();
        screen->addChild(owner);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch. The count rises once per press, however the touch moves
        // or ends afterwards.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++screenTouches;
            return true;
        };
        // The listener is tied to the screen node, so its turn follows the scene graph and the box
        // added above it is asked first. With a fixed priority the count would say nothing about
        // what the box lets through.
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, screen);
        driver.run(scene);
    }

    // A box reporting to `owner`, added to the screen with z-order 10.
    CXMessageBoxLayer* show(bool withNo) {
        // Each recorded action appends its name and the node it ran on, so ran and runners stay
        // the same length and match by index.
        auto record = [this](const char* name) {
            return engine::CallFuncN::create([this, name](engine::Node* target) {
                ran.push_back(name);
                runners.push_back(target);
            });
        };
        box = CXMessageBoxLayer::create(nullptr, "Do you want to continue the last game ?", owner,
                                        record("yes"), nullptr, withNo ? record("no") : nullptr,
                                        nullptr, false);
        if (box) screen->addChild(box, 10);
        driver.step();
        return box;
    }
    // Compares pointers only: a removed box is freed at the end of its frame.
    bool boxShown() const {
        for (engine::Node* child : screen->getChildren())
            if (child == box) return true;
        return false;
    }

    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;
    engine::Node* owner = nullptr;
    CXMessageBoxLayer* box = nullptr;
    int screenTouches = 0;
    std::vector<std::string> ran;
    std::vector<engine::Node*> runners;
};

// Loads the file again and compares texture pointers, which relies on sprites of one file sharing
// a cached texture. A null node, or one that is not a sprite, gives false.
bool sameTexture(engine::Node* node, const char* file) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::Sprite* reference = engine::Sprite::create(file);
    return sprite && reference && sprite->getTexture() == reference->getTexture();
}

}  // namespace

TEST(CXMessageBox, TwoButtonsWithANoActionAndASingleOkWithout) {
    struct Case {
        bool withNo;
        const char* yesPicture;
    };
    for (const Case& c : {Case{true, "Yes_btn.png"}, Case{false, "Button_BE.png"}}) {
        SCOPED_TRACE(c.yesPicture);
        BoxStage stage;
        CXMessageBoxLayer* box = stage.show(c.withNo);
        ASSERT_NE(box, nullptr);
        const engine::Size dialog = box->getDialog()->getContentSize();
        engine::Node* yes = box->getYesButton();
        ASSERT_NE(yes, nullptr);
        EXPECT_TRUE(sameTexture(yes, c.yesPicture));
        EXPECT_FLOAT_EQ(yes->getPositionY(), 0);
        if (c.withNo) {
            engine::Node* no = box->getNoButton();
            ASSERT_NE(no, nullptr);
            EXPECT_TRUE(sameTexture(no, "No_btn.png"));
            // Both buttons are placed by the width of the No button. With a dialog 300 wide and a
            // No button 80 wide, Yes is centred at 150 + 40 + 10 = 200 and No at 150 - 40 - 10 =
            // 100.
            const float noWidth = no->getContentSize().width;
            EXPECT_FLOAT_EQ(yes->getPositionX(), dialog.width / 2 + noWidth / 2 + 10);
            EXPECT_FLOAT_EQ(no->getPositionX(), dialog.width / 2 - noWidth / 2 - 10);
            EXPECT_FLOAT_EQ(no->getPositionY(), 0);
        } else {
            EXPECT_EQ(box->getNoButton(), nullptr);
            EXPECT_FLOAT_EQ(yes->getPositionX(), dialog.width / 2);
            // The single button uses a picture without a caption of its own, so the caption must
            // be its one child; the assertion also guards the index below.
            ASSERT_EQ(yes->getChildrenCount(), 1u);
            EXPECT_TRUE(sameTexture(yes->getChildren().at(0), "Ok_TEXT.png"));
        }
        // The text at the dialog's centre.
        bool textShown = false;
        // The position is checked only on a matching label, so the flag is needed to fail the test
        // when no such label exists.
        for (engine::Node* child : box->getDialog()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == "Do you want to continue the last game ?") {
                textShown = true;
                EXPECT_EQ(label->getPosition(), engine::Vec2(dialog.width / 2, dialog.height / 2));
            }
        }
        EXPECT_TRUE(textShown);
    }
}

TEST(CXMessageBox, TheDialogSlidesInFromTheLeftToTheCentre) {
    BoxStage stage;
    CXMessageBoxLayer* box = stage.show(false);
    ASSERT_NE(box, nullptr);
    engine::Sprite* dialog = box->getDialog();
    // The box has had one frame since it was added, so the slide is still running and the dialog
    // is still left of the screen edge.
    EXPECT_NE(dialog->getActionByTag(CXMessageBoxLayer::ARRIVE_ACTION_TAG), nullptr);
    EXPECT_LT(dialog->getPositionX(), 0);
    // Just over the length of the slide-in: the action is gone and the dialog rests at the middle
    // of the 320 x 568 screen.
    stage.driver.advance(0.55);
    EXPECT_EQ(dialog->getActionByTag(CXMessageBoxLayer::ARRIVE_ACTION_TAG), nullptr);
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(160, 284));
}

TEST(CXMessageBox, AButtonRunsItsActionOnTheParentAfterTheOneSecondSlideOut) {
    struct Case {
        const char* name;
        bool withNo;
        bool tapNo;
        const char* expected;
    };
    for (const Case& c :
         {Case{"single OK", false, false, "yes"}, Case{"yes of two", true, false, "yes"},
          Case{"no of two", true, true, "no"}}) {
        SCOPED_TRACE(c.name);
        BoxStage stage;
        CXMessageBoxLayer* box = stage.show(c.withNo);
        ASSERT_NE(box, nullptr);
        // The slide-in must be over first, because the tap aims at the place where the button is
        // at that moment.
        stage.driver.advance(0.6);
        engine::Node* button = c.tapNo ? box->getNoButton() : box->getYesButton();
        stage.tapOn(button);
        EXPECT_NE(box->getDialog()->getActionByTag(CXMessageBoxLayer::LEAVE_ACTION_TAG), nullptr);
        // The two advances bracket the one-second slide-out: after 0.9 s nothing may have run,
        // after 1.1 s in all the action must have.
        stage.driver.advance(0.9);
        EXPECT_TRUE(stage.ran.empty()) << "before the slide-out has finished";
        EXPECT_TRUE(stage.boxShown());
        stage.driver.advance(0.2);
        EXPECT_EQ(stage.ran, std::vector<std::string>{c.expected});
        // Exactly one run is required before its node is read; a second run would show up here
        // too.
        ASSERT_EQ(stage.runners.size(), 1u);
        EXPECT_EQ(stage.runners[0], stage.owner);
        EXPECT_FALSE(stage.boxShown()) << "the box removed itself";
        EXPECT_EQ(stage.screenTouches, 0);
    }
}

TEST(CXMessageBox, ATouchReleasedOffTheButtonDoesNothing) {
    BoxStage stage;
    CXMessageBoxLayer* box = stage.show(true);
    ASSERT_NE(box, nullptr);
    stage.driver.advance(0.6);
    engine::Node* yes = box->getYesButton();
    stage.driver.press(SceneStage::centreOf(yes));
    stage.driver.step();
    // Half grey marks the pressed button. Moving off it must bring back white at once, before the
    // finger is lifted.
    EXPECT_EQ(yes->getColor(), (engine::Color3B{128, 128, 128}));
    stage.driver.move(engine::Vec2(160, 500));
    EXPECT_EQ(yes->getColor(), engine::Color3B::WHITE);
    stage.driver.release(engine::Vec2(160, 500));
    // Longer than a whole slide-out, so an action wrongly started by the release would have run by
    // now.
    stage.driver.advance(1.5);
    EXPECT_TRUE(stage.ran.empty());
    EXPECT_TRUE(stage.boxShown());
    EXPECT_EQ(box->getDialog()->getActionByTag(CXMessageBoxLayer::LEAVE_ACTION_TAG), nullptr);
    EXPECT_EQ(box->getDialog()->getPosition(), engine::Vec2(160, 284));
}

TEST(CXMessageBox, TouchesAreSwallowedWhileTheBoxIsUp) {
    BoxStage stage;
    CXMessageBoxLayer* box = stage.show(false);
    ASSERT_NE(box, nullptr);
    stage.driver.advance(0.6);
    stage.driver.tap(engine::Vec2(20, 20));                    // the dimmed screen
    stage.driver.tap(SceneStage::centreOf(box->getDialog()));  // the dialog, off the button
    stage.tapOn(box->getYesButton());
    // The button has already been used and the box is leaving, yet this touch may neither start a
    // second action nor fall through to the screen.
    stage.driver.tap(SceneStage::centreOf(box->getDialog()));  // during the slide-out
    stage.driver.advance(1.1);
    EXPECT_EQ(stage.ran, std::vector<std::string>{"yes"}) << "one action for all the taps";
    EXPECT_EQ(stage.screenTouches, 0);
    EXPECT_FALSE(stage.boxShown());
    // The same point as the first tap. That it counts now shows that the listener works and that
    // the earlier zero came from the box swallowing the touches.
    stage.driver.tap(engine::Vec2(20, 20));
    EXPECT_EQ(stage.screenTouches, 1) << "the screen gets touches again once the box is gone";
}
