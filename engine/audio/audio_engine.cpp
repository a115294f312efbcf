/*
 * Turns file names into calls on one backend, which opens on the first request whose name resolves
 * to a file. Effects go from name to full path to a handle cached in _effects, while music is
 * passed on by path. Stop and volume calls do not open the backend; volumes are stored and handed
 * over when one is installed. Failures come back as -1 or false.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float unitClamp(float value) {
    if (!(value > 0)) return 0;  // NaN included
    return std::min(value, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& instance = instanceSlot();
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new AudioEngine());
    return instance.get();
}

void AudioEngine::destroyInstance() {
    instanceSlot().reset();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Handles belong to the backend that gave them out, so none may outlive it.
    _effects.clear();
    _backend.reset();  // the old device closes before a new one opens
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    _backend->setEffectsVolume(_effectsVolume);
    _backend->setMusicVolume(_musicVolume);
}

AudioBackend* AudioEngine::getBackend() {
    if (!_backend) {
        std::string reason;
        std::unique_ptr<AudioBackend> mixer = MixerAudioBackend::create(&reason);
        if (!mixer) log("AudioEngine: no audio device (%s); sound is off", reason.c_str());
        // A null mixer is passed on as it is; setBackend puts the silent backend in its place, so
        // _backend is set from here on.
        setBackend(std::move(mixer));
    }
    return _backend.get();
}

void AudioEngine::logOnce(const std::string& file, const char* what, const std::string& reason) {
    // Keyed by name alone, so a name logged for one failure stays quiet for a different one later.
    if (!_loggedNames.insert(file).second) return;
    if (reason.empty()) {
        log("AudioEngine: %s %s", what, file.c_str());
    } else {
        log("AudioEngine: %s %s (%s)", what, file.c_str(), reason.c_str());
    }
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) logOnce(file, "cannot find", "");
    return fullPath;
}

int AudioEngine::effectHandle(const std::string& file) {
    std::string fullPath = resolve(file);
    if (fullPath.empty()) return -1;
    // Fetched before the lookup, because a first call installs a backend and that clears _effects.
    AudioBackend* backend = getBackend();
    auto found = _effects.find(fullPath);
    if (found != _effects.end()) return found->second;
    std::string reason;
    int handle = backend->loadEffect(fullPath, &reason);
    if (handle < 0) logOnce(file, "cannot decode", reason);
    // Keyed by full path, so two names that resolve to the same file share one handle or one
    // failure.
    _effects.emplace(fullPath, handle < 0 ? -1 : handle);
    return handle < 0 ? -1 : handle;
}

bool AudioEngine::preloadEffect(const std::string& file) {
    return effectHandle(file) >= 0;
}

int AudioEngine::playEffect(const std::string& file, bool loop, float, float, float gain) {
    int handle = effectHandle(file);
    if (handle < 0) return -1;
    // _backend can be used directly: a handle of 0 or more comes only after effectHandle has
    // called getBackend.
    int channel = _backend->playEffect(handle, unitClamp(gain), loop);
    return channel < 0 ? -1 : channel;
}

void AudioEngine::stopAllEffects() {
    if (_backend) _backend->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    // Stored even with no backend open, so setBackend can apply it later.
    _effectsVolume = unitClamp(volume);
    if (_backend) _backend->setEffectsVolume(_effectsVolume);
}

bool AudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::string fullPath = resolve(file);
    if (fullPath.empty()) return false;
    std::string reason;
    if (getBackend()->loadMusic(fullPath, &reason)) return true;
    logOnce(file, "cannot open", reason);
    return false;
}

bool AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string fullPath = resolve(file);
    if (fullPath.empty()) return false;
    std::string reason;
    // Nothing about a failed track is remembered except its logged name, so each call tries the
    // backend again.
    if (getBackend()->playMusic(fullPath, loop, &reason)) return true;
    logOnce(file, "cannot play", reason);
    return false;
}

void AudioEngine::stopBackgroundMusic() {
    if (_backend) _backend->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return _backend && _backend->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = unitClamp(volume);
    if (_backend) _backend->setMusicVolume(_musicVolume);
}

}  // namespace engine
