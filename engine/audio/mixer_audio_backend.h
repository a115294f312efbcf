#pragma once
// The sound device through SDL_mixer: effects decoded whole (.wav, .mp3, .ogg) and played on a
// fixed set of channels, and one streamed music track. Owns the SDL audio subsystem (init and
// quit of that subsystem only), so a window's video subsystem is left alone.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int CHANNELS = 16;

    // Null (reason in *error) when no audio device opens or another instance is open. The
    // driver is SDL's choice, or SDL_AUDIODRIVER when set.
    static std::unique_ptr<MixerAudioBackend> create(std::string* error = nullptr);
    // Halts and frees every effect and track, closes the device and quits the subsystem.
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    int loadEffect(const std::string& fullPath, std::string* error) override;
    int playEffect(int handle, float gain, bool loop) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // Opened tracks stay open until the backend goes.
    bool loadMusic(const std::string& fullPath, std::string* error) override;
    bool playMusic(const std::string& fullPath, bool loop, std::string* error) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    // Whether SDL_mixer can decode a format ("WAVE", "MP3", "OGG") as an effect.
    static bool hasEffectDecoder(const char* name);

private:
    MixerAudioBackend();
    Mix_Music* openMusic(const std::string& fullPath, std::string* error);

    std::vector<Mix_Chunk*> _effects;
    std::vector<float> _channelGains;
    float _effectsVolume = 1;
    std::map<std::string, Mix_Music*> _music;
};

}  // namespace engine
