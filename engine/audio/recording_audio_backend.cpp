/*
 * Turns audio requests into list entries, counters and stored values that a test reads back
 * through the getters. Paths in _undecodable are refused before anything is recorded, so a failed
 * request leaves the lists and the current track as they were. Handles from loadEffect index
 * _loadedEffects, which lets playEffect turn a handle back into a path.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>

namespace engine {

int RecordingAudioBackend::loadEffect(const std::string& fullPath, std::string* error) {
    if (_undecodable.count(fullPath)) {
        if (error) *error = "recorded as undecodable";
        return -1;
    }
    _loadedEffects.push_back(fullPath);
    return static_cast<int>(_loadedEffects.size()) - 1;
}

int RecordingAudioBackend::playEffect(int handle, float gain, bool loop) {
    // An unknown handle leaves no record and uses up no channel id.
    if (handle < 0 || handle >= static_cast<int>(_loadedEffects.size())) return -1;
    _playedEffects.push_back({_loadedEffects[static_cast<std::size_t>(handle)], gain, loop});
    return static_cast<int>(_playedEffects.size()) - 1;
}

bool RecordingAudioBackend::loadMusic(const std::string& fullPath, std::string* error) {
    if (_undecodable.count(fullPath)) {
        if (error) *error = "recorded as undecodable";
        return false;
    }
    _loadedMusic.push_back(fullPath);
    return true;
}

bool RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop, std::string* error) {
    if (_undecodable.count(fullPath)) {
        if (error) *error = "recorded as undecodable";
        return false;
    }
    _musicFile = fullPath;
    _musicLoop = loop;
    _musicPlaying = true;
    // Starting the same track again counts as another start.
    ++_musicStarts;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    _musicPlaying = false;
    // Counted even when nothing was playing.
    ++_stopMusicCalls;
}

void RecordingAudioBackend::finishMusic() {
    // A looping track has no end of its own, so it keeps playing until stopMusic.
    if (!_musicLoop) _musicPlaying = false;
}

std::size_t RecordingAudioBackend::loadCount(const std::string& fullPath) const {
    return static_cast<std::size_t>(
        std::count(_loadedEffects.begin(), _loadedEffects.end(), fullPath));
}

}  // namespace engine
