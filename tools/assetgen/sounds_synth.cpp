/*
 * Mixes synthesised notes into float buffers and turns the finished mix into MP3 or WAV bytes. The
 * voices compute one sample at a time and hand it to add, which alone deals with the buffer's end,
 * looping and panning; kick and hat are presets of tone and noise. Samples are summed without a
 * limit, so normalize belongs after the last note and before an encoder. The encoders read the mix
 * and leave it unchanged.
 */
#include "tools/assetgen/sounds_synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/output.h"

namespace assetgen {

// Note 69 is 440 Hz and twelve steps double the frequency, so 60 gives about 261.6 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The right buffer takes its size from the left one, so `_left` has to stay declared before
// `_right`. In mono the right one stays empty.
Synth::Synth(double seconds, bool stereo, int rate)
    : _rate(rate),
      _stereo(stereo),
      _left(static_cast<std::size_t>(seconds * rate)),
      _right(stereo ? _left.size() : 0) {}

void Synth::add(long index, double value, double pan) {
    const long n = static_cast<long>(_left.size());
    if (index >= n) {
        if (!_looping) return;
        // With 1000 samples, index 1003 becomes 3, however many times the note runs round the
        // buffer.
        index %= n;
    }
    if (index < 0) return;
    if (_stereo) {
        // Panning lowers the far side and leaves the near one at full level: -0.35 gives left 1
        // and right 0.65, the centre gives both 1. Pan should stay within -1 to 1, or the far side
        // turns negative.
        _left[index] += static_cast<float>(value * std::min(1.0, 1 - pan));
        _right[index] += static_cast<float>(value * std::min(1.0, 1 + pan));
    } else {
        _left[index] += static_cast<float>(value);
    }
}

namespace {

// Takes the phase in radians, which may grow without limit, and returns about -1 to 1.
double waveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle: {
            // Position within the cycle, 0 to 1. The wave starts at its top: 0 gives 1, 0.25 gives
            // 0 and 0.5 gives -1.
            double x = phase / (2 * M_PI);
            x -= std::floor(x);
            return 4 * std::fabs(x - 0.5) - 1;
        }
        case Wave::Square:
            // A sine pressed flat, with rounded edges that carry fewer high harmonics than a hard
            // square. The division brings the peaks back to exactly 1.
            return std::tanh(3 * std::sin(phase)) / std::tanh(3.0);
        case Wave::Saw: {
            double s = 0;
            // Six harmonics only, so a 1200 Hz note reaches no higher than 7200 Hz and stays clear
            // of aliasing. The factor below brings the sum back to about 1.
            for (int k = 1; k <= 6; ++k) s += std::sin(k * phase) / k;
            return s * 0.55;
        }
    }
    return 0;
}

// Multiplies the three parts, so in a short note attack and release may overlap. An attack,
// release or decay of 0 leaves that part out and avoids a division by zero. With duration 0.5 and
// release 0.1, the release factor at 0.45 is one half.
double envelope(double t, double duration, double attack, double release, double decay) {
    double e = attack > 0 ? std::min(1.0, t / attack) : 1;
    if (release > 0 && t > duration - release) e *= std::max(0.0, (duration - t) / release);
    if (decay > 0) e *= std::exp(-decay * t);
    return e;
}

}  // namespace

void Synth::tone(double t0, double duration, double f0, double f1, Wave wave, double volume,
                 double attack, double release, double decay, double pan, double vibratoHz,
                 double vibratoDepth) {
    const long start = static_cast<long>(t0 * _rate);
    const long count = static_cast<long>(duration * _rate);
    // The phase is summed sample by sample because the frequency changes; computing it as
    // frequency times time would make the pitch run past the intended glide.
    double phase = 0;
    const double ratio = f1 / f0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / _rate;
        // Equal times give equal musical intervals: from 300 to 1200 Hz the halfway point is 600,
        // not 750. Both frequencies must be above 0.
        double f = f0 * std::pow(ratio, t / duration);
        if (vibratoDepth > 0) f *= 1 + vibratoDepth * std::sin(2 * M_PI * vibratoHz * t);
        phase += 2 * M_PI * f / _rate;
        add(start + i, volume * envelope(t, duration, attack, release, decay) * waveAt(wave, phase), pan);
    }
}

void Synth::bell(double t0, double duration, double hz, double volume, double pan, double ratio,
                 double index) {
    const long start = static_cast<long>(t0 * _rate);
    const long count = static_cast<long>(duration * _rate);
    // Tied to the length, so any bell has fallen to about 1% by its end; the 0.02 second release
    // takes the rest to zero.
    const double decay = 4.5 / duration;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / _rate;
        const double env = envelope(t, duration, 0.002, 0.02, decay);
        // The envelope scales the modulation too, which is why the overtones die before the note
        // does.
        const double mod = index * env * std::sin(2 * M_PI * hz * ratio * t);
        add(start + i, volume * env * std::sin(2 * M_PI * hz * t + mod), pan);
    }
}

