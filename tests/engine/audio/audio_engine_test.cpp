/*
 * Checks the audio engine's own rules with no sound card: file lookup, one load per file, volume
 * clamping, one log line per failing file, and the fallback when no device opens. The fixture
 * fills a temp folder, points the file lookup at it and gives the engine a recording backend.
 * Tests call the engine with names as a game would give them, then read from the recorder which
 * path, gain and loop flag arrived. The engine and the file lookup are process-wide singletons, so
 * both are dropped before and after each test.
 */
#include "engine/audio/audio_engine.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/audio/audio_test_files.h"
#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

using platform_test::TempDir;
using testing::HeadlessDriver;

// A resource root with sounds under "hd", "sd" and the root itself, and an engine over a
// recording backend. The files' bytes do not matter to the recording backend.
class AudioEngineTest : public ::testing::Test {
protected:
    // Starts from fresh singletons, so that roots, search paths or a backend set elsewhere in the
    // process cannot leak in.
    void SetUp() override {
        FileUtils::destroyInstance();
        AudioEngine::destroyInstance();
        for (const char* file : {"hd/click.wav", "sd/click.wav", "click.wav", "sd/swap.mp3",
                                 "root.ogg", "music/menu_bg.mp3", "music/level.mp3"})
            dir.write(file, file);
        files = FileUtils::getInstance();
        files->setResourceRoots({dir.path()});
        // The order matters: click.wav exists under hd, under sd and at the root, and the lookup
        // has to prefer the earliest entry.
        files->setSearchPaths({"hd", "sd", "music"});
        audio = AudioEngine::getInstance();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        recorder = backend.get();
        audio->setBackend(std::move(backend));
    }
    // Runs before the members are destroyed, so the singletons go while the temp folder their
    // paths point into still exists.
    void TearDown() override {
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
    }

    HeadlessDriver driver;
    TempDir dir;
    FileUtils* files = nullptr;
    AudioEngine* audio = nullptr;
    RecordingAudioBackend* recorder = nullptr;  // owned by the engine
};

struct ResolveCase {
    const char* name;
    const char* file;      // as the game names it; "!" prefix: absolute, under the temp folder
    const char* expected;  // relative to the temp folder
};

const ResolveCase RESOLVE_CASES[] = {
    {"earlier search path wins", "click.wav", "hd/click.wav"},
    {"later search path when the earlier lacks it", "swap.mp3", "sd/swap.mp3"},
    {"root level when no search path has it", "root.ogg", "root.ogg"},
    {"folder in the name", "sd/click.wav", "sd/click.wav"},
    {"absolute name as itself", "!click.wav", "click.wav"},
};

// Each name must reach the backend as one full path. For example "sd/click.wav" is under none of
// the search paths (there is no hd/sd/click.wav), so it resolves from the root to sd/click.wav,
// although plain "click.wav" would give the hd copy.
TEST_F(AudioEngineTest, EffectsPlayTheFileTheSearchPathsFind) {
    for (const auto& c : RESOLVE_CASES) {
        SCOPED_TRACE(c.name);
        // Skips the "!" and turns the rest into an absolute path, which has to bypass the search
        // paths: "!click.wav" gives the root copy, not hd/click.wav.
        std::string file = c.file[0] == '!' ? dir.at(c.file + 1) : c.file;
        int id = audio->playEffect(file, false, 1.0f, 0.0f, 0.5f);
        EXPECT_GE(id, 0);
        ASSERT_FALSE(recorder->playedEffects().empty());
        const auto& played = recorder->playedEffects().back();
        EXPECT_EQ(played.file, dir.at(c.expected));
        EXPECT_FLOAT_EQ(played.gain, 0.5f);
        EXPECT_FALSE(played.loop);
    }
    // One recorded play per case, so no lookup caused an extra or a dropped play.
    EXPECT_EQ(recorder->playedEffects().size(), std::size(RESOLVE_CASES));
    EXPECT_TRUE(driver.logLines().empty());
}

