#pragma once
// A backend without a device: every effect and track is accepted and nothing is heard.
#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    int loadEffect(const std::string& fullPath, std::string* error) override;
    // Always a channel id >= 0 for a handle it gave out.
    int playEffect(int handle, float gain, bool loop) override;
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}

    bool loadMusic(const std::string& fullPath, std::string* error) override;
    // The track counts as playing until stopMusic, looping or not.
    bool playMusic(const std::string& fullPath, bool loop, std::string* error) override;
    void stopMusic() override { _musicPlaying = false; }
    bool isMusicPlaying() const override { return _musicPlaying; }
    void setMusicVolume(float) override {}

private:
    int _effects = 0;
    bool _musicPlaying = false;
};

}  // namespace engine
