// Menus: which touches a menu claims, the selected look, activation, toggles, labels and
// alignment.
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/menu_item_label.h"
#include "engine/ui/menu_item_toggle.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using uitest::Phase;
using uitest::Step;
using uitest::UiStage;

// The item is 40 x 20 units centred here (80..120, 90..110), in a menu at the origin.
const Vec2 ON{100, 100}, ON_EDGE{119, 109}, OFF{200, 300};

// One item in one menu under a holder node, with a listener beneath them. The item's callback
// writes "fired" and the listener writes "below:..." into the same journal, so one string
// comparison tells who received the touch and in what order.
class MenuTouch : public ::testing::Test {
protected:
    void SetUp() override {
        stage.listenBelow();
        holder = Node::create();
        stage.scene->addChild(holder);
        // The lambda reads the item member when it runs, not when it is made, so comparing the
        // sender with item works even though item is only being assigned here.
        item =
            MenuItemImage::create("normal.png", "pressed.png", "disabled.png", [this](Ref* sender) {
                EXPECT_EQ(sender, item);
                stage.journal.add("fired");
            });
        ASSERT_NE(item, nullptr);
        item->setPosition(ON);
        menu = Menu::create({item});
        ASSERT_NE(menu, nullptr);
        // A new menu sits at the centre of the visible area, not at the origin. Zeroing its
        // position makes the item's coordinates equal to world coordinates, which ON, ON_EDGE and
        // OFF rely on.
        menu->setPosition(Vec2::ZERO);
        holder->addChild(menu);
    }

    // Both halves must hold: with both images showing, or with neither, the look does not count as
    // pressed. A disabled item hides both and so yields false. The item must have a normal and a
    // selected image, since both are dereferenced.
    bool pressedShown() const {
        return item->getSelectedImage()->isVisible() && !item->getNormalImage()->isVisible();
    }

    UiStage stage;
    Node* holder = nullptr;  // the menu's parent
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
};

// Names the single condition that is switched off before the touches of a case. Plain switches
// nothing off.
enum class Setup { Plain, DisabledItem, HiddenItem, HiddenAncestor, DisabledMenu };

// After each step: whether the pressed image shows, and the journal so far.
struct CheckedStep {
    Step step;
    bool pressedShown;
    // The text is cumulative from the start of the case, so a step that should add nothing repeats
    // the text of the step before it.
    const char* journal;
};

struct MenuCase {
    const char* name;
    Setup setup;
    std::vector<CheckedStep> steps;
};

// The press settles the whole touch. Claimed by the menu, it leaves the journal empty until
// "fired"; refused, it goes to the listener below together with its later moves and release, even
// when they land on the item. ON_EDGE (119, 109) is one unit inside the item's right and top edges
// at 120 and 110.
const MenuCase MENU_CASES[] = {
    {"tap fires once, on release",
     Setup::Plain,
     {{{Phase::Press, ON}, true, ""}, {{Phase::Release, ON}, false, "fired"}}},
    {"release at the edge still fires",
     Setup::Plain,
     {{{Phase::Press, ON}, true, ""}, {{Phase::Release, ON_EDGE}, false, "fired"}}},
    {"moving off unselects and releasing off fires nothing",
     Setup::Plain,
     {{{Phase::Press, ON}, true, ""},
      {{Phase::Move, OFF}, false, ""},
      {{Phase::Move, OFF + Vec2(5, 0)}, false, ""},
      {{Phase::Release, OFF}, false, ""}}},
    {"moving back reselects and fires on release",
     Setup::Plain,
     {{{Phase::Press, ON}, true, ""},
      {{Phase::Move, OFF}, false, ""},
      {{Phase::Move, ON_EDGE}, true, ""},
      {{Phase::Release, ON_EDGE}, false, "fired"}}},
    {"cancel unselects without firing",
     Setup::Plain,
     {{{Phase::Press, ON}, true, ""}, {{Phase::Cancel, ON}, false, ""}}},
    {"a press off every item is not claimed and reaches the listener below",
     Setup::Plain,
     {{{Phase::Press, OFF}, false, "below:began"},
      {{Phase::Move, ON}, false, "below:began below:moved"},
      {{Phase::Release, ON}, false, "below:began below:moved below:ended"}}},
    {"a disabled item is not pressed",
     Setup::DisabledItem,
     {{{Phase::Press, ON}, false, "below:began"},
      {{Phase::Release, ON}, false, "below:began below:ended"}}},
    {"an invisible item is not pressed",
     Setup::HiddenItem,
     {{{Phase::Press, ON}, false, "below:began"},
      {{Phase::Release, ON}, false, "below:began below:ended"}}},
    {"an item under an invisible ancestor is not pressed",
     Setup::HiddenAncestor,
     {{{Phase::Press, ON}, false, "below:began"},
      {{Phase::Release, ON}, false, "below:began below:ended"}}},
    {"a disabled menu claims nothing",
     Setup::DisabledMenu,
     {{{Phase::Press, ON}, false, "below:began"},
      {{Phase::Release, ON}, false, "below:began below:ended"}}},
};