// The decoded copy is keyed by the resolved file, not by the name the caller used, so a short
// name, a relative path and an absolute path share one load.
TEST_F(AudioEngineTest, EffectIsLoadedOnceAndPreloadDecodesBeforeThePlay) {
    EXPECT_TRUE(audio->preloadEffect("swap.mp3"));
    EXPECT_EQ(recorder->loadedEffects(), std::vector<std::string>{dir.at("sd/swap.mp3")});
    EXPECT_TRUE(recorder->playedEffects().empty()) << "a preload plays nothing";

    for (int i = 0; i < 3; ++i) EXPECT_GE(audio->playEffect("swap.mp3"), 0);
    EXPECT_TRUE(audio->preloadEffect("swap.mp3"));
    // Another name for the same file shares its decoded copy.
    EXPECT_GE(audio->playEffect(dir.at("sd/swap.mp3")), 0);
    EXPECT_GE(audio->playEffect("sd/swap.mp3", true), 0);

    EXPECT_EQ(recorder->loadCount(dir.at("sd/swap.mp3")), 1u);
    // Three plays in the loop, one by absolute path and one by folder name make five; the two
    // preloads add none.
    ASSERT_EQ(recorder->playedEffects().size(), 5u);
    EXPECT_TRUE(recorder->playedEffects().back().loop);
}

struct FailureCase {
    const char* name;
    const char* file;
    bool undecodable;  // present but the backend cannot decode it
};

const FailureCase FAILURE_CASES[] = {
    {"missing everywhere", "nope.wav", false},
    {"missing in a folder", "sd/nope.mp3", false},
    {"present but undecodable", "root.ogg", true},
};

// A failure is logged once per file, not once per call: one preload and three plays of the same
// name leave a single line. This keeps a sound requested over and over from flooding the log.
TEST_F(AudioEngineTest, FailingEffectReturnsMinusOneAndLogsOneLineNamingIt) {
    for (const auto& c : FAILURE_CASES) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so the count of one below belongs to this file alone.
        driver.clearLog();
        // The recorder is told the full path because that is the form in which the engine hands
        // files to it.
        if (c.undecodable) recorder->failToDecode(files->fullPathForFilename(c.file));
        EXPECT_FALSE(audio->preloadEffect(c.file));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(audio->playEffect(c.file), -1);
        EXPECT_EQ(driver.logLines().size(), 1u);
        EXPECT_EQ(driver.countLogLines(c.file), 1u);
    }
    EXPECT_TRUE(recorder->loadedEffects().empty());
    EXPECT_TRUE(recorder->playedEffects().empty());
    // Other files still play.
    EXPECT_GE(audio->playEffect("click.wav"), 0);
}

// A failed lookup must not be remembered for good. The first play fails before the file exists;
// once it is written and its folder added, the same name plays. The log count stays at one because
// the successful play adds no line.
TEST_F(AudioEngineTest, MissingEffectPlaysOnceASearchPathFindsIt) {
    EXPECT_EQ(audio->playEffect("late.wav"), -1);
    dir.write("extra/late.wav", "late");
    files->addSearchPath("extra");
    EXPECT_GE(audio->playEffect("late.wav"), 0);
    ASSERT_EQ(recorder->playedEffects().size(), 1u);
    EXPECT_EQ(recorder->playedEffects()[0].file, dir.at("extra/late.wav"));
    EXPECT_EQ(driver.countLogLines("late.wav"), 1u);
}

struct VolumeCase {
    const char* name;
    float given;
    float expected;
};

// Not-a-number is listed because ordinary comparisons with it are false, so a clamp built from
// them could let it through; it has to end up as 0.
const VolumeCase VOLUME_CASES[] = {
    {"inside the range", 0.25f, 0.25f},
    {"zero", 0.0f, 0.0f},
    {"full", 1.0f, 1.0f},
    {"above one", 1.5f, 1.0f},
    {"negative", -0.5f, 0.0f},
    {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
};

// The clamped value must show in both the engine's getter and the backend. Exact comparison works
// because 0, 0.25 and 1 are exact floats.
TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheBackend) {
    for (const auto& c : VOLUME_CASES) {
        SCOPED_TRACE(c.name);
        audio->setEffectsVolume(c.given);
        EXPECT_EQ(audio->getEffectsVolume(), c.expected);
        EXPECT_EQ(recorder->effectsVolume(), c.expected);
        audio->setBackgroundMusicVolume(c.given);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.expected);
        EXPECT_EQ(recorder->musicVolume(), c.expected);
        // A gain outside 0..1 is clamped the same way.
        EXPECT_GE(audio->playEffect("click.wav", false, 1.0f, 0.0f, c.given), 0);
        // The gain arrives without the effects volume multiplied in: with both set to 0.25 the
        // recorder sees 0.25, not 0.0625. Combining the two is left to the backend.
        EXPECT_EQ(recorder->playedEffects().back().gain, c.expected);
    }
}

