// Custom events: synchronous, ordered by priority then registration, re-entrant.
#include <gtest/gtest.h>

#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_custom.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/events/event_test_support.h"

namespace engine {
namespace {

using test_support::Journal;

// Each test gets a running scene and the director's dispatcher, which the fixture only borrows.
// Callbacks write to the journal; taking its text also empties it, so each check covers just the
// dispatches since the last one.
class CustomEvents : public ::testing::Test {
protected:
    void SetUp() override {
        driver.run(Scene::create());
        dispatcher = Director::getInstance()->getEventDispatcher();
    }

    testing::HeadlessDriver driver;
    EventDispatcher* dispatcher = nullptr;
    Journal journal;
};

// Listeners added by name alone run at priority 1, between -3 and 4, so "early" comes first
// although it was registered after "first". Equal priorities keep their registration order.
TEST_F(CustomEvents, DeliveredByPriorityThenRegistrationWithTheirData) {
    int payload = 7;
    auto record = [&](const std::string& name) {
        // The name is copied because the returned callback outlives this call and its parameter;
        // the journal is captured by reference.
        return [&, name](EventCustom* event) {
            int* data = static_cast<int*>(event->getUserData());
            journal.add(name + "=" + (data ? std::to_string(*data) : "null"));
        };
    };
    dispatcher->addCustomEventListener("score", record("first"));
    dispatcher->addCustomEventListener("other", record("other"));
    dispatcher->addEventListenerWithFixedPriority(EventListenerCustom::create("score",
                                                                              record("early")),
                                                  -3);
    dispatcher->addCustomEventListener("score", record("second"));
    dispatcher->addEventListenerWithFixedPriority(EventListenerCustom::create("score",
                                                                              record("late")),
                                                  4);

    // A pointer to a local is enough, since every listener has run by the time the dispatch
    // returns.
    dispatcher->dispatchCustomEvent("score", &payload);
    EXPECT_EQ(journal.take(), "early=7 first=7 second=7 late=7");
    dispatcher->dispatchCustomEvent("score");
    EXPECT_EQ(journal.take(), "early=null first=null second=null late=null");

    // Removal goes by event name and covers the listeners added with an explicit priority too,
    // while "other" stays.
    dispatcher->removeCustomEventListeners("score");
    dispatcher->dispatchCustomEvent("score", &payload);
    dispatcher->dispatchCustomEvent("other", &payload);
    EXPECT_EQ(journal.take(), "other=7");
}

// Both listeners share a priority, so the first one registered runs first and can keep the event
// from the second.
TEST_F(CustomEvents, StopPropagationEndsDelivery) {
    dispatcher->addCustomEventListener("tap", [&](EventCustom* event) {
        journal.add("first");
        event->stopPropagation();
    });
    dispatcher->addCustomEventListener("tap", [&](EventCustom*) { journal.add("second"); });

    EventCustom event("tap");
    dispatcher->dispatchEvent(&event);
    EXPECT_TRUE(event.isStopped());
    EXPECT_EQ(journal.take(), "first");
}

// The first listener dispatches from inside its own callback. Both nested events reach all their
// listeners before it resumes, and the outer event's second listener runs last.
TEST_F(CustomEvents, NestedDispatchIsDeliveredBeforeTheOuterOneContinues) {
    int depth = 0;
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) {
        journal.add("outer1(" + std::to_string(depth) + ")");
        ++depth;
        // True only in the outermost call, where depth has just gone from 0 to 1. The nested call
        // raises it to 2 and dispatches nothing, which ends the recursion.
        if (depth == 1) {
            dispatcher->dispatchCustomEvent("inner");
            dispatcher->dispatchCustomEvent("outer");  // the same event again
        }
        --depth;
        journal.add("/outer1");
    });
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) {
        journal.add("outer2(" + std::to_string(depth) + ")");
    });
    dispatcher->addCustomEventListener("inner", [&](EventCustom*) { journal.add("inner1"); });
    dispatcher->addCustomEventListener("inner", [&](EventCustom*) { journal.add("inner2"); });

    dispatcher->dispatchCustomEvent("outer");
    EXPECT_EQ(journal.take(),
              "outer1(0) inner1 inner2 outer1(1) /outer1 outer2(1) /outer1 outer2(0)");
}

// A refused registration leaves a log line and changes nothing else: the listener with priority 0
// stays unregistered, and the one added again at 2 keeps its priority of 1.
TEST_F(CustomEvents, BadRegistrationsAreRefused) {
    auto* zero = EventListenerCustom::create("x", [&](EventCustom*) { journal.add("zero"); });
    dispatcher->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    EXPECT_TRUE(driver.hasLogLine("fixed priority 0"));

    auto* twice =
        dispatcher->addCustomEventListener("x", [&](EventCustom*) { journal.add("twice"); });
    dispatcher->addEventListenerWithFixedPriority(twice, 2);
    EXPECT_TRUE(driver.hasLogLine("added twice"));
    EXPECT_EQ(twice->getFixedPriority(), 1);

    dispatcher->dispatchCustomEvent("x");
    // A single entry shows that the second add did not make the callback run twice.
    EXPECT_EQ(journal.take(), "twice");
}

}  // namespace
}  // namespace engine
