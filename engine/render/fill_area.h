#pragma once
// The screen area a triangle covers: what a renderer counts as pixels filled.
#include "engine/base/geometry.h"

namespace engine {

// Area of triangle abc inside `clip` (any winding; units squared of the coordinates given).
float clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip);

}  // namespace engine
