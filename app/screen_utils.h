#pragma once
// Screen helpers of the application start. The frame's GameUtils derives from ScreenUtils,
// so GameUtils::calculateBannerHeight names the function here.

class ScreenUtils {
public:
    ScreenUtils() = delete;

    // Banner height in pixels for a screen of `dpi` dots per inch and width x height pixels:
    // 90 dp from a 6-inch diagonal up, else 50 dp in portrait and 32 dp in landscape, with
    // 160 dpi as one pixel per dp. 0 when dpi is not positive.
    static float calculateBannerHeight(float dpi, float width, float height);
};
