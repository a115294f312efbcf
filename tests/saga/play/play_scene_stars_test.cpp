// The star bar: thresholds, stars earned at once, the fill past three stars, and thresholds
// that leave no room between two stars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "saga/board/diamond_sprite.h"
#include "saga/board/level_info.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/star_progress.h"
#include "tests/saga/play/saga_scene_stage.h"

namespace sagaplaytest {
namespace {

using Buzzaria::StarThresholds;

// An empty percent list and zeros both leave the level's defaults, and each positive entry
// replaces only its own star. At level 77, {0, 150, -5} turns 100, 180, 250 into 100, 150, 250:
// the zero and the negative entry change nothing.
TEST(StarProgress, ThresholdsByLevelWithStarPercentsAboveZeroReplacingThem) {
    struct Case {
        int level;
        std::vector<int> percents;
        std::array<int, 4> expected;
    } cases[] = {
        {1, {0, 0, 0}, {0, 40, 80, 100}},    {2, {}, {0, 80, 120, 150}},
        {3, {0, 0, 0}, {0, 100, 160, 210}},  {4, {0, 0, 0}, {0, 100, 170, 230}},
        {77, {0, 0, 0}, {0, 100, 180, 250}}, {77, {0, 150, -5}, {0, 100, 150, 250}},
        {1, {90, 90, 90}, {0, 90, 90, 90}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Buzzaria::starThresholds(c.level, c.percents).value, c.expected)
            << "level " << c.level;
}

TEST(StarProgress, BarPercentages) {
    const StarThresholds defaults = Buzzaria::starThresholds(77, {});
    struct Case {
        StarThresholds t;
        double percent;
        // The first star sits at 20 on the bar, the second at 50 and the third at 80, with
        // straight lines between. With thresholds 100, 180 and 250, 140 % is halfway from the
        // first star to the second, so the bar is 20 + 40 / 80 * 30 = 35.
        float bar;
    } cases[] = {
        {defaults, 0, 0},
        {defaults, 50, 10},
        {defaults, 100, 20},
        {defaults, 140, 35},
        {defaults, 250, 80},
        {defaults, 300, 80 + 50.0f / 140 * 20},  // 87.1
        {defaults, 1000, 100},
        // Equal thresholds: the empty steps count as full.
        {Buzzaria::starThresholds(1, {90, 90, 90}), 90, 100},
        {Buzzaria::starThresholds(1, {90, 90, 90}), 95, 100},
        // Falling ones as well: past the third star the divisor is below 0.
        {Buzzaria::starThresholds(77, {200, 150, 120}), 130, 13},
        {Buzzaria::starThresholds(77, {200, 150, 120}), 210, 100},
    };
    for (const Case& c : cases) {
        // Stars are earned in order. With 200, 150, 120, a value of 130 is above the third
        // threshold but below the first, so it counts as no star and the bar is 130 / 200 * 20 =
        // 13.
        const int star = Buzzaria::starsAt(c.t, c.percent);
        const float bar = Buzzaria::starBarPercent(c.t, star, c.percent);
        EXPECT_TRUE(std::isfinite(bar));
        EXPECT_NEAR(bar, c.bar, 0.01f) << c.percent << "% at " << star << " stars";
    }
}

// A meter for a level of `required` snails with `percents`.
Buzzaria::LevelMeterLayer* meterFor(int level, int required, std::vector<int> percents) {
    Buzzaria::LevelLists lists;
    lists.target.assign(15, 0);
    // Only slot 3 has a requirement, so the level's total is `required` and one addATarget call is
    // worth 100 / required percent.
    lists.target[3] = required;
    lists.starPercent = std::move(percents);
    Buzzaria::LevelInfo* info = Buzzaria::LevelInfo::create(level, 0, 20, lists);
    return info ? Buzzaria::LevelMeterLayer::create(info) : nullptr;
}

TEST(LevelMeter, LevelOneAtItsFullTotalEarnsThreeStarsAndThreeEffectsAtOnce) {
    SagaSceneStage stage;
    // 100 % only with the last piece: 9 of 10 give 90 % (two stars).
    Buzzaria::LevelMeterLayer* meter = meterFor(1, 10, {0, 0, 0});
    ASSERT_NE(meter, nullptr);
    // Three of ten is 30 %, under level 1's first threshold of 40. The fourth lands exactly on it,
    // which must already count as reached.
    for (int i = 0; i < 3; ++i) meter->addATarget(nullptr);
    EXPECT_EQ(meter->getStar(), 0);
    meter->addATarget(nullptr);  // 40 %
    EXPECT_EQ(meter->getStar(), 1);
    EXPECT_EQ(meter->getStarEffectCount(), 1);

    Buzzaria::LevelMeterLayer* atOnce = meterFor(1, 1, {0, 0, 0});
    ASSERT_NE(atOnce, nullptr);
    // With a total of one, this single call goes from 0 to 100 % and crosses 40, 80 and 100
    // together. Each star needs its own effect, so the count must be 3 rather than 1.
    atOnce->addATarget(nullptr);
    EXPECT_EQ(atOnce->getStar(), 3);
    EXPECT_EQ(atOnce->getStarEffectCount(), 3);
    EXPECT_FLOAT_EQ(atOnce->getBarPercentage(), 80);
}

TEST(LevelMeter, ThreeTimesTheTotalShowsTheBarPastTheThirdStar) {
    SagaSceneStage stage;
    Buzzaria::LevelMeterLayer* meter = meterFor(77, 10, {0, 0, 0});
    ASSERT_NE(meter, nullptr);
    // Targets past the total still count: 30 of 10 is 300 %, and the bar shows 80 + 50 / 140 * 20
    // = 87.14.
    for (int i = 0; i < 30; ++i) meter->addATarget(nullptr);
    EXPECT_EQ(meter->getStar(), 3);
    EXPECT_NEAR(meter->getBarPercentage(), 87.14f, 0.01f);
}

TEST(LevelMeter, EqualThresholdsFillTheBarWithoutNaN) {
    SagaSceneStage stage;
    Buzzaria::LevelMeterLayer* meter = meterFor(5, 10, {50, 50, 50});
    ASSERT_NE(meter, nullptr);
    // The first four calls stay under 50 %. The fifth reaches all three thresholds at once, and
    // the steps of zero width between them must count as full instead of dividing by zero.
    for (int i = 0; i < 5; ++i) {
        meter->addATarget(nullptr);
        EXPECT_TRUE(std::isfinite(meter->getBarPercentage()));
    }
    EXPECT_EQ(meter->getStar(), 3);
    EXPECT_EQ(meter->getStarEffectCount(), 3);
    EXPECT_FLOAT_EQ(meter->getBarPercentage(), 100);
}

TEST(LevelMeter, MovesStopAtZeroAndBonusMovesCountUpEveryTenthOfASecond) {
    SagaSceneStage stage;
    Buzzaria::LevelMeterLayer* meter = meterFor(5, 10, {});
    ASSERT_NE(meter, nullptr);
    // Unlike the other meter tests this one advances the clock, so the meter is put on the stage's
    // screen first.
    stage.screen->addChild(meter);
    for (int i = 0; i < 25; ++i) meter->descreaseMove();
    EXPECT_EQ(meter->getMoves(), 0);
    EXPECT_EQ(meter->getDisplayedMoves(), 0);
    // The real count jumps to 5 at once while the displayed one stays behind and catches up with
    // time.
    meter->increaseBonusMove(5);
    EXPECT_EQ(meter->getMoves(), 5);
    EXPECT_EQ(meter->getDisplayedMoves(), 0);
    // A quarter of a second holds two full tenths, so two moves are shown. The next second has
    // more than enough ticks for the other three, and the display must stop at 5.
    stage.driver.advance(0.25);
    EXPECT_EQ(meter->getDisplayedMoves(), 2);
    stage.driver.advance(1);
    EXPECT_EQ(meter->getDisplayedMoves(), 5);
    meter->descreaseMove();
    EXPECT_EQ(meter->getDisplayedMoves(), 4);
}

}  // namespace
}  // namespace sagaplaytest
