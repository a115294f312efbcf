#pragma once
// Pictures the placeholder scene draws itself, so it needs no asset files: a sheet of seven
// gems and a soft particle dot.
#include "engine/render/renderer.h"

namespace placeholder_art {

constexpr int GEM_COUNT = 7;
constexpr int GEM_PIXELS = 64;

// Seven gems side by side, GEM_PIXELS square each, every colour a different shape.
engine::PixelBuffer gemSheet();
// A white dot that fades to transparent at its rim.
engine::PixelBuffer softDot(int pixels);

}  // namespace placeholder_art
