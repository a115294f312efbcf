/*
 * Draws numbers from one Mersenne Twister sequence per source, so the same seed and order of calls
 * repeat the same results.
 */
#include "engine/base/random.h"

#include "engine/base/clock.h"

namespace engine {

void RandomSource::seed(std::uint32_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

// Dropping one bit leaves 31, so the signed value cannot be negative.
std::int32_t RandomSource::next() { return static_cast<std::int32_t>(_engine() >> 1); }

float RandomSource::nextFloat() {
    // 24 random bits give every float in [0, 1) on a uniform grid and never 1.
    return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f);
}

int RandomSource::nextInt(int low, int high) {
    // Takes nothing from the engine, so later draws do not shift.
    if (high <= low) return low;
    std::uniform_int_distribution<int> dist(low, high);
    return dist(_engine);
}

float RandomSource::nextFloat(float low, float high) { return low + (high - low) * nextFloat(); }

RandomSource& RandomSource::gameplay() {
    static RandomSource source(static_cast<std::uint32_t>(Clocks::wall().nowSeconds()));
    return source;
}

RandomSource& RandomSource::cosmetic() {
    // The altered formula gives a different seed from gameplay() even within the same second.
    static RandomSource source(static_cast<std::uint32_t>(Clocks::wall().nowSeconds() * 7 + 1));
    return source;
}

}  // namespace engine
