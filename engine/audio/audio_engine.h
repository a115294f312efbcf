#pragma once
// Sound effects and background music by file name, over a replaceable backend. Names resolve
// through FileUtils; an effect is decoded once per resolved path and kept. A missing or
// undecodable file fails quietly after one log line naming it (once per name). Main thread
// only.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Drops the instance and its backend (freeing every sound).
    static void destroyInstance();

    // Replaces the backend, forgetting loaded effects; the current volumes carry over. Null
    // installs a silent one. Without a call, the first sound opens the device
    // (MixerAudioBackend), or falls back to silence with one log line.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();

    // Decodes now so that the first play does not; false when the file fails.
    bool preloadEffect(const std::string& file);
    // A channel id >= 0, or -1 when the file fails or no channel is free. Gain is clamped to
    // 0..1 and scaled by the effects volume; pitch and pan are not applied.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();
    // Clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // Opens a track now so that playing it does not; false when the file fails.
    bool preloadBackgroundMusic(const std::string& file);
    // Replaces any track and starts this one from its start; false when the file fails.
    bool playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

private:
    AudioEngine() = default;
    // The full path of `file`, or "" after logging (once per name) that it is missing.
    std::string resolve(const std::string& file);
    // The backend handle for `file`, loading it on first use; -1 when it fails.
    int effectHandle(const std::string& file);
    void logOnce(const std::string& file, const char* what, const std::string& reason);

    std::unique_ptr<AudioBackend> _backend;
    // Handles by full path; -1 marks a file that failed to decode, so it is not read again.
    std::map<std::string, int> _effects;
    std::set<std::string> _loggedNames;
    float _effectsVolume = 1;
    float _musicVolume = 1;
};

}  // namespace engine
