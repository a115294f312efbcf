// One-by-one touch delivery: order, claiming, swallowing, pausing and removal.
#include <gtest/gtest.h>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_custom.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/events/event_test_support.h"

namespace engine {
namespace {

using test_support::Journal;
using test_support::recordingTouchListener;

const Vec2 POINT{160, 284};

// Googletest builds a new fixture for each test, so the scene, the journal and the added listeners
// start afresh. The recording listeners refer to `journal` by reference and add to it on each
// callback.
class TouchDispatch : public ::testing::Test {
protected:
    // The scene is running before a test adds anything, so listeners on nodes under it are active
    // at once. Those on a node outside it would start paused.
    void SetUp() override {
        scene = Scene::create();
        driver.run(scene);
        dispatcher = Director::getInstance()->getEventDispatcher();
    }

    Node* addNode(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // With the default arguments the listener declines, so it adds a single "began" per touch and
    // lets the touch go on to the others.
    void listenOn(Node* node, const std::string& name, bool claims = false,
                  bool swallows = false) {
        dispatcher->addEventListenerWithSceneGraphPriority(
            recordingTouchListener(journal, name, claims, swallows), node);
    }
    // Negative priorities come before the scene graph listeners and positive ones after them,
    // lower numbers first.
    void listenFixed(int priority, const std::string& name, bool claims = false) {
        dispatcher->addEventListenerWithFixedPriority(
            recordingTouchListener(journal, name, claims), priority);
    }

    testing::HeadlessDriver driver;
    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    Journal journal;
};

TEST_F(TouchDispatch, BeganFollowsFixedPrioritiesAroundFrontToBackDrawingOrder) {
    // Drawing order: behind (z -5 under the scene), scene, a.back (z -1 under a), a,
    // a.front, b (same z as a, added later, so drawn after it).
    Node* a = addNode(scene, 0);
    Node* b = addNode(scene, 0);
    Node* behind = addNode(scene, -5);
    Node* aBack = addNode(a, -1);
    Node* aFront = addNode(a, 1);
    aFront->setVisible(false);  // invisible nodes still receive touches

    // The registration order differs from the delivery order on purpose: only priority and drawing
    // order can produce the expected text. The one exception is the pair on b, where "b" precedes
    // "b.second" because it was added first.
    listenFixed(2, "fixed2");
    listenOn(aBack, "a.back");
    listenOn(b, "b");
    listenOn(scene, "scene");
    listenOn(a, "a");
    listenFixed(-1, "fixed-1");
    listenOn(behind, "behind");
    listenOn(b, "b.second");
    listenOn(aFront, "a.front");
    listenFixed(1, "fixed1");

    driver.tap(POINT);
    // All ten listeners decline, so the touch reaches each of them once, and the release adds
    // nothing.
    EXPECT_EQ(journal.take(),
              "fixed-1:began b:began b.second:began a.front:began a:began a.back:began "
              "scene:began behind:began fixed1:began fixed2:began");

    // The order is taken when the touch begins: raising a puts its subtree in front of b.
    a->setLocalZOrder(1);
    // No listener was added again. The changed z alone moves a from behind b to in front of it,
    // and its children keep their places around it.
    driver.tap(POINT);
    EXPECT_EQ(journal.take(),
              "fixed-1:began a.front:began a:began a.back:began b:began b.second:began "
              "scene:began behind:began fixed1:began fixed2:began");
}

// The back listener does not swallow in any case, so the table has no column for it.
struct ClaimCase {
    const char* name;
    bool frontClaims, frontSwallows, backClaims;
    const char* expected;  // press, move, release
};

// In the second row both listeners claim, so each phase reaches front and then back. In the
// fourth, front declines, so its swallowing has no effect and back alone gets the move and the
// end.
const ClaimCase CLAIM_CASES[] = {
    {"swallowing claim hides the touch", true, true, true,
     "front:began front:moved front:ended"},
    {"claim without swallowing lets the next claim too", true, false, true,
     "front:began back:began front:moved back:moved front:ended back:ended"},
    {"only claimers follow the touch", true, false, false,
     "front:began back:began front:moved front:ended"},
    {"a swallowing listener that declines hides nothing", false, true, true,
     "front:began back:began back:moved back:ended"},
    {"a touch nobody claims is forgotten", false, false, false, "front:began back:began"},
};

TEST_F(TouchDispatch, ClaimingAndSwallowingDecideWhoFollowsTheTouch) {
    for (const ClaimCase& c : CLAIM_CASES) {
        SCOPED_TRACE(c.name);
        Node* back = addNode(scene, 0);
        Node* front = addNode(scene, 1);
        listenOn(front, "front", c.frontClaims, c.frontSwallows);
        listenOn(back, "back", c.backClaims);
        driver.press(POINT);
        driver.move(POINT + Vec2(5, 0));
        driver.release(POINT + Vec2(10, 0));
        // After the end nobody holds the touch any more.
        driver.move(POINT);
        driver.release(POINT);
        EXPECT_EQ(journal.take(), c.expected);
        // Taking the nodes out also drops their listeners, so the next case hears only its own
        // pair.
        front->removeFromParent();
        back->removeFromParent();
    }
}

TEST_F(TouchDispatch, EachTouchIdGoesToItsOwnClaimers) {
    // Left claims touches on the left half, right those on the right half.
    std::vector<std::string> seen;
    // The callbacks outlive this call, so `name` and `left` are captured by value. Only `seen`,
    // which belongs to the test, is captured by reference.
    auto sideListener = [&](const std::string& name, bool left) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [=](Touch* touch, Event*) {
            // One comparison serves both sides: x = 10 gives true, which equals `left` for the
            // left listener, and x = 300 gives false, which equals it for the right one.
            return (touch->getLocation().x < 160) == left;
        };
        listener->onTouchMoved = [&seen, name](Touch* touch, Event*) {
            seen.push_back(name + " moved " + std::to_string(touch->getId()) + " by " +
                           std::to_string(static_cast<int>(touch->getDelta().x)));
        };
        listener->onTouchEnded = [&seen, name](Touch* touch, Event*) {
            seen.push_back(name + " ended " + std::to_string(touch->getId()));
        };
        return listener;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(sideListener("left", true), scene);
    dispatcher->addEventListenerWithSceneGraphPriority(sideListener("right", false), scene);

    // The touches are dispatched directly because the test needs two ids at once. The location and
    // delta come from the first pair of coordinates: touch 2 goes from 300 to 303 and is reported
    // as "by 3", although the second pair changes by 6.
    dispatcher->dispatchTouch(TouchPhase::Began, 1, {10, 10}, {20, 1116});
    dispatcher->dispatchTouch(TouchPhase::Began, 2, {300, 10}, {600, 1116});
    dispatcher->dispatchTouch(TouchPhase::Moved, 2, {303, 10}, {606, 1116});
    dispatcher->dispatchTouch(TouchPhase::Moved, 1, {17, 10}, {34, 1116});
    dispatcher->dispatchTouch(TouchPhase::Ended, 1, {17, 10}, {34, 1116});
    // Touch 1 has already ended, so this move has no claimer and leaves no entry. Touch 2 is still
    // held, and its end below is recorded.
    dispatcher->dispatchTouch(TouchPhase::Moved, 1, {20, 10}, {40, 1116});
    dispatcher->dispatchTouch(TouchPhase::Ended, 2, {303, 10}, {606, 1116});
    EXPECT_EQ(seen, (std::vector<std::string>{"right moved 2 by 3", "left moved 1 by 7",
                                              "left ended 1", "right ended 2"}));
}

TEST_F(TouchDispatch, DisabledListenerIsSkippedUntilEnabledAgain) {
    Node* node = addNode(scene, 0);
    auto* listener = recordingTouchListener(journal, "node", true, true);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    listenFixed(1, "after");

    // A disabled listener stays registered but neither sees nor swallows the touch, so "after"
    // receives it.
    listener->setEnabled(false);
    driver.tap(POINT);
    EXPECT_EQ(journal.take(), "after:began");

    listener->setEnabled(true);
    driver.tap(POINT);
    // Enabled again, the listener claims and swallows, so "after" is missing although nothing
    // about it changed.
    EXPECT_EQ(journal.take(), "node:began node:ended");
}

TEST_F(TouchDispatch, ListenersOutsideTheRunningSceneArePausedAndSkipped) {
    Node* kept = addNode(scene, 0);
    // This reference keeps the node alive while it has no parent. It is given back once the scene
    // holds the node again.
    kept->retain();
    auto* listener = recordingTouchListener(journal, "kept", true);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, kept);
    listenOn(scene, "scene");

