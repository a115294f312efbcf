// Page views: turning by swipe and by scrollToPage under the manual clock, drags that spring
// back, taps that belong to a button inside a page, and page bookkeeping.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using ui::Button;
using ui::Layout;
using ui::PageView;
using uitest::Phase;
using uitest::Step;
using uitest::UiStage;

// A 100 x 80 view with its lower-left corner at (50, 200) and three pages; a button in the
// middle of pages 0 and 1. On page 0, page 1's button lies at (200, 240), outside the view.
class PageViewTouch : public ::testing::Test {
protected:
    // In the view's own coordinates this is (80, 20). The 40 x 20 button centred at (50, 40)
    // covers 30..70 by 30..50, so a press here goes to the view and not to a button.
    static constexpr Vec2 EMPTY{130, 220};  // a spot of page 0 without a button
    // The view's corner (50, 200) plus the button's place (50, 40) in its page. It is the middle
    // of whichever button belongs to the current page.
    static constexpr Vec2 BUTTON{100, 240};

    void SetUp() override {
        stage.listenBelow();
        view = PageView::create();
        ASSERT_NE(view, nullptr);
        view->setContentSize({100, 80});
        view->setPosition({50, 200});
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setContentSize({100, 80});
            // The tag records the page's first index and stays with it, so the bookkeeping test
            // can follow pages while their indices change.
            page->setTag(i);
            view->addPage(page);
        }
        for (int i = 0; i < 2; ++i) {
            buttons[i] = Button::create("normal.png");
            ASSERT_NE(buttons[i], nullptr);
            buttons[i]->setPosition({50, 40});
            view->getPage(i)->addChild(buttons[i]);
            uitest::recordTouches(buttons[i], stage.journal, "b" + std::to_string(i));
        }
        view->addEventListener([this](Ref* sender, PageView::EventType type) {
            EXPECT_EQ(sender, view);
            EXPECT_EQ(type, PageView::EventType::TURNING);
            // The index is read when the event arrives, so the journal also shows that the current
            // page is already the new one by then.
            stage.journal.add("turning:" + std::to_string(view->getCurrentPageIndex()));
        });
        stage.scene->addChild(view);
    }

    UiStage stage;
    PageView* view = nullptr;
    Button* buttons[2] = {};
};

TEST_F(PageViewTouch, SwipeLongerThanTheThresholdTurnsOnePage) {
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(view->getTurnThreshold(), 25);
    // The finger travels 40 units in all, beyond the threshold of 25. The offset is checked before
    // the release, when it still equals the finger's travel.
    uitest::perform(stage.driver, {{Phase::Press, EMPTY},
                                   {Phase::Move, EMPTY - Vec2(20, 0)},
                                   {Phase::Move, EMPTY - Vec2(40, 0)}});
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -40);  // the pages follow the finger
    stage.driver.release(EMPTY - Vec2(40, 0));
    // The index changes on release, while the pages are still gliding. The event waits for the end
    // of the glide, which is why the journal is still empty a frame later.
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_TRUE(view->isScrolling());
    stage.driver.step();
    EXPECT_LT(view->getScrollOffset(), -40);
    EXPECT_GT(view->getScrollOffset(), -100);
    EXPECT_EQ(stage.journal.str(), "");
    stage.driver.advance(PageView::SCROLL_SECONDS);
    EXPECT_EQ(view->getScrollOffset(), -100);
    EXPECT_FALSE(view->isScrolling());
    // A whole extra second passes so that a second event, if one were sent, would show up in the
    // journal.
    stage.driver.advance(1);
    EXPECT_EQ(stage.journal.str(), "turning:1");
}

