/*
 * Plays effects and music through SDL_mixer, whose device and channels belong to the whole
 * process, so instanceOpen admits one backend at a time. create() brings up the audio subsystem,
 * the decoders and the device in that order, and the destructor undoes them in reverse.
 * loadEffect() hands out indexes into _effects that playEffect() takes back, while music is looked
 * up by path through openMusic(). Effect loudness combines the shared _effectsVolume with a gain
 * remembered per channel; music volume is separate.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <dlfcn.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_SAMPLES = 1024;

// SDL_mixer keeps one device and one decoder setup per process.
bool instanceOpen = false;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// ALSA writes its own lines to stderr while SDL looks for a device; the reason SDL gives is
// logged once by the audio engine instead. The handler is set through the library SDL loads
// itself, when it is there.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The lookup runs once, on first use, and its result is kept, even when null. The library is never
// closed, so the function pointer stays valid for the life of the process.
SetAlsaErrorHandler alsaHandlerSetter() {
    static SetAlsaErrorHandler setter = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<SetAlsaErrorHandler>(
                             dlsym(library, "snd_lib_error_set_handler"))
                       : nullptr;
    }();
    return setter;
}

// Silences ALSA while it lives; its default handler comes back afterwards.
class QuietAlsa {
public:
    QuietAlsa() : _setter(alsaHandlerSetter()) {
        if (_setter) _setter(ignoreAlsaError);
    }
    ~QuietAlsa() {
        if (_setter) _setter(nullptr);
    }
    // A copy's destructor would bring the default handler back while the original still expects
    // silence.
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    SetAlsaErrorHandler _setter;
};

int mixVolume(float volume) {
    // Written as a negation so that NaN also gives 0 rather than reaching lround.
    if (!(volume > 0)) return 0;
    // Gains above 1 are capped at full volume. With a maximum of 128, 0.3 gives 38.4, rounded to
    // 38.
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create(std::string* error) {
    if (instanceOpen) {
        setError(error, "the audio device is already open");
        return nullptr;
    }
    // Lives until create() returns, so both the subsystem start and the device opening are covered
    // on every path.
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        setError(error, SDL_GetError());
        return nullptr;
    }
    // Formats that fail to initialise here fail later, file by file, when loaded.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, CHUNK_SAMPLES) != 0) {
        // The reason is copied before the clean-up calls, which could replace SDL's error text.
        setError(error, Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Channel numbers index _channelGains, so the mixer must have as many channels as that vector
    // has entries.
    Mix_AllocateChannels(CHANNELS);
    // Set only once everything has opened, so a failed create() can be tried again.
    instanceOpen = true;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() : _channelGains(CHANNELS, 1.0f) {
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the chunks and tracks it reads from are freed, and these are freed
    // before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* chunk : _effects) Mix_FreeChunk(chunk);
    for (auto& [path, music] : _music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    instanceOpen = false;
}

int MixerAudioBackend::loadEffect(const std::string& fullPath, std::string* error) {
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        setError(error, Mix_GetError());
        return -1;
    }
    _effects.push_back(chunk);
    // Effects are never removed singly, so a handle stays valid as long as the backend.
    return static_cast<int>(_effects.size()) - 1;
}

int MixerAudioBackend::playEffect(int handle, float gain, bool loop) {
    if (handle < 0 || handle >= static_cast<int>(_effects.size())) return -1;
    // Gives -1 when every channel is busy: the new effect is then dropped and no playing one is
    // cut off.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= CHANNELS) return -1;
    // The volume is set before the channel starts, so no part of it plays louder.
    _channelGains[static_cast<std::size_t>(channel)] = gain;
    Mix_Volume(channel, mixVolume(_effectsVolume * gain));
    // The last argument counts repeats after the first play: 0 plays once, -1 repeats forever.
    return Mix_PlayChannel(channel, _effects[static_cast<std::size_t>(handle)], loop ? -1 : 0);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    // Remembered for later plays; the loop rescales running ones. At volume 0.5, a channel with
    // gain 0.5 gets 0.25 of 128, which is 32.
    _effectsVolume = volume;
    for (int channel = 0; channel < CHANNELS; ++channel)
        Mix_Volume(channel, mixVolume(volume * _channelGains[static_cast<std::size_t>(channel)]));
}

Mix_Music* MixerAudioBackend::openMusic(const std::string& fullPath, std::string* error) {
    auto found = _music.find(fullPath);
    if (found != _music.end()) return found->second;
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
        setError(error, Mix_GetError());
        return nullptr;
    }
    // Only successful opens are cached, so a failed path is tried afresh next time.
    _music.emplace(fullPath, music);
    return music;
}

bool MixerAudioBackend::loadMusic(const std::string& fullPath, std::string* error) {
    return openMusic(fullPath, error) != nullptr;
}

bool MixerAudioBackend::playMusic(const std::string& fullPath, bool loop, std::string* error) {
    Mix_Music* music = openMusic(fullPath, error);
    if (!music) return false;
    // Unlike the effect call, this counts plays, so once is 1.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        setError(error, Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

bool MixerAudioBackend::hasEffectDecoder(const char* name) {
    return Mix_HasChunkDecoder(name);
}

}  // namespace engine
