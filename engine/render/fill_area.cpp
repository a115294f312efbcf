#include "engine/render/fill_area.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A triangle clipped by four edges has at most seven corners.
constexpr int MAX_CORNERS = 8;

struct Polygon {
    Vec2 corners[MAX_CORNERS];
    int count = 0;
};

// The part of `in` on one side of the line x = limit (axis 0) or y = limit (axis 1): the side
// at or above it when `keepAbove`, else at or below (Sutherland-Hodgman).
Polygon clipEdge(const Polygon& in, int axis, float limit, bool keepAbove) {
    Polygon out;
    auto coordinate = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](Vec2 p) {
        return keepAbove ? coordinate(p) >= limit : coordinate(p) <= limit;
    };
    for (int i = 0; i < in.count; ++i) {
        Vec2 from = in.corners[i], to = in.corners[(i + 1) % in.count];
        bool fromIn = inside(from), toIn = inside(to);
        if (fromIn) out.corners[out.count++] = from;
        if (fromIn != toIn) {
            float t = (limit - coordinate(from)) / (coordinate(to) - coordinate(from));
            out.corners[out.count++] = from + (to - from) * t;
        }
    }
    return out;
}

float area(const Polygon& polygon) {
    float twice = 0;
    for (int i = 0; i < polygon.count; ++i) {
        Vec2 p = polygon.corners[i], q = polygon.corners[(i + 1) % polygon.count];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace

float clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip) {
    float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    Polygon triangle;
    triangle.corners[0] = a;
    triangle.corners[1] = b;
    triangle.corners[2] = c;
    triangle.count = 3;
    float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) return 0;
    if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) return area(triangle);
    Polygon clipped = clipEdge(triangle, 0, x0, true);
    clipped = clipEdge(clipped, 0, x1, false);
    clipped = clipEdge(clipped, 1, y0, true);
    clipped = clipEdge(clipped, 1, y1, false);
    return clipped.count < 3 ? 0 : area(clipped);
}

}  // namespace engine