TEST_F(PageViewTouch, ScrollToPageGlidesForThreeTenthsOfASecondAndLandsExactly) {
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    float previous = view->getScrollOffset();
    // The 17 frames before the last must each move the pages further left without reaching -200,
    // and no event may come early. Frame 18 completes the 0.3 s and has to land on the exact
    // value, hence the plain equality after the loop.
    for (int frame = 1; frame < 18; ++frame) {
        stage.driver.step();
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        EXPECT_LT(view->getScrollOffset(), previous);
        EXPECT_GT(view->getScrollOffset(), -200);
        EXPECT_EQ(stage.journal.str(), "");
        previous = view->getScrollOffset();
    }
    stage.driver.step();  // 18 frames: 0.3 s
    EXPECT_EQ(view->getScrollOffset(), -200);
    EXPECT_EQ(stage.journal.take(), "turning:2");
    stage.driver.advance(1);
    view->scrollToPage(2);  // already there
    // With three pages, index 9 becomes 2. That is the current page, so this call is as silent as
    // the one before it.
    view->scrollToPage(9);  // clamped to the last page
    stage.driver.advance(1);
    EXPECT_EQ(stage.journal.str(), "");
    EXPECT_EQ(view->getScrollOffset(), -200);

    // A glide there and back before it ends reports nothing: the view rests where it began.
    view->scrollToPage(1);
    // Five of the 18 frames: the glide towards page 1 is under way but not finished when it is
    // turned back.
    stage.driver.steps(5);
    view->scrollToPage(2);
    stage.driver.advance(1);
    EXPECT_EQ(view->getScrollOffset(), -200);
    EXPECT_EQ(stage.journal.str(), "");

    view->setCurrentPageIndex(0);  // a jump, without an event
    EXPECT_EQ(view->getScrollOffset(), 0);
    EXPECT_EQ(stage.journal.str(), "");
}

enum class Start { FirstPage, LastPage, ScaledView };

struct DragCase {
    const char* name;
    Start start;
    std::vector<Step> steps;
};

// The limit is 25 units in the view's own scale. The first drag covers 20. The next three cover
// 80, but two of them have no page to turn to and one is cancelled. The last covers 40 in the
// world, which the doubled scale makes 20.
const DragCase STAYING_DRAGS[] = {
    {"a drag shorter than the threshold springs back",
     Start::FirstPage,
     {{Phase::Press, {130, 220}}, {Phase::Move, {110, 220}}, {Phase::Release, {110, 220}}}},
    {"a drag right on the first page",
     Start::FirstPage,
     {{Phase::Press, {60, 220}}, {Phase::Move, {140, 220}}, {Phase::Release, {140, 220}}}},
    {"a drag left on the last page",
     Start::LastPage,
     {{Phase::Press, {140, 220}}, {Phase::Move, {60, 220}}, {Phase::Release, {60, 220}}}},
    {"a cancelled long drag",
     Start::FirstPage,
     {{Phase::Press, {140, 220}}, {Phase::Move, {60, 220}}, {Phase::Cancel, {60, 220}}}},
    {"on a view scaled twice 40 units of finger are 20 of the view",
     Start::ScaledView,
     {{Phase::Press, {130, 220}}, {Phase::Move, {90, 220}}, {Phase::Release, {90, 220}}}},
};

TEST_F(PageViewTouch, ShortOrBlockedDragsDoNotTurn) {
    for (const DragCase& c : STAYING_DRAGS) {
        SCOPED_TRACE(c.name);
        int page = c.start == Start::LastPage ? 2 : 0;
        // Jumping to a page sends no event, so preparing a case adds no turning entry. The scale
        // is set for every case as well, so that a doubled one cannot carry over to a later drag.
        view->setCurrentPageIndex(page);
        view->setScale(c.start == Start::ScaledView ? 2.0f : 1.0f);
        stage.journal.take();
        uitest::perform(stage.driver, c.steps);
        // Half a second outlasts the 0.3 s glide, so the view is at rest when its offset is
        // compared.
        stage.driver.advance(0.5);
        EXPECT_EQ(view->getCurrentPageIndex(), page);
        EXPECT_EQ(view->getScrollOffset(), -100.0f * page);
        EXPECT_EQ(stage.journal.str(), "");
    }
}

