#pragma once
// Key curves: how a key moves on to the next one. A Bezier curve is sampled once, when its
// animation loads, into a short run of points, and evaluated by looking the time up in them
// and going straight between the two around it.
#include <cstdint>
#include <vector>

namespace engine {

// Straight, held until the next key, or along a cubic Bezier from (0, 0) to (1, 1) with
// control points (cx1, cy1) and (cx2, cy2).
struct Curve {
    enum class Kind : std::uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Maps the fraction of time between two keys to the fraction of the change, exactly (the
    // Bezier's parameter found by bisection).
    float apply(float percent) const;
};

// A point of a sampled Bezier: time fraction x, value fraction y.
struct CurvePoint {
    float x = 0, y = 0;
};

// Largest difference from the exact curve the samples aim for, in fractions of the change.
constexpr float CURVE_TOLERANCE = 0.001f;

// Appends points along the Bezier `curve` from (0, 0) to (1, 1): eight even steps of its
// parameter, each halved where a straight line between its ends strays more than
// CURVE_TOLERANCE from the exact curve, down to steps of 1/1024. Returns how many it appended.
std::uint32_t sampleCurve(const Curve& curve, std::vector<CurvePoint>& points);

// The fraction of the change at time fraction `percent` along `count` (at least 2) points
// made by sampleCurve.
float lookUpCurve(const CurvePoint* points, std::uint32_t count, float percent);

}  // namespace engine
