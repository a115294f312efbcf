// Scroll view: dragging along the allowed directions, clamping, spring back, flings, animated
// offsets, which touches it claims, touches reaching other listeners, subclass handlers and
// clipping.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/graphics/draw_node.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/events/event_test_support.h"

namespace engine {
namespace {

using test_support::Journal;
using test_support::recordingTouchListener;
using testing::HeadlessDriver;
using Direction = ScrollView::Direction;

// A view that journals its four handlers before the base handles them.
class JournalingScrollView : public ScrollView {
public:
    static JournalingScrollView* create(Size viewSize, Journal* journal) {
        auto* view = createAutoreleased<JournalingScrollView>(viewSize, nullptr);
        // The handlers use the journal without a null check, so it has to be set before the view
        // can receive a touch.
        view->journal = journal;
        return view;
    }
    bool onTouchBegan(Touch* touch, Event* event) override {
        // The base runs first here because its answer decides which word is recorded. The other
        // three handlers write their word before calling the base.
        bool claimed = ScrollView::onTouchBegan(touch, event);
        journal->add(claimed ? "view:began" : "view:refused");
        return claimed;
    }
    void onTouchMoved(Touch* touch, Event* event) override {
        journal->add("view:moved");
        ScrollView::onTouchMoved(touch, event);
    }
    void onTouchEnded(Touch* touch, Event* event) override {
        journal->add("view:ended");
        ScrollView::onTouchEnded(touch, event);
    }
    void onTouchCancelled(Touch* touch, Event* event) override {
        journal->add("view:cancelled");
        ScrollView::onTouchCancelled(touch, event);
    }

    Journal* journal = nullptr;
};

struct CountingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override {
        ++scrolls;
        // The offset is read during the call, so the tests can check what a delegate sees at that
        // moment.
        lastOffset = view->getContentOffset();
    }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0, zooms = 0;
    Vec2 lastOffset;
};

// A 200 x 300 view at (30, 150) in the world (inside a moved parent) onto 600 x 900 of content:
// offsets run from (-400, -600) to (0, 0).
class ScrollViewTest : public ::testing::Test {
protected:
    static constexpr Vec2 CENTRE{130, 300};

    void SetUp() override {
        scene = Scene::create();
        parent = Node::create();
        // The parent's (20, 50) and the view's (10, 100) add up to the world corner (30, 150).
        // With the parent moved, a mix-up of local and world coordinates would show in the touch
        // tests.
        parent->setPosition(20, 50);
        scene->addChild(parent);
        view = JournalingScrollView::create({200, 300}, &journal);
        view->setPosition(10, 100);
        view->setContentSize({600, 900});
        view->setDelegate(&delegate);
        parent->addChild(view);
        driver.run(scene);
    }

