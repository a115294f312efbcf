// The lives and gold counters of the top bars on the manual clock.
#include "saga/progress/live_sprite.h"

#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "saga/progress/gem_sprite.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace {

using Buzzaria::LiveSprite;
using popuptest::PopupStage;

// Both times are relative to the moment the counter is made, so the rows do not depend on where
// the manual clock starts.
struct CounterCase {
    const char* name;
    int lives;
    // When the next life is due, seconds after the counter is made (negative: overdue).
    std::int64_t dueIn;
    // A value of 5 means full, from which the test also derives that the plus is hidden and the
    // countdown stopped.
    int shownLives;
    const char* shownTime;
    // When the next life is due afterwards, seconds after the counter is made; 0 for none.
    std::int64_t dueAfter;
};

// Lives come back 900 s apart, counted from the stored due time and not from now. In the first row
// they fall due at -2100, -1200 and -300 s, which takes 2 lives to 5 and leaves no due time. In
// the last row 4500 s remain, more than one interval, so the wait is cut to 900.
const CounterCase COUNTER_CASES[] = {
    {"2 lives due 35 minutes ago come back at once", 2, -35 * 60, 5, "Full", 0},
    {"3 lives, the next due in 125 s", 3, 125, 3, "2:05", 125},
    {"due exactly now gives one back", 3, 0, 4, "15:00", 900},
    {"a clock moved back an hour counts from 15:00", 4, 3600 + 900, 4, "15:00", 900},
};

TEST(LiveSprite, ShowsTheLivesAndTheTimeToTheNextOne) {
    for (const CounterCase& c : COUNTER_CASES) {
        SCOPED_TRACE(c.name);
        PopupStage stage;
        stage.player(c.lives, 50);
        // With dueIn 125 the clock goes to start + 775, leaving 125 s. With -2100 it goes to start
        // + 3000, and with 4500 to start - 3600, an hour back.
        const std::int64_t start = stage.driver.clock().nowSeconds();
        // Lives used now are due in 900 s; the clock is set so that they are due in dueIn.
        const std::int64_t now = start + 900 - c.dueIn;
        stage.driver.clock().setWallSeconds(now);

        LiveSprite* counter = LiveSprite::create();
        ASSERT_NE(counter, nullptr);
        stage.screen->addChild(counter);
        // No frame has run since the counter was created, so the overdue lives must be settled by
        // creating it or adding it to the screen, not by a later tick.
        EXPECT_EQ(stage.data()->getEnergy(), c.shownLives);
        EXPECT_EQ(counter->getLivesLabel()->getString(), std::to_string(c.shownLives));
        EXPECT_EQ(counter->getTimeLabel()->getString(), c.shownTime);
        const bool full = c.shownLives == 5;
        EXPECT_EQ(counter->getPlus()->isVisible(), !full);
        EXPECT_EQ(counter->isCountingDown(), !full);
        // getTimeCountDown holds the wall clock second at which the next life is due, not the
        // seconds left, and 0 when no life is pending.
        EXPECT_EQ(stage.data()->getTimeCountDown(), c.dueAfter ? now + c.dueAfter : 0);
        // What the game holds is stored.
        Buzzaria::BZSQLiteManager::useDatabaseFile(stage.folder.at("game.dat"));
        auto stored = Buzzaria::BZSQLiteManager::getInstance()->getSuportInfo("u1");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getLive(), c.shownLives);
        EXPECT_EQ(stored->getLostLiveTime(), stage.data()->getTimeCountDown());
    }
}

TEST(LiveSprite, NeverShowsMoreThanFifteenMinutesWhenTheClockGoesBack) {
    PopupStage stage;
    stage.player(3, 50);
    LiveSprite* counter = LiveSprite::create();
    ASSERT_NE(counter, nullptr);
    stage.screen->addChild(counter);
    // 900 - 100 leaves 800 s, shown as 13:20.
    stage.driver.advance(100);
    EXPECT_EQ(counter->getTimeLabel()->getString(), "13:20");
    // The player sets the clock back a day while the counter runs.
    stage.driver.clock().setWallSeconds(stage.driver.clock().nowSeconds() - 86400);
    // A short advance lets the running counter notice the change. The old due time is now 800 +
    // 86400 s away, so it has to be cut to 900.
    stage.driver.advance(0.25);
    EXPECT_EQ(counter->getTimeLabel()->getString(), "15:00");
    // Reaching 14:00 shows that the due time itself was moved. Capping only the text would leave
    // it at 15:00 for the whole day.
    stage.driver.advance(60);
    EXPECT_EQ(counter->getTimeLabel()->getString(), "14:00");
    EXPECT_EQ(stage.data()->getEnergy(), 3);
}

TEST(LiveSprite, TwoCountersGiveEachLifeOnce) {
    PopupStage stage;
    stage.player(3, 50);
    // Uses up 890 of the 900 s before the counters exist, so both start with 10 s to go.
    stage.driver.clock().setWallSeconds(stage.driver.clock().nowSeconds() + 890);
    LiveSprite* top = LiveSprite::create();
    LiveSprite* popup = LiveSprite::create();
    ASSERT_NE(popup, nullptr);
    stage.screen->addChild(top);
    stage.screen->addChild(popup);
    // Drops whatever the set-up and the creation sent, so the counts below cover the refills only.
    stage.events.clear();

    // Passes the due time with both counters running: the life must be given once, yet both labels
    // must show it.
    stage.driver.advance(10.5);
    EXPECT_EQ(stage.data()->getEnergy(), 4);
    EXPECT_EQ(stage.countEvents(EVENT_REFILL_AN_ENERGY), 1u);
    EXPECT_EQ(top->getLivesLabel()->getString(), "4");
    EXPECT_EQ(popup->getLivesLabel()->getString(), "4");

    // The next life is due 900 s after the previous due time, at 910 s, and the clock is now at
    // 910.5.
    stage.driver.advance(900);
    EXPECT_EQ(stage.data()->getEnergy(), 5);
    EXPECT_EQ(stage.countEvents(EVENT_REFILL_AN_ENERGY), 2u);
    for (LiveSprite* counter : {top, popup}) {
        EXPECT_EQ(counter->getTimeLabel()->getString(), "Full");
        EXPECT_FALSE(counter->isCountingDown());
    }
}

// The gold is changed in the game data first and refreshData is called by hand, so the label is
// checked against the new value after an explicit refresh.
TEST(GemSprite, ShowsTheGoldAndLaysOutWithItsIconAndPlus) {
    PopupStage stage;
    stage.player(5, 42);
    Buzzaria::GemSprite* gold = Buzzaria::GemSprite::create();
    LiveSprite* lives = LiveSprite::create();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(gold->getGoldLabel()->getString(), "42");
    stage.data()->synchronizeGoldInfo(1234);
    gold->refreshData();
    EXPECT_EQ(gold->getGoldLabel()->getString(), "1234");
    // Both casts go up to the common base because the braces need one element type.
    for (AnimationSprite* bar :
         {static_cast<AnimationSprite*>(gold), static_cast<AnimationSprite*>(lives)}) {
        // The button size must reach beyond the bar's own width to take in what sticks out at the
        // sides, while the height stays that of the bar.
        const engine::Size box = bar->getButtonSize();
        EXPECT_GT(box.width, bar->getContentSize().width);
        EXPECT_FLOAT_EQ(box.height, bar->getContentSize().height);
    }
}

}  // namespace
