/*
 * Turns a collected percentage into stars and into the fill of the star bar. starThresholds builds
 * the table that the other two functions read, and starsAt gives the star that starBarPercent
 * takes as its starting step. Nothing is stored between calls.
 */
#include "saga/play/star_progress.h"

#include <algorithm>
#include <cmath>

namespace Buzzaria {

namespace {

// Bar positions of 0, 1, 2 and 3 stars, then the full bar.
constexpr std::array<float, 5> BAR_MARKS = {0, 20, 50, 80, 100};

// (numerator / divisor), full when the divisor is 0 or below.
double stepFraction(double numerator, double divisor) {
    // Written as a negation so that a NaN divisor also counts as full.
    if (!(divisor > 0)) return 1;
    return numerator / divisor;
}

}  // namespace

StarThresholds starThresholds(int level, const std::vector<int>& starPercents) {
    StarThresholds t;
    switch (level) {
        case 1:
            t.value = {0, 40, 80, 100};
            break;
        case 2:
            t.value = {0, 80, 120, 150};
            break;
        case 3:
            t.value = {0, 100, 160, 210};
            break;
        case 4:
            t.value = {0, 100, 170, 230};
            break;
        default:
            t.value = {0, 100, 180, 250};
            break;
    }
    // Entry 0 replaces the threshold of star 1, and so on. Level 1 with {0, 90} gives {0, 40, 90,
    // 100}: the 0 keeps the default 40.
    for (std::size_t i = 0; i < 3 && i < starPercents.size(); ++i)
        if (starPercents[i] > 0) t.value[i + 1] = starPercents[i];
    return t;
}

// Stops at the first threshold not reached, so at most 3 stars. On level 1, 85 percent passes 40
// and 80 but not 100, giving 2.
int starsAt(const StarThresholds& thresholds, double percent) {
    int star = 0;
    while (star <= 2 && percent >= thresholds.value[star + 1]) ++star;
    return star;
}

float starBarPercent(const StarThresholds& thresholds, int star, double percent) {
    const auto& p = thresholds.value;
    star = std::clamp(star, 0, 3);
    // Past the third star the last stretch of the bar covers twice the gap between stars 2 and 3.
    // With thresholds 80 and 100 that is 40 percent, so 110 gives 0.25 and the bar shows 80 + 0.25
    // * 20 = 85.
    const double f = star <= 2 ? stepFraction(percent - p[star], p[star + 1] - p[star])
                               : stepFraction(percent - p[3], 2.0 * (p[3] - p[2]));
    const double shown = BAR_MARKS[star] + f * (BAR_MARKS[star + 1] - BAR_MARKS[star]);
    if (!std::isfinite(shown)) return 100;
    return static_cast<float>(std::clamp(shown, 0.0, 100.0));
}

}  // namespace Buzzaria