TEST_F(MenuTouch, ClaimsOnlyTouchesThatBeginOnAnEnabledVisibleItem) {
    for (const MenuCase& c : MENU_CASES) {
        SCOPED_TRACE(c.name);
        // Each setter runs for every case with an explicit true or false, so what one case
        // switched off is switched on again for the next. All cases share one fixture, and a
        // setter called only when needed would leak into the cases after it.
        item->setEnabled(c.setup != Setup::DisabledItem);
        item->setVisible(c.setup != Setup::HiddenItem);
        holder->setVisible(c.setup != Setup::HiddenAncestor);
        menu->setEnabled(c.setup != Setup::DisabledMenu);
        // Taking the text empties the journal, so the expected strings start from nothing in each
        // case.
        stage.journal.take();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "after step " << i);
            uitest::perform(stage.driver, c.steps[i].step);
            EXPECT_EQ(pressedShown(), c.steps[i].pressedShown);
            EXPECT_EQ(stage.journal.str(), c.steps[i].journal);
        }
        // However the touch ended, the item must be unselected and the menu must have let go of
        // it. Otherwise the next case would start in the middle of a press.
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(MenuTouch, DisabledItemShowsItsDisabledImage) {
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    // Enabling must undo the swap of images as well as allow touches again, so the normal image
    // has to come back and the disabled one has to go.
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getDisabledImage()->isVisible());
}

TEST_F(MenuTouch, FrontMostOverlappingItemTakesTheTouchAndOthersStayUntouched) {
    MenuItemImage* front = MenuItemImage::create("normal.png", "pressed.png",
                                                 [this](Ref*) { stage.journal.add("front"); });
    ASSERT_NE(front, nullptr);
    // The front item spans x 90..130 and the back one 80..120. The press at x 105 is therefore
    // inside both, while the move to x 85 is inside the back item only.
    front->setPosition(ON + Vec2(10, 0));
    // The z-order of 1 puts this item before the fixture's item, which entered through
    // Menu::create. The touch must go by that order.
    menu->addChild(front, 1);
    stage.journal.take();
    stage.driver.press(ON + Vec2(5, 0));  // inside both
    EXPECT_TRUE(front->isSelected());
    EXPECT_FALSE(item->isSelected());
    stage.driver.move(ON - Vec2(15, 0));  // onto the back item only: it is not selected
    EXPECT_FALSE(item->isSelected());
    stage.driver.release(ON - Vec2(15, 0));
    // The empty journal proves three things: the front item did not fire because the finger left
    // it, the back item did not fire because it was never pressed, and the listener below heard
    // nothing because the menu had claimed the touch.
    EXPECT_EQ(stage.journal.str(), "");
}

TEST_F(MenuTouch, CallbackMayRemoveTheMenu) {
    item->setCallback([this](Ref*) {
        // This runs while the menu is still handling the release that fired the item, and the test
        // holds no reference of its own. The menu has to get through the rest of its handler after
        // leaving its parent, and the test must not use the menu pointer afterwards.
        menu->removeFromParent();
        stage.journal.add("removed");
    });
    stage.driver.tap(ON);
    stage.driver.step();
    EXPECT_EQ(stage.journal.str(), "removed");
    stage.driver.tap(ON);  // gone: the touch reaches the listener below
    EXPECT_EQ(stage.journal.str(), "removed below:began below:ended");
}