void Synth::noise(double t0, double duration, double volume, double c0, double c1, double attack,
                  double decay, std::uint64_t seed, double pan) {
    const long start = static_cast<long>(t0 * _rate);
    const long count = static_cast<long>(duration * _rate);
    // The generator would stay at zero for good if it began there; the added constant gives seed 0
    // a usable start.
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    double low = 0, low2 = 0;
    for (long i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 53 bits divided by 2^52 give 0 to 2, shifted to -1 to 1.
        const double white = static_cast<double>(state >> 11) / 4503599627370496.0 - 1.0;
        const double t = static_cast<double>(i) / _rate;
        const double cutoff = c0 * std::pow(c1 / c0, t / duration);
        // Share of the way the filter moves towards its input in one sample. It is recomputed each
        // time because the cut-off glides.
        const double a = 1 - std::exp(-2 * M_PI * cutoff / _rate);
        low += a * (white - low);
        // A second pass through the same filter, for a steeper slope.
        low2 += a * (low - low2);
        add(start + i, volume * envelope(t, duration, attack, 0.01, decay) * low2 * 2.2, pan);
    }
}

// The quick fall from 130 to 42 Hz makes the thump; at decay 14 under 5% is left when the note
// ends.
void Synth::kick(double t0, double volume) {
    tone(t0, 0.22, 130, 42, Wave::Sine, volume, 0.002, 0.04, 14);
}

void Synth::hat(double t0, double volume, std::uint64_t seed) {
    noise(t0, 0.05, volume, 9000, 7000, 0.001, 60, seed);
}

void Synth::normalize(double peak) {
    float top = 0;
    for (float v : _left) top = std::max(top, std::fabs(v));
    for (float v : _right) top = std::max(top, std::fabs(v));
    // A silent buffer stays as it is, since there is no peak to divide by.
    if (top <= 0) return;
    // One factor for both channels keeps the stereo balance. It also raises quiet mixes: a peak of
    // 0.5 with target 0.85 gives 1.7.
    const float k = static_cast<float>(peak / top);
    for (float& v : _left) v *= k;
    for (float& v : _right) v *= k;
}

std::vector<std::uint8_t> encodeMp3(const Synth& synth, int kbps) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, synth.rate());
    // Same rate in and out, so LAME doesn't resample.
    lame_set_out_samplerate(lame, synth.rate());
    lame_set_num_channels(lame, synth.stereo() ? 2 : 1);
    lame_set_mode(lame, synth.stereo() ? JOINT_STEREO : MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // Without the tag LAME puts no information frame ahead of the audio, which would have to be
    // filled in after encoding.
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) fail("LAME refuses the encoder settings");
    const std::vector<float>& left = synth.left();
    // In mono the left channel is passed twice, so both input arrays have the full length.
    const std::vector<float>& right = synth.stereo() ? synth.right() : synth.left();
    // LAME takes floats in the range of 16-bit samples through this entry point.
    std::vector<float> l(left.size()), r(right.size());
    for (std::size_t i = 0; i < left.size(); ++i) l[i] = left[i] * 32767.0f;
    for (std::size_t i = 0; i < right.size(); ++i) r[i] = right[i] * 32767.0f;
    // LAME's worst case for one encode call is 1.25 times the samples plus 7200 bytes; the second
    // 7200 leaves room for the flush.
    std::vector<std::uint8_t> mp3(static_cast<std::size_t>(1.25 * l.size() + 7200 + 7200));
    int written = lame_encode_buffer_float(lame, l.data(), r.data(), static_cast<int>(l.size()),
                                           mp3.data(), static_cast<int>(mp3.size()));
    if (written < 0) fail("LAME failed to encode");
    // LAME holds back the last frames until it is flushed. They go right behind the bytes already
    // written.
    int flushed = lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written);
    if (flushed < 0) fail("LAME failed to flush");
    mp3.resize(static_cast<std::size_t>(written + flushed));
    lame_close(lame);
    return mp3;
}

std::vector<std::uint8_t> encodeWav(const Synth& synth) {
    const int channels = synth.stereo() ? 2 : 1;
    const std::size_t frames = synth.left().size();
    // Two bytes per sample. 100 mono frames give 200 bytes of data and a file of 244.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    std::size_t at = 0;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(synth.rate()), 4);
    put(static_cast<std::uint32_t>(synth.rate() * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::size_t i = 0; i < frames; ++i) {
        // Stereo samples are interleaved, left before right.
        for (int c = 0; c < channels; ++c) {
            float v = c == 0 ? synth.left()[i] : synth.right()[i];
            // Clamped before scaling, so a peak above 1 flattens instead of wrapping to the
            // opposite sign.
            long sample = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
            put(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)), 2);
        }
    }
    return out;
}

}  // namespace assetgen
