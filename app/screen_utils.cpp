/*
 * Picks a banner height in dp from the screen's physical diagonal and orientation, then converts
 * it to pixels.
 */
#include "app/screen_utils.h"

#include <cmath>

namespace {

constexpr float LARGE_SCREEN_INCHES = 6;
constexpr float LARGE_BANNER_DP = 90;
constexpr float PORTRAIT_BANNER_DP = 50;
constexpr float LANDSCAPE_BANNER_DP = 32;
constexpr float DP_BASELINE_DPI = 160;

}  // namespace

float ScreenUtils::calculateBannerHeight(float dpi, float width, float height) {
    // Also refuses NaN, and protects the divisions below.
    if (!(dpi > 0)) return 0;
    const float diagonalInches =
        std::sqrt(std::pow(height / dpi, 2.0f) + std::pow(width / dpi, 2.0f));
    float bannerDp = LANDSCAPE_BANNER_DP;
    // Size is tested before orientation: 1536 x 2048 at 264 dpi is about 9.7 inches, so it gets 90
    // dp, or 148.5 pixels. A small square screen keeps the landscape height.
    if (diagonalInches >= LARGE_SCREEN_INCHES) {
        bannerDp = LARGE_BANNER_DP;
    } else if (width < height) {
        bannerDp = PORTRAIT_BANNER_DP;
    }
    return dpi / DP_BASELINE_DPI * bannerDp;
}
