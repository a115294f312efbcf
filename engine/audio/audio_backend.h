#pragma once
// What the audio engine asks of a sound device: decoded effects played on channels and one
// streamed music track. Paths are full paths; the engine resolves names first.
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Decodes an effect and keeps it until the backend goes. A handle >= 0, or -1 with the
    // reason in *error (when given).
    virtual int loadEffect(const std::string& fullPath, std::string* error) = 0;
    // Plays a loaded effect at gain (0..1) times the effects volume. The channel it plays on,
    // or -1 when the handle is unknown or every channel is busy.
    virtual int playEffect(int handle, float gain, bool loop) = 0;
    virtual void stopAllEffects() = 0;
    // 0..1; applies to effects already playing too.
    virtual void setEffectsVolume(float volume) = 0;

    // Opens a track so that a later playMusic of the same path starts without opening it
    // again. False with the reason in *error when it cannot be opened.
    virtual bool loadMusic(const std::string& fullPath, std::string* error) = 0;
    // Replaces the current track, from its start. False with the reason in *error.
    virtual bool playMusic(const std::string& fullPath, bool loop, std::string* error) = 0;
    virtual void stopMusic() = 0;
    // True from playMusic until stopMusic, or until a track that does not loop ends.
    virtual bool isMusicPlaying() const = 0;
    // 0..1.
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace engine
