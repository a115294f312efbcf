// Every sound decodes with the game's audio library to a short, audible effect; the music
// loops for at least 30 seconds.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "assetgen_test_support.h"

using namespace assetgen_test;

namespace {

// Opens a silent audio device for each test, because the mixer decodes into the format of the open
// device. decode() depends on that format being 16-bit stereo at 44100 Hz.
class SoundFiles : public ::testing::Test {
protected:
    // The driver variable has to be set before SDL starts its audio subsystem, which reads it
    // then; the dummy driver needs no sound card.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    // Shuts down in the reverse order of SetUp.
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Seconds and peak level (0..1) of the decoded file.
    static std::pair<double, double> decode(const std::string& path) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (!chunk) return {0, 0};
        // The chunk holds samples in the device format, so they can be read as signed 16-bit
        // values; alen counts bytes, hence the halving.
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / 2;
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        // Count includes both channels. For example, 176400 bytes are 88200 samples, or 44100 per
        // channel, which is one second.
        double seconds = static_cast<double>(count) / 2 / 44100;
        Mix_FreeChunk(chunk);
        // The largest magnitude of a 16-bit sample is 32768, so the level cannot exceed 1.0.
        return {seconds, peak / 32768.0};
    }
};

}  // namespace

TEST_F(SoundFiles, EveryEffectDecodesShortAndAudible) {
    useTree(ASSET_DIR);
    int sounds = 0;
    for (const Named& n : assetNames()) {
        const std::string ext = n.name.size() > 4 ? n.name.substr(n.name.size() - 4) : "";
        if (ext != ".mp3" && ext != ".wav") continue;
        ++sounds;
        std::string path = engine::FileUtils::getInstance()->fullPathForFilename(n.name);
        ASSERT_FALSE(path.empty()) << n.name;
        std::vector<std::uint8_t> bytes = readBytes(path);
        // The WAVE check reads bytes 8 to 11, so a shorter file must stop the test first.
        ASSERT_GT(bytes.size(), 12u);
        if (ext == ".wav") {
            EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0) << n.name;
            EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0) << n.name;
        } else {
            // A bare MP3 stream: no tag, the first byte pair is a frame sync.
            EXPECT_EQ(bytes[0], 0xFF) << n.name;
            // A frame sync is eleven set bits: all of the first byte and the top three of the
            // second, so 0xFB passes.
            EXPECT_EQ(bytes[1] & 0xE0, 0xE0) << n.name;
        }
        auto [seconds, peak] = decode(path);
        if (n.name == "menu_bg.mp3") {
            EXPECT_GE(seconds, 30.0);
        } else {
            EXPECT_GT(seconds, 0.05) << n.name;
            EXPECT_LT(seconds, 3.0) << n.name;
        }
        EXPECT_GT(peak, 0.3) << n.name;
        EXPECT_LE(peak, 1.0) << n.name;
    }
    // Guards against an empty or shortened name list, with which the loop would pass without
    // checking much.
    EXPECT_EQ(sounds, 61);
}

TEST_F(SoundFiles, EffectsOfDifferentEventsDiffer) {
    useTree(ASSET_DIR);
    // Distinct events never share one file's bytes.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    // The whole content is the map key. On a repeat, emplace inserts nothing and returns the
    // earlier entry, which lets the message name both files.
    for (const auto& entry : std::filesystem::directory_iterator(ASSET_DIR + "/sound")) {
        std::vector<std::uint8_t> bytes = readBytes(entry.path().string());
        auto [it, fresh] = seen.emplace(bytes, entry.path().filename().string());
        EXPECT_TRUE(fresh) << entry.path().filename() << " equals " << it->second;
    }
}