TEST_F(MenuTouch, MenuAddedAgainAfterCleanupStillTakesTouches) {
    // Removal drops the parent's reference, so the test holds one of its own until the holder has
    // the menu again. Without it the menu could be destroyed between the two calls.
    menu->retain();
    menu->removeFromParent();
    holder->addChild(menu);
    menu->release();
    stage.journal.take();
    stage.driver.tap(ON);
    EXPECT_EQ(stage.journal.str(), "fired");
}

TEST(Menu, DefaultPositionIsTheCentreOfTheVisibleArea) {
    UiStage stage;
    Menu* menu = Menu::create();
    ASSERT_NE(menu, nullptr);
    // Half of the 320 x 568 visible area, which is also the menu's content size.
    EXPECT_EQ(menu->getPosition(), Vec2(160, 284));
    EXPECT_EQ(menu->getContentSize(), Size(320, 568));
    MenuItemImage* item =
        MenuItemImage::create("normal.png", "", [&](Ref*) { stage.journal.add("hit"); });
    ASSERT_NE(item, nullptr);
    menu->addChild(item);  // at (0, 0): the middle of the screen
    stage.scene->addChild(menu);
    // The 40 x 20 item centred on (160, 284) covers 140..180 by 274..294, so (179, 275) is one
    // unit inside its lower-right corner. A hit there confirms both the centre and the size.
    stage.driver.tap({160 + 19, 284 - 9});
    EXPECT_EQ(stage.journal.str(), "hit");
}

TEST(Menu, ItemImagesFromMissingFilesLogOnceEach) {
    UiStage stage;
    stage.driver.clearLog();
    // The normal image is required: without it there is no item. The missing selected image
    // further down is tolerated, and the item is created with a null in its place.
    EXPECT_EQ(MenuItemImage::create("absent.png", "pressed.png"), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("absent.png"), 1u);
    MenuItemImage* item = MenuItemImage::create("normal.png", "gone.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("gone.png"), 1u);
    // The size comes from the normal image, so the missing selected one does not change it.
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    // Without a selected image the normal one stays while selected.
    item->selected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST(Menu, ToggleAdvancesAndWrapsBeforeTheCallback) {
    UiStage stage;
    // Pictures are given in pixels at two to the unit, so this one measures 60 x 20 units. It
    // differs in width from the 40 x 20 first item, which lets the size check below notice the
    // change of sub-item.
    stage.savePicture("wide.png", 120, 40, uitest::WHITE);
    MenuItemImage* a = MenuItemImage::create("normal.png", "pressed.png");
    MenuItemImage* b = MenuItemImage::create("wide.png", "");
    MenuItemImage* c = MenuItemImage::create("disabled.png", "");
    std::vector<unsigned int> seen;
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&seen](Ref* sender) {
            // The index is read inside the callback, so the recorded values show that the toggle
            // advances before it calls back. Were the order reversed, the first entry would be 0.
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {a, b, c});
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 20));
    toggle->setPosition({100, 100});
    Menu* menu = Menu::create({toggle});
    menu->setPosition(Vec2::ZERO);
    stage.scene->addChild(menu);

    stage.driver.press({100, 100});
    EXPECT_TRUE(a->isSelected());  // the shown sub-item carries the selected look
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    stage.driver.release({100, 100});
    EXPECT_FALSE(a->isSelected());
    for (int i = 0; i < 3; ++i) stage.driver.tap({100, 100});
    // The press and release above gave 1, and the three taps gave 2, then 0 by wrapping after the
    // third sub-item, then 1.
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), b);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 20));
    // Only the shown sub-item is a child. The other two hang on the toggle in some other way,
    // since the index wraps round to them again.
    ASSERT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren()[0], b);

    toggle->setSelectedIndex(2);  // no callback
    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 2u);
    EXPECT_EQ(seen.size(), 4u);
    toggle->setEnabled(false);
    // Index 2 is showing c, so disabling the toggle has to reach that sub-item too, not just the
    // toggle.
    EXPECT_FALSE(c->isEnabled());
    stage.driver.tap({100, 100});
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Menu, LabelItemZoomsWhilePressedAndShowsTheDisabledColour) {
    UiStage stage;
    Label* label = Label::createWithSystemFont("Play", "Arial", 20);
    ASSERT_NE(label, nullptr);
    int fired = 0;
    MenuItemLabel* item = MenuItemLabel::create(label, [&fired](Ref*) { ++fired; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    // An empty label would pass the size comparison above with zero on both sides and leave
    // nothing to touch, so the width is checked as well.
    EXPECT_GT(item->getContentSize().width, 0);
    item->setPosition({160, 100});
    Menu* menu = Menu::create({item});
    menu->setPosition(Vec2::ZERO);
    stage.scene->addChild(menu);

    stage.driver.press({160, 100});
    // The zoom is animated on the manual clock, so time has to be advanced before the full scale
    // can be expected.
    stage.driver.advance(0.2);
    EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::ZOOM);
    stage.driver.release({160, 100});
    EXPECT_EQ(fired, 1);
    // Releasing on the item restores the scale at once, without a frame passing. The second check
    // after 0.2 s makes sure that no zoom still running changes it again.
    EXPECT_FLOAT_EQ(item->getScale(), 1);
    stage.driver.advance(0.2);
    EXPECT_FLOAT_EQ(item->getScale(), 1);

    stage.driver.press({160, 100});
    stage.driver.advance(0.2);
    stage.driver.move({160, 300});  // off: zooms back without firing
    stage.driver.advance(0.2);
    EXPECT_FLOAT_EQ(item->getScale(), 1);
    stage.driver.release({160, 300});
    EXPECT_EQ(fired, 1);

    item->setEnabled(false);
    // The disabled colour goes to the label itself. Enabling must bring back the label's own
    // colour, which is white here because the test never set another.
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    stage.driver.tap({160, 100});
    EXPECT_EQ(fired, 1);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B::WHITE);
}

