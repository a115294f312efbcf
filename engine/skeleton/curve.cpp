#include "engine/skeleton/curve.h"

#include <cmath>

namespace engine {
namespace {

float bezier(float s, float p1, float p2) {
    float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

constexpr int FIRST_STEPS = 8;
constexpr int MOST_HALVINGS = 7;

CurvePoint pointAt(const Curve& curve, float s) {
    return {bezier(s, curve.cx1, curve.cx2), bezier(s, curve.cy1, curve.cy2)};
}

// The straight line from a to b, checked at its quarter points in time.
bool straightEnough(const Curve& curve, CurvePoint a, CurvePoint b) {
    float span = b.x - a.x;
    if (span <= 0) return true;  // a jump: nothing lies between
    for (float q : {0.25f, 0.5f, 0.75f}) {
        float x = a.x + span * q;
        float y = a.y + (b.y - a.y) * q;
        if (std::fabs(y - curve.apply(x)) > CURVE_TOLERANCE) return false;
    }
    return true;
}

// Appends the points after `a` (at parameter s0) up to `b` (at s1).
void sampleStep(const Curve& curve, float s0, CurvePoint a, float s1, CurvePoint b, int halvings,
                std::vector<CurvePoint>& points) {
    if (halvings < MOST_HALVINGS && !straightEnough(curve, a, b)) {
        float middle = (s0 + s1) / 2;
        CurvePoint m = pointAt(curve, middle);
        sampleStep(curve, s0, a, middle, m, halvings + 1, points);
        sampleStep(curve, middle, m, s1, b, halvings + 1, points);
        return;
    }
    points.push_back(b);
}

}  // namespace

float Curve::apply(float percent) const {
    if (percent <= 0) return 0;
    if (percent >= 1) return 1;
    switch (kind) {
        case Kind::Linear:
            return percent;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    // The curve's x grows with its parameter (control x values lie in [0, 1]): bisect for the
    // parameter whose x is `percent`, then read y there.
    float lo = 0, hi = 1, s = percent;
    for (int i = 0; i < 24; ++i) {
        float x = bezier(s, cx1, cx2);
        if (x < percent)
            lo = s;
        else
            hi = s;
        s = (lo + hi) / 2;
    }
    return bezier(s, cy1, cy2);
}

std::uint32_t sampleCurve(const Curve& curve, std::vector<CurvePoint>& points) {
    const std::size_t first = points.size();
    CurvePoint a = pointAt(curve, 0);
    points.push_back(a);
    for (int i = 0; i < FIRST_STEPS; ++i) {
        float s0 = static_cast<float>(i) / FIRST_STEPS,
              s1 = static_cast<float>(i + 1) / FIRST_STEPS;
        CurvePoint b = pointAt(curve, s1);
        sampleStep(curve, s0, a, s1, b, 0, points);
        a = b;
    }
    return static_cast<std::uint32_t>(points.size() - first);
}

float lookUpCurve(const CurvePoint* points, std::uint32_t count, float percent) {
    if (percent <= 0) return 0;
    if (percent >= 1) return 1;
    // points[lo].x <= percent < points[hi].x: the first point is at 0, the last at 1.
    std::uint32_t lo = 0, hi = count - 1;
    while (hi - lo > 1) {
        std::uint32_t mid = (lo + hi) / 2;
        if (points[mid].x <= percent)
            lo = mid;
        else
            hi = mid;
    }
    const CurvePoint& a = points[lo];
    const CurvePoint& b = points[hi];
    float span = b.x - a.x;
    return span > 0 ? a.y + (b.y - a.y) * (percent - a.x) / span : b.y;
}

}  // namespace engine
