#pragma once
// Helpers for the audio tests: a short PCM WAV built in memory and a scoped environment
// variable (SDL reads its driver choice from the environment).
#include <stdlib.h>

#include <cmath>
#include <numbers>
#include <cstdint>
#include <optional>
#include <string>

namespace audio_test {

// A mono 16-bit RIFF/WAVE file holding a 440 Hz tone.
inline std::string makeWav(double seconds = 0.05, int sampleRate = 22050) {
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * sampleRate);
    const std::uint32_t dataBytes = samples * 2;
    std::string out;
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    put32(36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(sampleRate));
    put32(static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    put16(2);                                           // bytes per frame
    put16(16);                                          // bits per sample
    out += "data";
    put32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        double value = std::sin(2 * std::numbers::pi * 440 * i / sampleRate) * 8000;
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = ::getenv(name)) _old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace audio_test