TEST(Menu, AlignmentStacksItemsCentredOnTheOrigin) {
    UiStage stage;
    stage.savePicture("tall.png", 20, 40, uitest::WHITE);  // 10 x 20 units
    stage.savePicture("flat.png", 60, 20, uitest::WHITE);  // 30 x 10 units
    MenuItemImage* a = MenuItemImage::create("tall.png", "");
    MenuItemImage* b = MenuItemImage::create("flat.png", "");
    MenuItemImage* c = MenuItemImage::create("tall.png", "");
    // Alignment must use the scaled size: 5 x 10 units for this item instead of 10 x 20.
    c->setScale(0.5f);
    Menu* menu = Menu::create({a, b, c});
    ASSERT_NE(menu, nullptr);

    // Heights 20, 10 and 10 (scaled) with 5 between: 50 in all, from +25 down to -25.
    menu->alignItemsVertically(5);
    // Items are laid out from the top in the order they were added. The first spans 25 to 5,
    // centre 15; after a gap of 5 the second spans 0 to -10, centre -5; the third spans -15 to
    // -25, centre -20.
    EXPECT_EQ(a->getPosition(), Vec2(0, 15));
    EXPECT_EQ(b->getPosition(), Vec2(0, -5));
    EXPECT_EQ(c->getPosition(), Vec2(0, -20));

    // Widths 10, 30 and 5 with 10 between: 65 in all, from -32.5 to +32.5.
    menu->alignItemsHorizontallyWithPadding(10);
    // From the left, the first spans -32.5 to -22.5, the second -12.5 to 17.5 and the third 27.5
    // to 32.5. The y of each must return to 0, since the vertical alignment before left two other
    // heights and one above the origin.
    EXPECT_EQ(a->getPosition(), Vec2(-27.5f, 0));
    EXPECT_EQ(b->getPosition(), Vec2(2.5f, 0));
    EXPECT_EQ(c->getPosition(), Vec2(30, 0));
}

}  // namespace
}  // namespace engine
