/*
 * Answers requests with plausible results while keeping only a handle count and a playing flag.
 */
#include "engine/audio/silent_audio_backend.h"

#include <climits>

namespace engine {

int SilentAudioBackend::loadEffect(const std::string&, std::string*) {
    // Another increment would overflow the counter, so the load is refused.
    if (_effects == INT_MAX) return -1;
    return _effects++;
}

int SilentAudioBackend::playEffect(int handle, float, bool) {
    return handle >= 0 && handle < _effects ? 0 : -1;
}

bool SilentAudioBackend::loadMusic(const std::string&, std::string*) {
    return true;
}

bool SilentAudioBackend::playMusic(const std::string&, bool, std::string*) {
    _musicPlaying = true;
    return true;
}

}  // namespace engine
