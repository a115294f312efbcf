#pragma once
// Seedable pseudo-random sources: one for gameplay draws, one for cosmetic effects, so that
// art changes never shift gameplay.
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : _engine(seed), _seed(seed) {}

    void seed(std::uint32_t seed);
    std::uint32_t currentSeed() const { return _seed; }
    // A non-negative integer in [0, 2^31).
    std::int32_t next();
    // Uniform in [0, 1).
    float nextFloat();
    // Uniform in [low, high]; low when high < low.
    int nextInt(int low, int high);
    // Uniform in [low, high).
    float nextFloat(float low, float high);

    // The two process-wide sources, seeded from the wall clock at first use.
    static RandomSource& gameplay();
    static RandomSource& cosmetic();

private:
    std::mt19937 _engine;
    std::uint32_t _seed;
};

}  // namespace engine