TEST_F(PageViewTouch, TapWithATinyMoveBelongsToTheButtonInsideThePage) {
    // A shift of 6 units sideways still counts as a tap. The button gets the move and the click,
    // and the pages must not shift even by those few units.
    uitest::perform(stage.driver, {{Phase::Press, BUTTON},
                                   {Phase::Move, BUTTON + Vec2(-6, 1)},
                                   {Phase::Release, BUTTON + Vec2(-6, 1)}});
    EXPECT_EQ(stage.journal.str(), "b0:BEGAN b0:MOVED b0:ENDED b0:click");
    EXPECT_EQ(view->getScrollOffset(), 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(PageViewTouch, DragStartingOnAButtonTakesTheTouchAwayFromIt) {
    uitest::perform(stage.driver, {{Phase::Press, BUTTON},
                                   {Phase::Move, BUTTON - Vec2(4, 0)},
                                   {Phase::Move, BUTTON - Vec2(40, 0)}});
    // The 4-unit move still reaches the button. The 40-unit one makes the view take over, and the
    // button hears CANCELED in place of a second MOVED.
    EXPECT_EQ(stage.journal.str(), "b0:BEGAN b0:MOVED b0:CANCELED");
    EXPECT_FALSE(buttons[0]->isHighlighted());
    // The travel counts from the press, so the 4 units that the button received are part of the
    // 40.
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -40);
    // The button slides along with its page, so the finger stays over its middle. The missing
    // click therefore comes from the cancelled touch and not from the finger having left the
    // button.
    stage.driver.move(BUTTON - Vec2(45, 0));
    stage.driver.release(BUTTON - Vec2(45, 0));  // over the button's old place: no click
    stage.driver.advance(0.5);
    EXPECT_EQ(stage.journal.str(), "b0:BEGAN b0:MOVED b0:CANCELED turning:1");
    EXPECT_EQ(view->getScrollOffset(), -100);
}

TEST_F(PageViewTouch, ButtonsOutsideTheViewAreNotTouched) {
    stage.driver.tap({200, 240});  // page 1's button, clipped away
    EXPECT_EQ(stage.journal.take(), "below:began below:ended");
    // Turning to page 1 brings its button to the spot where page 0's button was, so the same point
    // now has to reach b1.
    view->setCurrentPageIndex(1);
    stage.driver.tap(BUTTON);
    EXPECT_EQ(stage.journal.take(), "b1:BEGAN b1:ENDED b1:click");
    view->setVisible(false);  // the pages' buttons and the view itself stop taking touches
    stage.driver.tap(BUTTON);
    EXPECT_EQ(stage.journal.take(), "below:began below:ended");
}

TEST_F(PageViewTouch, PagesKeepTheirPlaceWhenOthersComeAndGo) {
    auto tags = [this] {
        std::string out;
        for (Layout* page : view->getPages()) out += std::to_string(page->getTag());
        return out;
    };
    view->setCurrentPageIndex(1);
    Layout* extra = Layout::create();  // no size: gets the view's
    extra->setTag(7);
    view->insertPage(extra, 0);
    EXPECT_EQ(tags(), "7012");
    EXPECT_EQ(extra->getContentSize(), Size(100, 80));
    // Inserting before the current page moves its index from 1 to 2. The offset follows to -200,
    // so the same page stays in view.
    EXPECT_EQ(view->getCurrentPageIndex(), 2);  // still the page tagged 1
    EXPECT_EQ(view->getScrollOffset(), -200);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->getPage(i)->getPositionX(), 100.0f * i);

    view->removePage(extra);
    EXPECT_EQ(tags(), "012");
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(view->getPage(1)->getPositionX(), 100);
    view->removePageAtIndex(1);  // the current page: its successor shows
    EXPECT_EQ(tags(), "02");
    // The index stays 1 but now means the page tagged 2. When that page is removed as well there
    // is no successor, so the index falls back to 0.
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    view->removePageAtIndex(1);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getPage(5), nullptr);
    view->insertPage(Layout::create(), 99);  // past the end: appended
    EXPECT_EQ(view->getPages().size(), 2u);

    view->removeAllPages();
    EXPECT_TRUE(view->getPages().empty());
    // With no pages left the index is -1, and code that passes it on as a page index has to allow
    // for that. Asking to scroll in this state leaves it unchanged.
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    view->scrollToPage(1);  // nothing to scroll to
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    stage.driver.step();
    // The current index changed several times above, but adding and removing pages is not a turn
    // and must not send the event.
    EXPECT_EQ(stage.journal.str(), "");
}

}  // namespace
}  // namespace engine
