/*
 * Checks how composite and callback actions share out time, mostly by the exact frame on which
 * things happen. Callbacks made with stage.note write "name@frame" to the stage's journal, with
 * frames counted from startClock, so a test starts the clock, runs actions, steps frames and
 * compares the whole journal. The cases cover leftover time passed on between parts, callbacks
 * that stop, remove or start actions while a frame is being processed, loops, clones, and null
 * parts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/delay_time.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_by.h"
#include "engine/actions/move_to.h"
#include "engine/actions/repeat.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "stage.h"

using namespace engine;
using actiontest::Stage;
using Journal = std::vector<std::string>;

TEST(Sequence, CallbacksFireOnTheFrameTheirTimeIsReached) {
    struct Case {
        const char* name;
        std::function<Action*(Stage&)> make;
        const char* fired;
    };
    const Case cases[] = {
        {"lone callback", [](Stage& s) { return s.note("cb"); }, "cb@1"},
        {"after a delay of 0",
         [](Stage& s) {
             // A delay of 0 uses up no time, so the callback fires in the first frame just as a
             // lone one does.
             return Sequence::create({DelayTime::create(0), s.note("cb")});
         },
         "cb@1"},
        {"after two delays of 0.1 s",
         [](Stage& s) {
             return Sequence::create(
                 {DelayTime::create(0.1f), DelayTime::create(0.1f), s.note("cb")});
         },
         "cb@12"},
        {"after a 0.2 s move",
         [](Stage& s) {
             return Sequence::create({MoveTo::create(0.2f, {5, 5}), s.note("cb")});
         },
         "cb@12"},
        {"inside nested sequences",
         [](Stage& s) {
             // The callback is due at 0.05 + 0.05 = 0.1 s, frame 6. The 1 s delay after the inner
             // sequence shows that it does not wait for the outer one to end.
             auto* inner = Sequence::create({DelayTime::create(0.05f), s.note("cb")});
             return Sequence::create({DelayTime::create(0.05f), inner, DelayTime::create(1)});
         },
         "cb@6"},
        {"in a spawn",
         [](Stage& s) {
             // The callback belongs to the shorter branch and fires at 0.1 s while the move goes
             // on to 0.5 s.
             auto* late = Sequence::create({DelayTime::create(0.1f), s.note("cb")});
             return Spawn::create({MoveBy::create(0.5f, {1, 1}), late});
         },
         "cb@6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        Node* node = stage.add();
        stage.startClock();
        node->runAction(c.make(stage));
        // Never inside runAction.
        EXPECT_TRUE(stage.journal.empty());
        stage.driver.steps(60);
        // Comparing the whole journal also proves that the callback fired just once in the 60
        // frames.
        EXPECT_EQ(stage.journal, Journal{c.fired});
    }
}

TEST(Sequence, SameFrameCallbacksRunInStartOrder) {
    Stage stage;
    Node* drawnFirst = stage.add();
    Node* drawnSecond = stage.add();
    stage.startClock();
    // This node was added to the stage second but its action starts first. Both timed callbacks
    // fall on frame 12, and "move" must come before "delay": the order of the runAction calls
    // counts, not the order of the nodes.
    drawnSecond->runAction(Sequence::create({MoveTo::create(0.2f, {9, 9}), stage.note("move")}));
    drawnFirst->runAction(Sequence::create({DelayTime::create(0.2f), stage.note("delay")}));
    drawnSecond->runAction(stage.note("instant"));
    stage.driver.steps(30);
    EXPECT_EQ(stage.journal, (Journal{"instant@1", "move@12", "delay@12"}));
}

TEST(Sequence, LeftoverTimePassesToTheNextAction) {
    Stage stage;
    Node* node = stage.add();
    // 0.125 s ends inside frame 8; the second move gets the rest of that frame.
    node->runAction(
        Sequence::create({MoveBy::create(0.125f, {10, 0}), MoveBy::create(0.125f, {10, 0})}));
    stage.driver.steps(8);
    // 8 frames are 0.1333 s, which leaves 0.0083 s for the second move. That is 1/15 of its
    // duration, so x is about 10.67.
    EXPECT_NEAR(node->getPositionX(), 10 + 10 * (8.0f / 60 - 0.125f) / 0.125f, 1e-4);
    // 15 frames are exactly 0.25 s. Without the leftover the second move would still be running
    // here.
    stage.driver.steps(7);
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Sequence, CallbackMayStopOrRemoveItsOwnNode) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(Stage&)> middle;
        Journal journal;
        bool staysOnStage;
    };
    // Notes the frame before calling act, because act may take the node off the stage. The stage
    // is captured by reference and must outlive the action. As act is a plain function pointer,
    // the lambdas passed to it cannot capture anything.
    auto callback = [](Stage& s, void (*act)(Node*)) {
        return CallFuncN::create([&s, act](Node* n) {
            s.journal.push_back("cb@" + std::to_string(s.frame()));
            act(n);
        });
    };
    auto stop = [](Node* n) { n->stopAllActions(); };
    auto remove = [](Node* n) { n->removeFromParentAndCleanup(true); };
    const Case cases[] = {
        {"stops its actions", [&](Stage& s) { return callback(s, stop); }, {"cb@6"}, true},
        {"stops them from nested actions",
         [&](Stage& s) {
             // Here the stop arrives while the spawn and the sequences around it are still in the
             // middle of their own update.
             return Sequence::create({Spawn::create({callback(s, stop), DelayTime::create(1)})});
         },
         {"cb@6"},
         true},
        {"removes its node", [&](Stage& s) { return callback(s, remove); }, {"cb@6"}, false},
        {"RemoveSelf", [](Stage&) { return RemoveSelf::create(); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        stage.startClock();
        // Only the scene owns the node, so removing it frees it at the end of the frame.
        Node* node = stage.add();
        // The middle action runs at 0.1 s, frame 6. Neither "after", which would follow in that
        // same frame, nor the last move may run once it has stopped or removed the node.
        node->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}), c.middle(stage),
                                          stage.note("after"), MoveBy::create(0.1f, {10, 0})}));
        // A second, independent action due at 0.15 s, frame 9. It must be silenced too, since
        // stopping or removing covers the whole node and not just the action that made the call.
        node->runAction(Sequence::create({DelayTime::create(0.15f), stage.note("other")}));
        stage.driver.steps(30);
        EXPECT_EQ(stage.journal, c.journal);
        EXPECT_EQ(stage.scene->getChildrenCount(), c.staysOnStage ? 1u : 0u);
    }
}

TEST(Sequence, CallbackMayStartActionsThatBeginNextFrame) {
    Stage stage;
    Node* node = stage.add();
    Node* other = stage.add();
    stage.startClock();
    // The callback fires on frame 6, but what it starts gets no time from that frame, not even on
    // another node. The note therefore reads "own@7", and the 6-unit move over 6 frames has gone 1
    // unit after frame 7.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                          node->runAction(stage.note("own"));
                                          other->runAction(MoveBy::create(0.1f, {6, 0}));
                                      })}));
    stage.driver.steps(6);
    EXPECT_TRUE(stage.journal.empty());
    EXPECT_EQ(other->getPositionX(), 0);
    stage.driver.step();
    EXPECT_EQ(stage.journal, Journal{"own@7"});
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4);
}

TEST(Repeat, HintArrowLoopsThenFadesThenCallsBackOnce) {
    Stage stage;
    Node* arrow = stage.add({0, 0});
    stage.startClock();
    auto* there = MoveTo::create(0.2f, {30, 0});
    auto* back = MoveTo::create(0.2f, {0, 0});
    // Three loops of 0.4 s take 72 frames and the fade takes 12 more, so "done" falls on frame 84.
    arrow->runAction(Sequence::create({Repeat::create(Sequence::create({there, back}), 3),
                                       FadeOut::create(0.2f), stage.note("done")}));
    std::vector<float> turns;
    for (int frame = 1; frame <= 90; ++frame) {
        stage.driver.step();
        // Each leg lasts 12 frames, so the arrow is at a turning point on frames 12, 24 and so on
        // up to 72: at 30 after a way out, at 0 after a way back.
        if (frame % 12 == 0 && frame <= 72) turns.push_back(arrow->getPositionX());
    }
    ASSERT_EQ(turns.size(), 6u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        // A turn frame already spends its leftover on the way back.
        EXPECT_NEAR(turns[i], i % 2 == 0 ? 30 : 0, 1e-4) << "turn " << i;
    }
    EXPECT_EQ(arrow->getPosition(), Vec2(0, 0));
    EXPECT_EQ(arrow->getOpacity(), 0);
    EXPECT_EQ(stage.journal, Journal{"done@84"});
}

TEST(Repeat, RunsItsCountAndRestartsFromWhereItEnded) {
    Stage stage;
    Node* node = stage.add();
    int calls = 0;
    // Each round starts its MoveBy from where the last one ended, so three rounds add up to 30
    // instead of going back to 0. The callback ends each round and must also run on the last one.
    node->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })}), 3));
    EXPECT_EQ(stage.runUntilIdle(node), 18);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPositionX(), 30);
}

TEST(RepeatForever, LoopsWithoutDriftAndCallsBackOncePerLoop) {
    Stage stage;
    Node* mover = stage.add();
    Node* ticker = stage.add();
    stage.startClock();
    // 0.125 s loops end mid-frame; carrying the leftover keeps 10 loops in 1.25 s.
    mover->runAction(RepeatForever::create(MoveBy::create(0.125f, {10, 0})));
    ticker->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.1f), stage.note("tick")})));
    // 75 frames are 1.25 s, or ten loops of 10 units. If the leftover were dropped, each loop
    // would take 8 frames and x would be only about 94 by now.
    stage.driver.steps(75);
    EXPECT_NEAR(mover->getPositionX(), 100, 1e-3);
    EXPECT_EQ(stage.journal,
              (Journal{"tick@6", "tick@12", "tick@18", "tick@24", "tick@30", "tick@36", "tick@42",
                       "tick@48", "tick@54", "tick@60", "tick@66", "tick@72"}));
    EXPECT_EQ(ticker->getNumberOfRunningActions(), 1u);
}

TEST(Spawn, LastsAsLongAsItsLongestAndEachEndsOnTime) {
    Stage stage;
    Node* node = stage.add();
    node->setOpacity(255);
    auto* spawn = Spawn::create({MoveBy::create(0.2f, {20, 0}), FadeOut::create(0.1f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.2f);
    node->runAction(spawn);
    // After 6 frames the shorter fade must be exactly at its end, while the move is half-way and
    // keeps the spawn running.
    stage.driver.steps(6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_EQ(stage.runUntilIdle(node), 6);
    EXPECT_EQ(node->getPositionX(), 20);
}

TEST(CallFunc, KeptCallbackRunsAgainAndItsClonesRunApart) {
    Stage stage;
    Node* first = stage.add();
    Node* second = stage.add();
    std::vector<Node*> seen;
    auto* call = CallFuncN::create([&](Node* n) { seen.push_back(n); });
    // The callback is run again after it has finished, so the test keeps its own reference. The
    // sequence below is kept for the same reason.
    call->retain();
    first->runAction(call);
    stage.driver.steps(2);
    first->runAction(call);
    second->runAction(call->clone());
    auto* sequence = Sequence::create({DelayTime::create(0.05f), call->clone()});
    sequence->retain();
    second->runAction(sequence);
    // The two bare callbacks fire on the first of these frames, the one in the sequence on the
    // third, as 0.05 s is 3 frames.
    stage.driver.steps(3);
    first->runAction(sequence->clone());
    second->runAction(sequence);
    stage.driver.steps(3);
    // One call from the first run, three from the second round, then one from the cloned sequence
    // on first and one from the reused sequence on second, in start order. CallFuncN passes the
    // node that runs it, so a clone reports its own node.
    EXPECT_EQ(seen, (std::vector<Node*>{first, first, second, second, first, second}));
    call->release();
    sequence->release();
}

TEST(CompositeActions, NullPartsGiveNull) {
    Stage stage;
    // One null part is enough to refuse the whole composite, even next to a valid one.
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}
