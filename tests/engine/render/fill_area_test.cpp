/*
 * Checks clippedTriangleArea, the part of a triangle inside a rectangle, against areas worked out
 * by hand; the winding of the corners must not matter.
 */
#include "engine/render/fill_area.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct AreaCase {
    const char* name;
    Vec2 a, b, c;
    float area;
};

const Rect CLIP(0, 0, 100, 50);

// For the right edge, the whole triangle is 40 * 40 / 2 = 800 and the tip beyond x = 100 is 20 *
// 20 / 2 = 200.
const AreaCase AREA_CASES[] = {
    {"inside", {10, 10}, {30, 10}, {10, 30}, 200},
    {"inside, other winding", {10, 10}, {10, 30}, {30, 10}, 200},
    {"cut by the right edge", {80, 0}, {120, 0}, {80, 40}, 800 - 200},
    {"cut by two edges", {-20, -20}, {40, -20}, {-20, 40}, 200},
    {"covers the whole clip", {-1000, -1000}, {1000, -1000}, {0, 1000}, 100 * 50},
    {"outside", {110, 10}, {130, 10}, {110, 30}, 0},
    {"touches an edge from outside", {100, 0}, {120, 0}, {100, 20}, 0},
    {"degenerate", {10, 10}, {20, 20}, {30, 30}, 0},
};

TEST(FillArea, TriangleAreaIsClippedToTheRectangle) {
    for (const AreaCase& c : AREA_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(clippedTriangleArea(c.a, c.b, c.c, CLIP), c.area, 1e-2f);
    }
}

}  // namespace
