/*
 * Checks which sound file a sound effect number or file name plays, and when a play is held back.
 * SetUp stores the sound files on a stage, uses up one throttled block drop and remembers how many
 * plays the stage has recorded. Tests then call GameUtils::playSoundEffect and compare the stage's
 * recorded plays and log lines against that starting point. Time moves only when a test advances
 * the manual clock, so the throttle limits can be checked to the microsecond. The last play time,
 * the sound switch and the random sources are shared state that outlives a single call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/base/random.h"
#include "frame/ui/game_utils.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

const std::vector<std::string> SOUND_FILES = {
    "sfx_click.mp3",       "sfx_push2.mp3", "mainmenu_gamestart.mp3", "A_New_High_Score.mp3", "excellent1.mp3",
    "block_drop.mp3",      "happy_1.mp3",   "happy_2.mp3",            "magic.mp3",            "explode_flame.wav",
    "explode_rainbow.mp3", "no_move.wav",   "idle_0.mp3",             "fill_booster.wav",     "named.ogg",
};

class SoundEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files must be there before the warm-up play below, or that play has nothing to
        // record.
        stage.saveSounds(SOUND_FILES);
        // Effect 34 keeps the time of its last play across tests: play it once, then wait
        // longer than its interval, so every test starts with it free to play.
        GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
        stage.driver.clock().advanceMicroseconds(400'000);
        // The baseline is taken after the warm-up play, so that play never counts in a test;
        // clearing the log drops its line for the same reason.
        played = stage.sounds->playedEffects().size();
        stage.driver.clearLog();
    }

    // Names played since SetUp.
    std::vector<std::string> playedSinceStart() const {
        // Skips the first `played` names: with one warm-up play recorded, the result starts at the
        // second name.
        std::vector<std::string> names = stage.playedNames();
        return std::vector<std::string>(names.begin() + static_cast<long>(played), names.end());
    }

    uitest::UiStage stage;
    std::size_t played = 0;
};

struct EffectCase {
    int effect;
    const char* file;  // null: plays nothing
};

// Several numbers may share a file, as 37, 49, 50 and 53 do. The block drop and the happy sound
// are absent because the throttle and the random choice need tests of their own.
const EffectCase EFFECT_CASES[] = {
    {1, "sfx_click.mp3"},
    {7, "sfx_push2.mp3"},
    {10, "mainmenu_gamestart.mp3"},
    {20, "A_New_High_Score.mp3"},
    {24, "excellent1.mp3"},
    {37, "magic.mp3"},
    {38, "explode_flame.wav"},
    {40, "explode_rainbow.mp3"},
    {49, "magic.mp3"},
    {50, "magic.mp3"},
    {53, "magic.mp3"},
    {57, "no_move.wav"},
    {58, "idle_0.mp3"},
    {59, "fill_booster.wav"},
    {0, nullptr},
    {8, nullptr},
    {9, nullptr},
    {28, nullptr},
    {36, nullptr},
    {60, nullptr},
    {-1, nullptr},
};

TEST_F(SoundEffectTest, EachNumberPlaysItsFileOnceAtFullGain) {
    for (const EffectCase& c : EFFECT_CASES) {
        SCOPED_TRACE(c.effect);
        const std::size_t before = stage.sounds->playedEffects().size();
        GameUtils::playSoundEffect(c.effect);
        const auto& effects = stage.sounds->playedEffects();
        if (!c.file) {
            EXPECT_EQ(effects.size(), before);
            continue;
        }
        // Stops the test here, since back() below would otherwise describe the play of an earlier
        // case.
        ASSERT_EQ(effects.size(), before + 1);
        EXPECT_EQ(stage.playedNames().back(), c.file);
        EXPECT_FLOAT_EQ(effects.back().gain, 1.0f);
        EXPECT_FALSE(effects.back().loop);
    }
}

TEST_F(SoundEffectTest, BlockDropIsThrottledByTheMonotonicClock) {
    engine::ManualClock& clock = stage.driver.clock();
    GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
    clock.advanceMicroseconds(200'000);
    GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
    // Only 0.2 s have passed, less than the 0.3 s interval, so the second call was dropped.
    EXPECT_EQ(playedSinceStart().size(), 1u);

    // 0.4 s after the accepted play a second one is heard.
    clock.advanceMicroseconds(200'000);
    // This also shows that a refused call does not restart the wait: counted from the refusal,
    // only 0.2 s would have passed and this play would be refused too.
    GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
    EXPECT_EQ(playedSinceStart(), (std::vector<std::string>{"block_drop.mp3", "block_drop.mp3"}));

    // Exactly the interval is not enough; one microsecond more is.
    clock.advanceMicroseconds(300'000);
    GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
    EXPECT_EQ(playedSinceStart().size(), 2u);
    clock.advanceMicroseconds(1);
    GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
    EXPECT_EQ(playedSinceStart().size(), 3u);

    // Other effects are never throttled.
    GameUtils::playSoundEffect(SOUND_EFFECT_CLICK);
    GameUtils::playSoundEffect(SOUND_EFFECT_CLICK);
    // Three accepted drops and two clicks; the clicks came with no time between them.
    EXPECT_EQ(playedSinceStart().size(), 5u);

    // Each accepted play logs its running count.
    EXPECT_EQ(stage.driver.countLogLines("play sound "), 3u);
    const std::vector<std::string>& lines = stage.driver.logLines();
    ASSERT_FALSE(lines.empty());
    // The count runs on from earlier plays, so only the distance is compared: if the first line
    // says 5, the third must say 7. Zero marks that no line has matched yet.
    long first = 0, last = 0;
    for (const std::string& line : lines) {
        long n = 0;
        if (std::sscanf(line.c_str(), "play sound %ld", &n) == 1) {
            if (first == 0) first = n;
            last = n;
        }
    }
    EXPECT_EQ(last, first + 2);
}

TEST_F(SoundEffectTest, HappyPicksEitherFileFromTheCosmeticSource) {
    // Read before the plays, so that a generator started from it at the end shows whether the loop
    // used up a gameplay number.
    const std::uint32_t gameplaySeed = engine::RandomSource::gameplay().currentSeed();
    for (int i = 0; i < 40; ++i) GameUtils::playSoundEffect(SOUND_EFFECT_HAPPY);
    int first = 0, second = 0;
    for (const std::string& name : playedSinceStart()) {
        if (name == "happy_1.mp3") ++first;
        else if (name == "happy_2.mp3") ++second;
        else ADD_FAILURE() << name;
    }
    EXPECT_EQ(first + second, 40);
    // The bounds are wide because the choice is random: any split from 6 and 34 to 34 and 6
    // passes.
    EXPECT_GT(first, 5);
    EXPECT_GT(second, 5);
    // The gameplay draws are untouched.
    engine::RandomSource fresh(gameplaySeed);
    EXPECT_EQ(engine::RandomSource::gameplay().next(), fresh.next());
}

TEST_F(SoundEffectTest, NamedFilesPlayTheSameWay) {
    GameUtils::playSoundEffect(std::string("named.ogg"));
    // An empty name plays nothing, so the list below holds a single entry.
    GameUtils::playSoundEffect(std::string());
    EXPECT_EQ(playedSinceStart(), std::vector<std::string>{"named.ogg"});
}

TEST_F(SoundEffectTest, EverythingIsSilentWhileTheSwitchIsOff) {
    GlobalConstant::isSoundOn = false;
    for (int effect : {1, 34, 35, 38, 59}) GameUtils::playSoundEffect(effect);
    GameUtils::playSoundEffect(std::string("named.ogg"));
    EXPECT_TRUE(playedSinceStart().empty());
    EXPECT_EQ(stage.driver.countLogLines("play sound"), 0u);

    // A silenced drop does not hold the next one back.
    GlobalConstant::isSoundOn = true;
    // The clock has not moved since the silenced drop, so this play is heard only if that drop
    // left the last play time alone.
    GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
    EXPECT_EQ(playedSinceStart(), std::vector<std::string>{"block_drop.mp3"});
}

}  // namespace
