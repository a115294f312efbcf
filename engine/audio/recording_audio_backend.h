#pragma once
// A backend for tests: plays nothing and records every request, so game code can be checked
// for the sounds it asks for. Files named with failToDecode() fail to load like a corrupt file.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct PlayedEffect {
        std::string file;  // full path
        float gain;
        bool loop;
    };

    int loadEffect(const std::string& fullPath, std::string* error) override;
    // Channel ids count up from 0, one per play.
    int playEffect(int handle, float gain, bool loop) override;
    void stopAllEffects() override { ++_stopAllEffectsCalls; }
    void setEffectsVolume(float volume) override { _effectsVolume = volume; }

    bool loadMusic(const std::string& fullPath, std::string* error) override;
    bool playMusic(const std::string& fullPath, bool loop, std::string* error) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return _musicPlaying; }
    void setMusicVolume(float volume) override { _musicVolume = volume; }

    // Loads and plays of this full path fail from now on.
    void failToDecode(const std::string& fullPath) { _undecodable.insert(fullPath); }
    // The current track reaches its end: playing stops unless it loops.
    void finishMusic();

    // Full paths of effects loaded, in order, one entry per successful load.
    const std::vector<std::string>& loadedEffects() const { return _loadedEffects; }
    std::size_t loadCount(const std::string& fullPath) const;
    const std::vector<PlayedEffect>& playedEffects() const { return _playedEffects; }
    int stopAllEffectsCalls() const { return _stopAllEffectsCalls; }
    // -1 until the engine sets a volume.
    float effectsVolume() const { return _effectsVolume; }

    // Full paths of tracks opened by loadMusic, in order.
    const std::vector<std::string>& loadedMusic() const { return _loadedMusic; }
    // The last track started; empty before any.
    const std::string& musicFile() const { return _musicFile; }
    bool musicLoops() const { return _musicLoop; }
    int musicStarts() const { return _musicStarts; }
    int stopMusicCalls() const { return _stopMusicCalls; }
    float musicVolume() const { return _musicVolume; }

private:
    std::set<std::string> _undecodable;
    std::vector<std::string> _loadedEffects;
    std::vector<PlayedEffect> _playedEffects;
    int _stopAllEffectsCalls = 0;
    float _effectsVolume = -1;
    std::vector<std::string> _loadedMusic;
    std::string _musicFile;
    bool _musicLoop = false;
    bool _musicPlaying = false;
    int _musicStarts = 0;
    int _stopMusicCalls = 0;
    float _musicVolume = -1;
};

}  // namespace engine
