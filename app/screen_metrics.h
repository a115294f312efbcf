#pragma once
// The launch's screen decisions as plain functions: design size, device and template type,
// scale ratios, content scales and banner height from the frame size and density, and the
// ordered resource search paths.
#include <string>
#include <vector>

#include "engine/base/geometry.h"

struct ScreenMetrics {
    engine::Size designSize;
    int targetDeviceType = 0;
    int templateType = 0;
    float imageScaleRatio = 0;
    float fontScaleRatio = 0;
    float fontMenuScaleRatio = 0;
    float shoppingScaleRatio = 0;
    float messageScaleRatio = 0;
    float absoluteContentScale = 0;
    float maxContentScale = 0;
    // Design units.
    float bannerHeight = 0;
};

inline constexpr float DESIGN_WIDTH = 320;
inline constexpr float MAX_DESIGN_HEIGHT = 568;
// Pixels per design unit of pictures.
inline constexpr float LAUNCH_CONTENT_SCALE_FACTOR = 2;

// For a frame of w x h pixels (both positive) at `dpi` dots per inch (positive).
ScreenMetrics computeScreenMetrics(float w, float h, float dpi);

// Sets the screen globals (ScreenConstant ratios, content scales) the launch derives from m.
void applyScreenConstants(const ScreenMetrics& m);

// The resource folders in lookup order; earlier entries win.
std::vector<std::string> launchSearchPaths();
