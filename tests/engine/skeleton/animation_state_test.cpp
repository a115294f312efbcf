/*
 * Plays short fixture animations on a skeleton node in a headless scene and checks which
 * notifications arrive, in what order and on which frame. The fixture loads one shared
 * SkeletonData, runs a scene and gives a hero listeners that append text lines to a journal; a
 * test then changes the track, steps the driver a fixed number of frames and compares the journal
 * with the expected lines. Notifications come out of updates, so a track change shows in the
 * journal only once frames are stepped. The journal and the base frame are shared by all heroes of
 * a test, so both are reset before a second recording.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "skeleton_test_support.h"

using namespace engine;
using engine::testing::HeadlessDriver;
using engine::testing::RecordingRenderer;
using skeleton_test::FixtureFolder;

namespace {

using Journal = std::vector<std::string>;

// wave: 1 s, event "step" at 0.5 s. tick: 0.5 s, "step" at both ends. blink: 0.5 s.
// Frames are 1/60 s.
class AnimationStateTest : public ::testing::Test {
protected:
    // The renderer goes in first because loading the data also loads the atlas and its page
    // picture. A failed assertion here skips the test body, yet TearDown still runs.
    void SetUp() override {
        Director::getInstance()->setRenderer(std::make_unique<RecordingRenderer>());
        data = SkeletonData::createWithFiles("hero.json", "hero.atlas");
        ASSERT_NE(data, nullptr);
        // The fixture keeps its own reference, so the data outlasts every hero that is removed
        // during a test. TearDown gives it back.
        data->retain();
        scene = Scene::create();
        driver.run(scene);
    }
    void TearDown() override {
        // Null when SetUp stopped at its assertion, before the retain, so there is nothing to
        // release.
        if (data) data->release();
    }

    // A hero on stage whose notifications go to `journal` as "<what> <animation> <frame>",
    // frames counted from now.
    SkeletonAnimation* addHero(SkeletonAnimation* hero = nullptr) {
        // A hero passed in has to be initialised with data already; only the default one is
        // created here.
        if (!hero) hero = SkeletonAnimation::createWithData(data);
        scene->addChild(hero);
        // Taken before any step, so the first update after this call is frame 1, not frame 0.
        base = driver.frames();
        // Builds one listener per kind of notification. The listener keeps only the pointer
        // `what`, which stays valid after this function returns because the callers pass string
        // literals.
        auto note = [this](const char* what) {
            return [this, what](int track, TrackEntry* entry) {
                EXPECT_EQ(track, 0);
                journal.push_back(std::string(what) + " " + entry->getAnimationName() + " " +
                                  frame());
            };
        };
        hero->setStartListener(note("start"));
        hero->setCompleteListener(note("complete"));
        hero->setEndListener(note("end"));
        // The event's own name takes the place of the fixed word, so a key reads "step wave 30",
        // in the same shape as the other lines.
        hero->setEventListener([this](int, TrackEntry* entry, const AnimationEvent& event) {
            journal.push_back(event.name + " " + entry->getAnimationName() + " " + frame());
        });
        return hero;
    }
    // Evaluated when a listener runs, so it gives the frame of the notification and not the frame
    // of the registration.
    std::string frame() const { return std::to_string(driver.frames() - base); }

    HeadlessDriver driver;
    FixtureFolder folder;
    SkeletonData* data = nullptr;
    Scene* scene = nullptr;
    Journal journal;
    std::uint64_t base = 0;
};

// A hero that notes its own destruction.
struct CountedHero : SkeletonAnimation {
    // Has to point at a live bool before the hero can be destroyed, since the destructor writes
    // through it without a null check.
    bool* destroyed = nullptr;
    ~CountedHero() override { *destroyed = true; }
};

}  // namespace

TEST_F(AnimationStateTest, NotificationOrderAndFrames) {
    // Each script gets a new hero and the shared driver. The number of steps matters as much as
    // the calls: frames left over after the last expected line prove that nothing more arrives.
    struct Case {
        const char* what;
        std::function<void(SkeletonAnimation*, HeadlessDriver&)> script;
        Journal expected;
    } cases[] = {
        {"once",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // The start is reported by the first update, which also plays the first 1/60 s. Frame
             // 30 is therefore at 0.5 s and frame 60 at 1 s, where complete comes before end. The
             // remaining 30 frames must stay silent.
             hero->setAnimation(0, "wave", false);
             d.steps(90);
         },
         {"start wave 1", "step wave 30", "complete wave 60", "end wave 60"}},
        {"looped over three periods",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // A looping entry completes once per pass and never ends by itself, so 190 frames
             // give three completes and no end.
             hero->setAnimation(0, "wave", true);
             d.steps(190);
         },
         {"start wave 1", "step wave 30", "complete wave 60", "step wave 90", "complete wave 120",
          "step wave 150", "complete wave 180"}},
        {"keys on both ends of a looping pass fire once per pass",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // At frame 30 one pass closes and the next opens in the same update: the key at 0.5 s
             // fires, then the complete, then the key at 0 s of the new pass. The very first key
             // at 0 s fires on frame 1, after the start.
             hero->setAnimation(0, "tick", true);
             d.steps(60);
         },
         {"start tick 1", "step tick 1", "step tick 30", "complete tick 30", "step tick 30",
          "step tick 60", "complete tick 60", "step tick 60"}},
        {"queued after a single play",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // With a delay of 0 the queued entry starts in the frame where the first one ends,
             // with none of its time played. Its 30 frames run from 60 to 90, whereas an entry put
             // on by setAnimation already plays 1/60 s in its starting frame.
             hero->setAnimation(0, "wave", false);
             hero->addAnimation(0, "blink", false, 0);
             d.steps(100);
         },
         {"start wave 1", "step wave 30", "complete wave 60", "end wave 60", "start blink 60",
          "complete blink 90", "end blink 90"}},
        {"replaced half-way",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // The replacement is noticed by the next update, so the end of wave and the start of
             // blink share frame 21. That frame counts as the first of blink's 30, which puts its
             // complete at frame 50. Wave was cut off before its key and never completes.
             hero->setAnimation(0, "wave", true);
             d.steps(20);
             hero->setAnimation(0, "blink", false);
             d.steps(40);
         },
         {"start wave 1", "end wave 21", "start blink 21", "complete blink 50", "end blink 50"}},
        {"replaced twice before an update: the middle one never shows",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // The second wave gets neither a start nor an end, because no update ran while it was
             // current. The end at frame 3 belongs to the first wave.
             hero->setAnimation(0, "wave", true);
             d.steps(2);
             hero->setAnimation(0, "wave", false);
             hero->setAnimation(0, "blink", false);
             d.steps(1);
         },
         {"start wave 1", "end wave 3", "start blink 3"}},
        {"queued with a delay interrupts a loop",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // The delay runs from the start of the wave: 1.5 s is frame 90. The key at that same
             // moment still fires before the end, and the cut-off second pass brings no complete.
             hero->setAnimation(0, "wave", true);
             hero->addAnimation(0, "blink", false, 1.5f);
             d.steps(100);
         },
         {"start wave 1", "step wave 30", "complete wave 60", "step wave 90", "end wave 90",
          "start blink 90"}},
        {"queued into a running loop waits for the pass in progress",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // Without a delay argument the entry waits for the end of the current pass. At frame
             // 75 the wave is 1.25 s in, so the switch comes at 2 s, frame 120, after that pass's
             // key and complete.
             hero->setAnimation(0, "wave", true);
             d.steps(75);
             hero->addAnimation(0, "blink", false);
             d.steps(45);
         },
         {"start wave 1", "step wave 30", "complete wave 60", "step wave 90", "complete wave 120",
          "end wave 120", "start blink 120"}},
        {"looping turned off finishes the pass in progress",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // The flag changes while the second pass is a quarter done. The entry then acts like
             // a single play that finishes at 2 s, not like one whose 1 s has already run out.
             hero->setAnimation(0, "wave", true);
             d.steps(75);
             hero->getCurrent()->setLoop(false);
             d.steps(100);
         },
         {"start wave 1", "step wave 30", "complete wave 60", "step wave 90", "complete wave 120",
          "end wave 120"}},
        {"added with nothing playing waits for its delay",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // No entry is there to wait for, so the delay counts from now: 0.5 s is frame 30, and
             // blink's own 30 frames follow.
             hero->addAnimation(0, "blink", false, 0.5f);
             d.steps(70);
         },
         {"start blink 30", "complete blink 60", "end blink 60"}},
        {"twice the speed",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // Every moment falls on half its usual frame: the key at 0.5 s on frame 15, the
             // complete on frame 30.
             hero->setTimeScale(2);
             hero->setAnimation(0, "wave", false);
             d.steps(40);
         },
         {"start wave 1", "step wave 15", "complete wave 30", "end wave 30"}},
        {"cleared",
         [](SkeletonAnimation* hero, HeadlessDriver& d) {
             // Clearing after frame 10 is reported by the next update, frame 11, as an end without
             // a complete.
             hero->setAnimation(0, "wave", true);
             d.steps(10);
             hero->clearTracks();
             d.steps(60);
         },
         {"start wave 1", "end wave 11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        SkeletonAnimation* hero = addHero();
        c.script(hero, driver);
        EXPECT_EQ(journal, c.expected);
        // A looping hero left on stage would go on writing to the journal and mix its lines into
        // the next case.
        hero->removeFromParent();
    }
}

TEST_F(AnimationStateTest, EventsCarryTheirValues) {
    SkeletonAnimation* hero = addHero();
    std::vector<AnimationEvent> events;
    // Takes the place of the listener that addHero set, so the keys go to `events` and not to the
    // journal.
    hero->setEventListener(
        [&](int, TrackEntry*, const AnimationEvent& event) { events.push_back(event); });
    hero->setAnimation(0, "wave", false);
    driver.steps(60);
    // Stops the test before the indexing below when no key has fired.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "step");
    EXPECT_FLOAT_EQ(events[0].time, 0.5f);
    EXPECT_EQ(events[0].intValue, 7);           // the event's default
    EXPECT_EQ(events[0].stringValue, "right");  // overridden by the key
}

TEST_F(AnimationStateTest, ListenersMayStartAnotherAnimation) {
    SkeletonAnimation* hero = addHero();
    // After a single play ends...
    hero->setCompleteListener([&](int, TrackEntry* entry) {
        journal.push_back("complete " + entry->getAnimationName() + " " + frame());
        // Blink completes through this same listener. Without the name check it would start itself
        // again each time.
        if (entry->getAnimationName() == "wave") hero->setAnimation(0, "blink", false);
    });
    hero->setAnimation(0, "wave", false);
    // The wave's own end still comes in frame 60, after the listener has set blink. Blink starts
    // with the next update, frame 61, and completes on its 30th frame, frame 90.
    driver.steps(100);
    EXPECT_EQ(journal, (Journal{"start wave 1", "step wave 30", "complete wave 60", "end wave 60",
                                "start blink 61", "complete blink 90", "end blink 90"}));

    // ...and inside a loop, from a listener that replaces itself.
    journal.clear();
    // Hero and driver carry on from the first half, so frames are counted from zero again by hand.
    base = driver.frames();
    hero->setCompleteListener([&](int, TrackEntry* entry) {
        journal.push_back("complete " + entry->getAnimationName() + " " + frame());
        // This swaps out the listener that is running, which then still reads its captured `hero`.
        // The node therefore has to keep the running callable alive until it returns.
        hero->setCompleteListener([&](int, TrackEntry* later) {
            journal.push_back("later " + later->getAnimationName());
        });
        hero->setAnimation(0, "blink", true);
    });
    hero->setAnimation(0, "wave", true);
    // One frame past the wave's complete, just enough to see blink start. The looping wave ends in
    // frame 60 itself, because it was replaced from within that frame's update.
    driver.steps(61);
    EXPECT_EQ(journal, (Journal{"start wave 1", "step wave 30", "complete wave 60", "end wave 60",
                                "start blink 61"}));
    // Blink's first pass closes at frame 90 of the 91 played. Only the inner listener writes
    // "later", so this line proves that the swap took effect.
    driver.steps(30);
    EXPECT_EQ(journal.back(), "later blink");
}

TEST_F(AnimationStateTest, ListenersMayRemoveTheNode) {
    struct Case {
        const char* what;
        bool onComplete;  // else on the event key
        Journal expected;
    } cases[] = {
        {"from the event key", false, {"start wave 1", "step wave 30"}},
        // The end that follows the complete in the same frame still arrives.
        {"from the complete",
         true,
         {"start wave 1", "step wave 30", "complete wave 60", "end wave 60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        bool destroyed = false;
        auto* counted = new CountedHero();
        // Set before anything else, as the destructor relies on it. The bool lives for one pass of
        // the loop, so the hero must be gone by the end of that pass.
        counted->destroyed = &destroyed;
        ASSERT_TRUE(counted->initWithData(data));
        // Gives up the reference from `new`. After that the parent's reference is what keeps the
        // hero, so removing it from the parent destroys it.
        counted->autorelease();
        SkeletonAnimation* hero = addHero(counted);
        auto remove = [hero](auto&&...) { hero->removeFromParent(); };
        if (c.onComplete) {
            hero->setCompleteListener([this, hero](int, TrackEntry* entry) {
                journal.push_back("complete " + entry->getAnimationName() + " " + frame());
                hero->removeFromParent();
            });
        } else {
            hero->setEventListener(
                [this, remove](int, TrackEntry* entry, const AnimationEvent& event) {
                    // The line is written first and the node removed last, so the listener reads
                    // nothing from the entry or the event after the removal.
                    journal.push_back(event.name + " " + entry->getAnimationName() + " " + frame());
                    remove();
                });
        }
        hero->setAnimation(0, "wave", false);
        // Runs well past the wave's end at frame 60, so a complete or an end sent after the
        // removal at the key would show up in the journal.
        driver.steps(90);
        EXPECT_EQ(journal, c.expected);
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(AnimationStateTest, MissingNamesLeaveTheCurrentAnimationPlaying) {
    SkeletonAnimation* hero = addHero();
    TrackEntry* wave = hero->setAnimation(0, "wave", true);
    ASSERT_NE(wave, nullptr);
    driver.steps(10);
    // Empties the log so that the counts below cover only the three refused calls.
    driver.clearLog();
    EXPECT_EQ(hero->setAnimation(0, "jump", false), nullptr);
    EXPECT_EQ(driver.countLogLines("jump"), 1u);
    EXPECT_EQ(hero->addAnimation(0, "jump", false), nullptr);
    EXPECT_EQ(hero->setAnimation(1, "wave", false), nullptr);  // only track 0 plays
    // One line for each refused call: two unknown names and one unsupported track.
    EXPECT_EQ(driver.logLines().size(), 3u);
    // The same entry, not a restarted one. Its key and complete therefore stay on frames 30 and 60
    // below, although the calls came at frame 10.
    EXPECT_EQ(hero->getCurrent(), wave);
    EXPECT_EQ(hero->getCurrent(1), nullptr);
    driver.steps(60);
    EXPECT_EQ(journal, (Journal{"start wave 1", "step wave 30", "complete wave 60"}));
}

TEST_F(AnimationStateTest, QueriesOnTheCurrentEntryAndDurations) {
    SkeletonAnimation* hero = addHero();
    EXPECT_FLOAT_EQ(hero->getAnimationDuration("wave"), 1);
    EXPECT_FLOAT_EQ(hero->getAnimationDuration("blink"), 0.5f);
    // An unknown name gives -1, which no real duration can be.
    EXPECT_FLOAT_EQ(hero->getAnimationDuration("jump"), -1);
    EXPECT_TRUE(hero->hasAnimation("blink"));
    EXPECT_FALSE(hero->hasAnimation("jump"));
    EXPECT_EQ(hero->getCurrent(), nullptr);

    hero->setAnimation(0, "wave", true);
    driver.steps(90);
    TrackEntry* current = hero->getCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getAnimationName(), "wave");
    EXPECT_FLOAT_EQ(current->getDuration(), 1);
    EXPECT_TRUE(current->getLoop());
    // At 90 frames the track time is 1.5 s and keeps growing over the passes, while the animation
    // time wraps at the duration: 1.5 - 1 = 0.5. One pass has been completed by then.
    EXPECT_NEAR(current->getTrackTime(), 1.5, 1e-6);
    EXPECT_NEAR(current->getAnimationTime(), 0.5f, 1e-5);
    EXPECT_EQ(current->getCompleteCount(), 1u);
}