    // Moves the finger from `from` by `by` in `steps` moves, one frame apart, then holds it
    // still for a few frames so that the release does not fling.
    void slowDrag(Vec2 from, Vec2 by, int steps = 5) {
        driver.press(from);
        for (int i = 1; i <= steps; ++i) {
            driver.step();
            // Each position is worked out from the start rather than added to the last one, so the
            // final move lands on the full distance. The cast keeps the division from being done
            // in integers.
            driver.move(from + by * (static_cast<float>(i) / steps));
        }
        driver.steps(5);
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
    Node* parent = nullptr;
    JournalingScrollView* view = nullptr;
    Journal journal;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, DragMovesTheOffsetByTheDragDistanceAlongAllowedDirectionsOnly) {
    struct Case {
        Direction direction;
        Vec2 expected;
    };
    // Each case starts at (-100, -200) and drags by (-40, 30). An allowed axis takes its share of
    // the drag, giving -140 or -170, and a blocked one keeps its start value.
    const Case cases[] = {
        {Direction::HORIZONTAL, {-140, -200}},
        {Direction::VERTICAL, {-100, -170}},
        {Direction::BOTH, {-140, -170}},
        {Direction::NONE, {-100, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        view->setDirection(c.direction);
        view->setContentOffset({-100, -200});
        slowDrag(CENTRE, {-40, 30});
        // Checked for NONE too: a view that may not scroll still claims the touch and notices that
        // it moved, although its content stays put.
        EXPECT_TRUE(view->isDragging());
        EXPECT_TRUE(view->isTouchMoved());
        EXPECT_EQ(view->getContentOffset(), c.expected);
        driver.release(CENTRE + Vec2(-40, 30));
        EXPECT_FALSE(view->isDragging());
        driver.advance(1);
        EXPECT_EQ(view->getContentOffset(), c.expected);  // held still: no fling
    }
}

TEST_F(ScrollViewTest, WithoutBounceOffsetsStayInsideTheBounds) {
    view->setBounceable(false);
    // The lowest offset is the view size minus the content size: 200 - 600 and 300 - 900.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-400, -600));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    view->setContentOffset({-1000, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, 0));

    // Dragged past the far end, then back: the content follows at once on the way back.
    view->setContentOffset({-300, -500});
    // The drag would lead to (-450, -650), which is 50 past the bound on both axes, so the offset
    // stops at (-400, -600).
    slowDrag(CENTRE, {-150, -150});
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, -600));
    driver.move(CENTRE + Vec2(-140, -140));
    // Ten units back move the content ten units at once. The 50 units of finger travel lost at the
    // bound must not have to be undone first.
    EXPECT_EQ(view->getContentOffset(), Vec2(-390, -590));
    driver.release(CENTRE + Vec2(-140, -140));

    // A fling towards the edge stops on it and never passes it.
    view->setContentOffset({-20, -20});
    driver.press(CENTRE);
    driver.step();
    // The moves are a frame apart and the release follows without a pause, which gives the view a
    // speed to fling with. In all the finger travels 15, from -20 to -5.
    driver.move(CENTRE + Vec2(5, 5));
    driver.step();
    driver.move(CENTRE + Vec2(15, 15));
    driver.release(CENTRE + Vec2(15, 15));
    EXPECT_EQ(view->getContentOffset(), Vec2(-5, -5));
    for (int frame = 0; frame < 60; ++frame) {
        driver.step();
        // Checked on every frame, because a fling that overshot and came back would still end at
        // (0, 0).
        ASSERT_LE(view->getContentOffset().x, 0);
        ASSERT_LE(view->getContentOffset().y, 0);
    }
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, ContentPulledPastAnEdgeSpringsBackExactlyAfterRelease) {
    struct Case {
        const char* name;
        Vec2 start, drag, bound;
    };
    const Case cases[] = {
        {"past the start", {0, 0}, {30, 60}, {0, 0}},
        {"past the far end", {-400, -600}, {-30, -60}, {-400, -600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setContentOffset(c.start);
        slowDrag(CENTRE, c.drag);
        // With bouncing left on, the content follows the finger past the edge by the full
        // distance, so 30 and 60 units of pull give 30 and 60 of overshoot.
        EXPECT_EQ(view->getContentOffset(), c.start + c.drag);
        driver.release(CENTRE + c.drag);
        EXPECT_TRUE(view->isScrolling());

        // Four of the spring's nine frames. The y distance must have shrunk below the 60 that was
        // pulled without having reached zero.
        driver.steps(4);
        Vec2 halfway = view->getContentOffset();
        EXPECT_GT(std::abs(halfway.y - c.bound.y), 0);
        EXPECT_LT(std::abs(halfway.y - c.bound.y), 60);
        driver.steps(5);  // 0.15 s in all
        EXPECT_EQ(view->getContentOffset(), c.bound);
        EXPECT_FALSE(view->isScrolling());
        // The delegate has to hear of the final position too, or whatever follows the scrolling
        // would stop slightly short of the bound.
        EXPECT_EQ(delegate.lastOffset, c.bound);
    }
}

TEST_F(ScrollViewTest, FastReleaseKeepsTheContentMovingThenItStops) {
    view->setDirection(Direction::VERTICAL);
    view->setContentOffset({0, -550});
    driver.press(CENTRE);
    // Twenty units a frame for three frames, released without a pause. The offset goes from -550
    // to -490, which leaves a long way to the bound at 0.
    for (float y : {20.0f, 40.0f, 60.0f}) {
        driver.step();
        driver.move(CENTRE + Vec2(0, y));
    }
    driver.release(CENTRE + Vec2(0, 60));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -490));
    EXPECT_TRUE(view->isScrolling());

    driver.step();
    float first = view->getContentOffset().y;
    EXPECT_GT(first, -490);
    driver.steps(10);
    float later = view->getContentOffset().y;
    // The first frame's travel is first + 490. If that were 20 units, the next ten frames would
    // have to cover more than 100 and less than 200: still moving, but slower than at first.
    EXPECT_GT(later - first, 10 * (first + 490) * 0.5f);  // still going, slowing down
    EXPECT_LT(later - first, 10 * (first + 490));

    driver.advance(3);
    EXPECT_FALSE(view->isScrolling());
    Vec2 rest = view->getContentOffset();
    EXPECT_GT(rest.y, later);
    // Stopping short of 0 shows that the content slowed to rest by itself instead of being halted
    // by the edge.
    EXPECT_LT(rest.y, 0);
    EXPECT_EQ(rest.x, 0);
    driver.steps(10);
    EXPECT_EQ(view->getContentOffset(), rest);

    // A finger on moving content stops it.
    view->setContentOffset({0, -550});
    driver.press(CENTRE);
    driver.step();
    driver.move(CENTRE + Vec2(0, 40));
    driver.release(CENTRE + Vec2(0, 40));
    ASSERT_TRUE(view->isScrolling());
    driver.steps(3);
    driver.press(CENTRE);
    // Read right after the press, with no frame in between, so the fling must already be over when
    // the press returns.
    Vec2 held = view->getContentOffset();
    EXPECT_FALSE(view->isScrolling());
    driver.steps(10);
    EXPECT_EQ(view->getContentOffset(), held);
    driver.release(CENTRE);
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsExactlyOnTarget) {
    // Fractions on both axes, so that an animation ending near the target instead of on it would
    // fail the exact comparison.
    const Vec2 target{-123.5f, -321.25f};
    view->setContentOffset(target, true);
    // The animated call only starts the movement; nothing shifts until the first frame.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    driver.steps(4);
    Vec2 partway = view->getContentOffset();
    EXPECT_LT(partway.x, 0);
    EXPECT_GT(partway.x, target.x);
    driver.steps(5);
    EXPECT_EQ(view->getContentOffset(), target);
    EXPECT_FALSE(view->isScrolling());
    // The animation lasts 0.15 s, which is nine frames. The five frames after it must add nothing,
    // and the immediate change further down adds exactly one.
    EXPECT_EQ(delegate.scrolls, 9);  // once per frame of the animation
    driver.steps(5);
    EXPECT_EQ(delegate.scrolls, 9);

    view->setContentOffset({-10, -10});
    EXPECT_EQ(view->getContentOffset(), Vec2(-10, -10));
    EXPECT_EQ(delegate.scrolls, 10);
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideTheVisibleViewRectangle) {
    // The view covers (30, 150) to (230, 450) in the world; the content reaches further.
    EXPECT_EQ(view->getViewRect(), Rect(30, 150, 200, 300));
    struct Case {
        const char* name;
        Vec2 point;
        bool claimed;
        std::function<void()> setUp;
    };
    // The points lie on or one unit from the edges. The upper-right corner (30 + 200, 150 + 300)
    // counts as inside, while x 29 and y 149 are outside. At offset (0, 0) the content covers
    // (300, 500), but only the view's rectangle matters.
    const Case cases[] = {
        {"inside", {31, 151}, true, [] {}},
        {"on the far corner", {230, 450}, true, [] {}},
        {"left of it", {29, 300}, false, [] {}},
        {"below it", {130, 149}, false, [] {}},
        {"over content outside the view", {300, 500}, false, [] {}},
        {"view hidden", CENTRE, false, [this] { view->setVisible(false); }},
        {"parent hidden", CENTRE, false, [this] { parent->setVisible(false); }},
        {"touch disabled", CENTRE, false, [this] { view->setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is switched on again before the case's own change, so a view hidden by one
        // case does not spoil the next.
        view->setVisible(true);
        parent->setVisible(true);
        view->setTouchEnabled(true);
        c.setUp();
        driver.press(c.point);
        EXPECT_EQ(view->isDragging(), c.claimed);
        driver.release(c.point);
        EXPECT_FALSE(view->isDragging());
    }
}

TEST_F(ScrollViewTest, ATouchLostOffStageDoesNotBlockTheNextOne) {
    driver.press(CENTRE);
    ASSERT_TRUE(view->isDragging());
    // The view leaves its parent for a moment, so this reference keeps it alive until it is added
    // back.
    view->retain();
    view->removeFromParentAndCleanup(false);
    // Leaving the stage must end the drag by itself, as the release that follows does not arrive.
    // A view still waiting for it would refuse the next press.
    EXPECT_FALSE(view->isDragging());
    driver.release(CENTRE);  // the paused listener misses it
    parent->addChild(view);
    view->release();
    driver.press(CENTRE);
    EXPECT_TRUE(view->isDragging());
    driver.release(CENTRE);

    driver.press(CENTRE);
    view->setTouchEnabled(false);
    // Switching touches off in mid-drag has to forget the finger in the same way.
    EXPECT_FALSE(view->isDragging());
    driver.release(CENTRE);
}

TEST_F(ScrollViewTest, OtherListenersStillGetTheTouchAndHandlersComeInOrder) {
    // A child of the content (in front of the view) and a node behind the view both listen.
    Node* child = Node::create();
    view->getContainer()->addChild(child);
    Node* behind = Node::create();
    // The z-order of -1 puts this node behind the fixture's parent and so behind the view.
    scene->addChild(behind, -1);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(recordingTouchListener(journal, "child", true), child);
    dispatcher->addEventListenerWithSceneGraphPriority(recordingTouchListener(journal, "behind", true), behind);

    driver.tap(CENTRE);
    // Each phase goes through all three from front to back before the next phase starts. The view
    // claims the touch without keeping it from the listener behind.
    EXPECT_EQ(journal.take(), "child:began view:began behind:began child:ended view:ended behind:ended");

    driver.press(CENTRE);
    driver.move(CENTRE + Vec2(0, 20));
    driver.cancel(CENTRE + Vec2(0, 20));
    EXPECT_EQ(journal.take(),
              "child:began view:began behind:began child:moved view:moved behind:moved "
              "child:cancelled view:cancelled behind:cancelled");
    EXPECT_FALSE(view->isDragging());
}

// Forwards taps to the content, the way a map forwards a tap to the spot under the finger.
class TapForwardingView : public ScrollView {
public:
    static TapForwardingView* create(Size viewSize) {
        return createAutoreleased<TapForwardingView>(viewSize, nullptr);
    }
    void onTouchEnded(Touch* touch, Event* event) override {
        // The moved flag and the point are both read before the base handles the end of the touch,
        // so they describe the touch as it was while the finger was still down.
        bool tap = !isTouchMoved();
        Vec2 point = getContainer()->convertTouchToNodeSpace(touch);
        ScrollView::onTouchEnded(touch, event);
        seen += (tap ? "tap " : "drag ") + std::to_string(static_cast<int>(point.x)) + "," +
                std::to_string(static_cast<int>(point.y)) + " ";
    }
    std::string seen;
};

TEST_F(ScrollViewTest, SubclassSeesTheEndOfTheTouchAndTheBaseStillScrolls) {
    TapForwardingView* map = TapForwardingView::create({100, 100});
    map->setContentSize({400, 400});
    map->setPosition(200, 0);
    scene->addChild(map);
    map->setContentOffset({-50, -60});

    // The point is (10, 20) inside the map. Taking away the offset (-50, -60) gives (60, 80) on
    // the content.
    driver.tap({210, 20});
    EXPECT_EQ(map->seen, "tap 60,80 ");

    // Pulled 40 past the start and released: reported as a drag, then sprung back.
    map->seen.clear();
    map->setContentOffset({0, 0});
    slowDrag({250, 50}, {40, 0});
    driver.release({290, 50});
    // The finger ends at x 290, which is 90 inside the map. The content has moved 40 with it, so
    // the point on the content is still 50, where the drag began.
    EXPECT_EQ(map->seen, "drag 50,50 ");
    // The release starts the spring back, but no frame has run yet, so the pull of 40 is still
    // there.
    EXPECT_EQ(map->getContentOffset(), Vec2(40, 0));
    driver.advance(0.15);
    EXPECT_EQ(map->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ZoomScalesTheBoundsAndKeepsTheOffsetInside) {
    view->setContentOffset({-400, -600});
    view->setZoomScale(2);
    EXPECT_EQ(delegate.zooms, 1);
    // The content doubles to 1200 x 1800, so the bounds become 200 - 1200 and 300 - 1800. The old
    // offset is within them and stays.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-1000, -1500));
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, -600));
    view->setZoomScale(0.5f);
    EXPECT_EQ(delegate.zooms, 2);
    EXPECT_EQ(view->minContainerOffset(), Vec2(-100, -150));
    // At half size the content is 300 x 450 and the lowest offset is (-100, -150). The offset
    // (-400, -600) is now out of range and is pulled in at once, without a frame, and the delegate
    // is told.
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -150));
    EXPECT_EQ(delegate.lastOffset, Vec2(-100, -150));
}

TEST(ScrollViewPixels, ChildrenAreClippedToTheViewRectangle) {
    HeadlessDriver driver;
    // The checks below read pixels, so drawing has to be real. On failure the last log line is
    // added to the message, and the test for an empty log is needed because back() on an empty
    // vector is undefined.
    ASSERT_TRUE(driver.useRealDrawing()) << (driver.logLines().empty() ? "" : driver.logLines().back());
    Scene* scene = Scene::create();
    ScrollView* view = ScrollView::create({100, 100});
    view->setPosition(50, 100);
    view->setContentSize({300, 300});
    // Green content over the whole container: far larger than the view.
    DrawNode* content = DrawNode::create();
    content->drawSolidRect({0, 0}, {300, 300}, Color4F{0, 1, 0, 1});
    view->getContainer()->addChild(content);
    // The content now spans (30, 80) to (330, 380) while the view shows (50, 100) to (150, 200).
    // It sticks out on all four sides, so missing clipping would show green at each black check.
    view->setContentOffset({-20, -20});
    scene->addChild(view);
    DrawNode* after = DrawNode::create();
    after->drawSolidRect({200, 300}, {220, 320}, Color4F{1, 0, 0, 1});
    scene->addChild(after);
    driver.run(scene);

    PixelBuffer frame = driver.drawFrame();
    ASSERT_EQ(frame.width, 640);
    auto at = [&](float x, float y) {
        // Two pixels make a unit. Rows count from the top while y grows upwards, so the row is
        // flipped: y 101 is row height - 1 - 202.
        return frame.at(static_cast<int>(x * 2), frame.height - 1 - static_cast<int>(y * 2));
    };
    const Color4B green{0, 255, 0, 255}, red{255, 0, 0, 255}, black{0, 0, 0, 255};
    // One unit inside two opposite corners and then the middle. The black checks sit one unit
    // outside each edge, so the clipping rectangle is pinned from both sides.
    EXPECT_EQ(at(51, 101), green);
    EXPECT_EQ(at(149, 199), green);
    EXPECT_EQ(at(100, 150), green);
    EXPECT_EQ(at(49, 150), black);   // content reaches 30 left of the view
    EXPECT_EQ(at(151, 150), black);  // and far to the right
    EXPECT_EQ(at(100, 99), black);
    EXPECT_EQ(at(100, 201), black);
    EXPECT_EQ(at(210, 310), red);    // drawn after the view: not clipped
}

}  // namespace
}  // namespace engine
