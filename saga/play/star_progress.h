#pragma once
// The level meter's stars: the three thresholds (percent of the required total) and the star
// bar's fill for a collected percentage.
#include <array>
#include <vector>

namespace Buzzaria {

struct StarThresholds {
    // 0, then the thresholds of stars 1, 2 and 3.
    std::array<int, 4> value{};
};

// The level's defaults, each replaced by a star percent above 0 in the same position.
StarThresholds starThresholds(int level, const std::vector<int>& starPercents);

// Stars earned at `percent`.
int starsAt(const StarThresholds& thresholds, double percent);

// The bar's percentage (0..100) at `percent` with `star` stars earned. A step whose divisor is
// 0 or below (equal or falling thresholds) counts as full.
float starBarPercent(const StarThresholds& thresholds, int star, double percent);

}  // namespace Buzzaria
