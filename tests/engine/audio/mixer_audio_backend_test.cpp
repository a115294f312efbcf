/*
 * Runs the SDL_mixer backend against a real, if silent, audio device. The fixture selects SDL's
 * dummy driver and writes a short generated tone, and each test opens its own backend. Most tests
 * call the backend directly and check the outcome through SDL's own state; the last one moves it
 * into the engine to check the whole path from file name to decoder. Only one backend can be open
 * at a time, so each has to be destroyed before the next is created.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/audio/audio_test_files.h"
#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

using platform_test::TempDir;
using testing::HeadlessDriver;

// SDL's dummy driver: a real device open and a mixing thread that consumes the output, with
// no sound card.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::destroyInstance();
        AudioEngine::destroyInstance();
        FileUtils::getInstance()->setResourceRoots({dir.path()});
        dir.write("sfx/tone.wav", audio_test::makeWav());
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
    }

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    // Callers therefore have to check for null themselves before using the result.
    std::unique_ptr<MixerAudioBackend> open() {
        std::string error;
        auto mixer = MixerAudioBackend::create(&error);
        EXPECT_NE(mixer, nullptr) << "the dummy driver did not open: " << error;
        return mixer;
    }

    // Declared first, so the variable is set before the other members are built and restored after
    // they are destroyed. It has to be in place when open() starts SDL audio.
    audio_test::ScopedEnv driverChoice{"SDL_AUDIODRIVER", "dummy"};
    HeadlessDriver driver;
    TempDir dir;
};

TEST_F(MixerTest, DecodesAndPlaysAGeneratedWav) {
    auto mixer = open();
    ASSERT_NE(mixer, nullptr);
    std::string error;
    int handle = mixer->loadEffect(dir.at("sfx/tone.wav"), &error);
    ASSERT_GE(handle, 0) << error;
    int channel = mixer->playEffect(handle, 1.0f, false);
    EXPECT_GE(channel, 0);
    EXPECT_LT(channel, MixerAudioBackend::CHANNELS);
    // Only one effect has been loaded, so the next number up cannot be a valid handle.
    EXPECT_EQ(mixer->playEffect(handle + 1, 1.0f, false), -1) << "unknown handle";
    mixer->stopAllEffects();
    // Passing -1 makes SDL_mixer count the playing channels over all of them.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, GameFormatsHaveDecoders) {
    auto mixer = open();
    ASSERT_NE(mixer, nullptr);
    for (const char* format : {"WAVE", "MP3", "OGG"}) {
        EXPECT_TRUE(MixerAudioBackend::hasEffectDecoder(format)) << format;
    }
}

// The mixer's scale ends at 128, so gain 0.5 at volume 0.5 gives 32. Raising the volume to 1 gives
// 64 on the same channel, which shows that the gain is kept per channel and reapplied.
TEST_F(MixerTest, ChannelVolumeIsGainTimesEffectsVolume) {
    auto mixer = open();
    ASSERT_NE(mixer, nullptr);
    int handle = mixer->loadEffect(dir.at("sfx/tone.wav"), nullptr);
    ASSERT_GE(handle, 0);
    mixer->setEffectsVolume(0.5f);
    // Looped, because the tone lasts only 50 ms and could end before the volume checks are done.
    int channel = mixer->playEffect(handle, 0.5f, true);
    ASSERT_GE(channel, 0);
    // A volume of -1 only queries the channel and leaves it unchanged.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    mixer->setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2) << "a playing effect follows";
    mixer->setEffectsVolume(0.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
}

TEST_F(MixerTest, MusicPlaysLoopsAndEnds) {
    auto mixer = open();
    ASSERT_NE(mixer, nullptr);
    std::string error;
    ASSERT_TRUE(mixer->playMusic(dir.at("sfx/tone.wav"), true, &error)) << error;
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());

    // A 50 ms track without a loop ends on its own as the dummy device consumes it.
    ASSERT_TRUE(mixer->playMusic(dir.at("sfx/tone.wav"), false, &error)) << error;
    // The end comes from the mixing thread, so the test polls for it. The three second limit turns
    // a track that never ends into a failure instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (mixer->isMusicPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer->isMusicPlaying());
}

// SDL subsystems are shared by the process, so closing the backend must shut down audio without
// taking down video that someone else started.
TEST_F(MixerTest, OwnsOnlyTheAudioSubsystem) {
    audio_test::ScopedEnv videoChoice("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner scope destroys the backend before the checks that follow it.
        auto mixer = open();
        ASSERT_NE(mixer, nullptr);
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        std::string error;
        EXPECT_EQ(MixerAudioBackend::create(&error), nullptr) << "one device per process";
        EXPECT_FALSE(error.empty());
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the refused second one closes nothing";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

struct CorruptCase {
    const char* name;
    const char* file;
    std::string bytes;
};

// The cut header keeps 20 bytes: the RIFF tag, size, WAVE tag, "fmt " tag and that chunk's length.
// It stops just before the format fields, while the size field still announces the full file.
const CorruptCase CORRUPT_CASES[] = {
    {"text named .wav", "sfx/garbage.wav", "this is not a sound file at all, only text"},
    {"empty file", "sfx/empty.wav", ""},
    {"header cut short", "sfx/cut.wav", audio_test::makeWav().substr(0, 20)},
    {"text named .mp3", "sfx/garbage.mp3", std::string(512, 'x')},
    {"text named .ogg", "sfx/garbage.ogg", "OggS but nothing after it"},
};

// For each bad file, two plays and a preload must fail with one log line between them, and the
// looping music must survive all of them.
TEST_F(MixerTest, EnginePlaysTheWavAndRefusesCorruptFilesWithOneLineEach) {
    auto mixer = open();
    ASSERT_NE(mixer, nullptr);
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackend(std::move(mixer));
    FileUtils::getInstance()->addSearchPath("sfx");

    EXPECT_GE(audio->playEffect("tone.wav"), 0);
    EXPECT_TRUE(audio->playBackgroundMusic("tone.wav", true));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(driver.logLines().empty());

    for (const auto& c : CORRUPT_CASES) {
        SCOPED_TRACE(c.name);
        driver.clearLog();
        dir.write(c.file, c.bytes);
        // Drops the four characters of "sfx/", so "sfx/cut.wav" is requested as "cut.wav".
        std::string name = std::string(c.file).substr(4);  // through the search path
        EXPECT_EQ(audio->playEffect(name), -1);
        EXPECT_EQ(audio->playEffect(name), -1);
        EXPECT_FALSE(audio->preloadEffect(name));
        EXPECT_EQ(driver.logLines().size(), 1u);
        EXPECT_EQ(driver.countLogLines(name), 1u);
    }
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "failures leave the track alone";
    EXPECT_GE(audio->playEffect("tone.wav"), 0);
}

}  // namespace
}  // namespace engine