// Handles from one backend mean nothing to another, so a switch must discard the loaded effects,
// while the volumes belong to the engine and are passed on.
TEST_F(AudioEngineTest, ANewBackendGetsTheVolumesAndLoadsEffectsAgain) {
    audio->setEffectsVolume(0.3f);
    audio->setBackgroundMusicVolume(0.6f);
    EXPECT_GE(audio->playEffect("click.wav"), 0);

    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = next.get();
    audio->setBackend(std::move(next));
    recorder = nullptr;  // freed with the old backend
    EXPECT_FLOAT_EQ(second->effectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(second->musicVolume(), 0.6f);
    EXPECT_GE(audio->playEffect("click.wav"), 0);
    // The same file was already loaded in the first backend; a count of one here shows that it was
    // decoded anew for the second.
    EXPECT_EQ(second->loadCount(dir.at("hd/click.wav")), 1u);
}

// Each call is forwarded, even with nothing playing and even when repeated.
TEST_F(AudioEngineTest, StopAllEffectsReachesTheBackend) {
    audio->stopAllEffects();
    audio->stopAllEffects();
    EXPECT_EQ(recorder->stopAllEffectsCalls(), 2);
}

TEST_F(AudioEngineTest, MusicLoopsStopsAndReportsWhetherItPlays) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->playBackgroundMusic("menu_bg.mp3", true));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->musicFile(), dir.at("music/menu_bg.mp3"));
    EXPECT_TRUE(recorder->musicLoops());
    // Simulates the track reaching its end. With looping on this changes nothing; the same call
    // further down ends the track that was started without a loop.
    recorder->finishMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a looping track does not end";

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->stopMusicCalls(), 1);

    EXPECT_TRUE(audio->playBackgroundMusic("level.mp3", false));
    EXPECT_EQ(recorder->musicFile(), dir.at("music/level.mp3"));
    EXPECT_FALSE(recorder->musicLoops());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    recorder->finishMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->musicStarts(), 2);
    EXPECT_TRUE(driver.logLines().empty());
}

TEST_F(AudioEngineTest, PreloadedMusicIsOpenedWithoutPlaying) {
    EXPECT_TRUE(audio->preloadBackgroundMusic("menu_bg.mp3"));
    EXPECT_EQ(recorder->loadedMusic(), std::vector<std::string>{dir.at("music/menu_bg.mp3")});
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->musicStarts(), 0);
}

// A track that cannot start must not interrupt the one already playing. One file is absent and the
// other is present but undecodable; for each, a preload and two plays share one log line.
TEST_F(AudioEngineTest, FailingMusicReturnsFalseKeepsTheTrackAndLogsOnce) {
    ASSERT_TRUE(audio->playBackgroundMusic("menu_bg.mp3", true));
    recorder->failToDecode(dir.at("music/level.mp3"));
    for (const char* file : {"absent.mp3", "level.mp3"}) {
        SCOPED_TRACE(file);
        driver.clearLog();
        EXPECT_FALSE(audio->preloadBackgroundMusic(file));
        EXPECT_FALSE(audio->playBackgroundMusic(file, true));
        EXPECT_FALSE(audio->playBackgroundMusic(file, false));
        EXPECT_EQ(driver.logLines().size(), 1u);
        EXPECT_EQ(driver.countLogLines(file), 1u);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(recorder->musicFile(), dir.at("music/menu_bg.mp3"));
    }
}

// Covers the path where the engine has to open a device itself and cannot. The first play triggers
// the attempt, which fails on the unknown driver name, and the engine then carries on with a
// silent backend.
TEST_F(AudioEngineTest, WithoutADeviceSoundIsOffAndEverythingIsAccepted) {
    // The engine from SetUp already has a backend and would not try to open a device. Dropping it
    // also frees the recorder, so this test inspects getBackend() instead.
    AudioEngine::destroyInstance();
    audio_test::ScopedEnv driverChoice("SDL_AUDIODRIVER", "no-such-driver");
    audio = AudioEngine::getInstance();
    audio->setEffectsVolume(0.5f);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "settings alone open no device";

    EXPECT_GE(audio->playEffect("click.wav"), 0);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(audio->getBackend()), nullptr);
    EXPECT_EQ(driver.countLogLines("sound is off"), 1u);
    EXPECT_EQ(driver.logLines().size(), 1u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the failed open leaves the subsystem down";

    // The silent backend still tracks whether music is on, so game logic that asks gets consistent
    // answers.
    EXPECT_TRUE(audio->playBackgroundMusic("menu_bg.mp3", true));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("nope.wav"), -1) << "a missing file still fails";
    // Later calls reuse the silent backend, so the notice is not repeated. The missing file has
    // its own line, hence the count by text rather than in total.
    EXPECT_EQ(driver.countLogLines("sound is off"), 1u);
}

}  // namespace
}  // namespace engine
