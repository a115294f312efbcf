#pragma once
// A small additive synthesiser for the game's effects and music, and the encoders for the
// file formats the game names (MP3 through LAME, 16-bit PCM WAV).
#include <cstdint>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

double noteHz(int midi);

class Synth {
public:
    Synth(double seconds, bool stereo, int rate = 44100);

    // A note from t0 for `duration` seconds gliding from f0 to f1 (exponentially), with a
    // linear attack, an exponential decay (per second, 0 = none) and a linear release at the end.
    void tone(double t0, double duration, double f0, double f1, Wave wave, double volume,
              double attack = 0.005, double release = 0.05, double decay = 0, double pan = 0,
              double vibratoHz = 0, double vibratoDepth = 0);
    // A bell: frequency-modulated sine whose brightness fades with its amplitude.
    void bell(double t0, double duration, double hz, double volume, double pan = 0,
              double ratio = 3.5, double index = 2.0);
    // Filtered noise whose low-pass cut-off glides from c0 to c1 Hz.
    void noise(double t0, double duration, double volume, double c0, double c1,
               double attack, double decay, std::uint64_t seed, double pan = 0);
    void kick(double t0, double volume);
    void hat(double t0, double volume, std::uint64_t seed);

    // Sound past the end wraps to the start, so the buffer loops without a seam.
    void setLooping(bool looping) { _looping = looping; }
    // Scales the mix so its peak is `peak` (0..1).
    void normalize(double peak = 0.89);

    int rate() const { return _rate; }
    bool stereo() const { return _stereo; }
    const std::vector<float>& left() const { return _left; }
    const std::vector<float>& right() const { return _right; }

private:
    void add(long index, double value, double pan);

    int _rate;
    bool _stereo;
    bool _looping = false;
    std::vector<float> _left, _right;
};

std::vector<std::uint8_t> encodeMp3(const Synth& synth, int kbps);
std::vector<std::uint8_t> encodeWav(const Synth& synth);

}  // namespace assetgen