    // Removed without clean-up: the listener stays registered but paused.
    kept->removeFromParentAndCleanup(false);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_TRUE(listener->isPaused());
    driver.tap(POINT);
    EXPECT_EQ(journal.take(), "scene:began");

    // Entering the scene wakes the listener without a new registration.
    scene->addChild(kept);
    kept->release();
    EXPECT_FALSE(listener->isPaused());
    driver.tap(POINT);
    // "kept" claims without swallowing, so the scene still gets its "began" before the end goes to
    // the only claimer.
    EXPECT_EQ(journal.take(), "kept:began scene:began kept:ended");

    // A listener added to a node that is not running starts paused and wakes when it enters.
    Node* fresh = Node::create();
    auto* freshListener = recordingTouchListener(journal, "fresh");
    dispatcher->addEventListenerWithSceneGraphPriority(freshListener, fresh);
    EXPECT_TRUE(freshListener->isPaused());
    scene->addChild(fresh, 5);
    EXPECT_FALSE(freshListener->isPaused());

    // A scene pushed on top hides the one below.
    Scene* top = Scene::create();
    listenOn(top, "top");
    Director::getInstance()->pushScene(top);
    // A frame is run between the scene change and the tap, here and after the pop, so the tap
    // meets the new scene.
    driver.step();
    driver.tap(POINT);
    EXPECT_EQ(journal.take(), "top:began");
    Director::getInstance()->popScene();
    driver.step();
    driver.tap(POINT);
    // The listeners of the lower scene wake without being added again. "fresh" leads because its z
    // is 5, but it declines, so only "kept" gets an end.
    EXPECT_EQ(journal.take(), "fresh:began kept:began scene:began kept:ended");
}

TEST_F(TouchDispatch, DisabledDispatcherDropsNewTouchesButNotCustomEvents) {
    listenOn(scene, "scene", true);
    int customCalls = 0;
    dispatcher->addCustomEventListener("ping", [&](EventCustom*) { ++customCalls; });

    // A touch claimed before disabling keeps its moves and its end.
    driver.press(POINT);
    // The press has to come before this line: the dispatcher refuses new touches only, and the
    // claim made by the press is what lets the later phases through.
    dispatcher->setEnabled(false);
    EXPECT_FALSE(dispatcher->isEnabled());
    driver.move(POINT);
    driver.release(POINT);
    EXPECT_EQ(journal.take(), "scene:began scene:moved scene:ended");

    // The press is dropped, so nobody claims the touch, and its move and release have nowhere to
    // go either.
    driver.press(POINT);
    driver.move(POINT);
    driver.release(POINT);
    EXPECT_EQ(journal.take(), "");
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(customCalls, 1);

    dispatcher->setEnabled(true);
    driver.tap(POINT);
    EXPECT_EQ(journal.take(), "scene:began scene:ended");
}

// Fixed priorities -1 and 1 make sure that `first` is called before `second`, without any node
// involved.
TEST_F(TouchDispatch, RemovedClaimerGetsNoLaterPhases) {
    auto* first = recordingTouchListener(journal, "first", true);
    auto* second = recordingTouchListener(journal, "second", true);
    dispatcher->addEventListenerWithFixedPriority(first, -1);
    dispatcher->addEventListenerWithFixedPriority(second, 1);
    // The first claimer removes the second while the move is being delivered.
    first->onTouchMoved = [&](Touch*, Event*) {
        // This handler replaces the recording one, so it has to write the journal entry itself.
        journal.add("first:moved");
        dispatcher->removeEventListener(second);
    };

    driver.press(POINT);
    driver.move(POINT);
    driver.move(POINT);
    // Removing the claimer between the last move and the release is what keeps "first:ended" out
    // of the journal.
    dispatcher->removeEventListener(first);
    driver.release(POINT);
    EXPECT_EQ(journal.take(), "first:began second:began first:moved first:moved");
}

TEST_F(TouchDispatch, NodeRemovedWithCleanupInsideItsOwnBeganIsSafe) {
    Node* back = addNode(scene, 0);
    listenOn(back, "back", true);

    for (bool claims : {false, true}) {
        SCOPED_TRACE(claims ? "claims" : "declines");
        Node* front = addNode(scene, 1);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // `front` and `claims` are copied because they belong to one pass of the loop. The rest is
        // captured by reference from the test.
        listener->onTouchBegan = [&, front, claims](Touch* touch, Event* event) {
            // The target is checked while the node is still attached, before the removal below.
            EXPECT_EQ(event->getCurrentTarget(), front);
            front->removeFromParent();  // drops the node's listeners too
            // The touch and the listener outlive the removal.
            int x = static_cast<int>(touch->getLocation().x);
            journal.add("front:began at " + std::to_string(x));
            return claims;
        };
        // If the removed listener were still called at the end of the touch, this entry would show
        // it. It appears in neither expected text.
        listener->onTouchEnded = [&](Touch*, Event*) { journal.add("front:ended"); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, front);

        driver.tap(POINT);
        driver.step();  // frees the node
        driver.tap(POINT);
        // When front claims, it swallows the first tap, so back is heard only in the second. When
        // it declines, back claims the first tap as well and is heard twice.
        EXPECT_EQ(journal.take(), claims ? "front:began at 160 back:began back:ended"
                                         : "front:began at 160 back:began back:ended "
                                           "back:began back:ended");
    }
}

}  // namespace
}  // namespace engine
