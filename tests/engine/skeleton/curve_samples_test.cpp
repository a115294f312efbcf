// Bezier key curves sampled at load and evaluated by lookup, against the exact curves: alone,
// and in the poses of a loaded skeleton.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/scene/director.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/curve.h"
#include "engine/skeleton/skeleton.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "tests/engine/platform/temp_dir.h"

using namespace engine;

namespace {

// Within half a percent of the change between two keys.
constexpr float POSE_TOLERANCE = 0.005f;

struct CurveCase {
    const char* what;
    Curve curve;
    std::uint32_t mostPoints;  // how short its table stays
};

// The four numbers are cx1, cy1, cx2 and cy2; the curve itself runs from (0, 0) to (1, 1). Control
// points on the diagonal make it the straight line y = x, which is why that row allows a table of
// just 9 points where others allow up to 96.
const CurveCase CURVE_CASES[] = {
    {"ease in and out", {Curve::Kind::Bezier, 0.25f, 0, 0.75f, 1}, 32},
    {"evenly timed ease", {Curve::Kind::Bezier, 1.0f / 3, 0, 2.0f / 3, 1}, 32},
    {"on the diagonal", {Curve::Kind::Bezier, 0.1f, 0.1f, 0.9f, 0.9f}, 9},
    {"ease out, upright at the start", {Curve::Kind::Bezier, 0, 0.5f, 0.5f, 1}, 64},
    {"overshoots both ways", {Curve::Kind::Bezier, 0.3f, -0.4f, 0.7f, 1.4f}, 64},
    {"all at the start", {Curve::Kind::Bezier, 0, 1, 0, 1}, 64},
    {"upright in the middle", {Curve::Kind::Bezier, 1, 0, 0, 1}, 96},
    {"upright end far outside", {Curve::Kind::Bezier, 0, -0.5f, 1, -0.5f}, 96},
};

// The curve in double precision: where it stands almost upright, a float bisection cannot
// tell its parameter apart.
double exactly(const Curve& curve, double percent) {
    // One coordinate of the curve at parameter s. The end points are 0 and 1, so the term for the
    // first one drops out and the last is plain s cubed.
    auto bezier = [](double s, double p1, double p2) {
        double r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1;
    // Bisection needs a time that never falls as s grows, which holds while cx1 and cx2 lie in 0
    // to 1. Sixty halvings narrow the interval to the limits of a double.
    for (int i = 0; i < 60; ++i) {
        double s = (lo + hi) / 2;
        (bezier(s, curve.cx1, curve.cx2) < percent ? lo : hi) = s;
    }
    return bezier((lo + hi) / 2, curve.cy1, curve.cy2);
}

double worstDifference(const Curve& curve, const std::vector<CurvePoint>& points) {
    double worst = 0;
    for (int i = 0; i <= 1000; ++i) {
        // The rounded float goes to both sides, so the rounding of i / 1000 does not count as an
        // error of the table. The 1001 positions include both ends.
        float percent = static_cast<float>(i) / 1000;
        float sampled =
            lookUpCurve(points.data(), static_cast<std::uint32_t>(points.size()), percent);
        worst = std::max(worst, std::fabs(sampled - exactly(curve, percent)));
    }
    return worst;
}

}  // namespace

TEST(SkeletonCurve, SampledCurvesStayCloseToTheExactCurveWithShortTables) {
    for (const CurveCase& c : CURVE_CASES) {
        SCOPED_TRACE(c.what);
        std::vector<CurvePoint> points;
        std::uint32_t count = sampleCurve(c.curve, points);
        // sampleCurve fills an empty vector here, so the returned count has to be the whole size.
        ASSERT_EQ(count, points.size());
        EXPECT_LE(count, c.mostPoints);
        // Only the first x and the last y are pinned; the other coordinates of the end points are
        // left to the distance check below.
        EXPECT_EQ(points.front().x, 0);
        EXPECT_EQ(points.back().y, 1);
        EXPECT_LE(worstDifference(c.curve, points), POSE_TOLERANCE);
    }
}

TEST(SkeletonCurve, EveryCurveOfAGridOfControlPointsStaysWithinHalfAPercent) {
    // 6 x 6 times and 5 x 5 values make 900 curves. The times stay within 0 to 1, while the values
    // also go below 0 and above 1 to cover curves that overshoot.
    const float xs[] = {0, 0.1f, 0.3f, 0.5f, 0.8f, 1};
    const float ys[] = {-0.6f, 0, 0.4f, 1, 1.6f};
    for (float cx1 : xs)
        for (float cx2 : xs)
            for (float cy1 : ys)
                for (float cy2 : ys) {
                    Curve curve{Curve::Kind::Bezier, cx1, cy1, cx2, cy2};
                    std::vector<CurvePoint> points;
                    sampleCurve(curve, points);
                    EXPECT_LE(worstDifference(curve, points), POSE_TOLERANCE)
                        << cx1 << ", " << cy1 << ", " << cx2 << ", " << cy2;
                }
}

TEST(SkeletonCurve, PosesFromSampledCurvesMatchTheExactCurves) {
    engine::testing::HeadlessDriver driver;
    Director::getInstance()->setRenderer(std::make_unique<engine::testing::RecordingRenderer>());
    platform_test::TempDir folder;
    Image* page = Image::createWithPixels({8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)});
    // The atlas text below names page.png and is given this folder, so the picture has to be on
    // disk first.
    ASSERT_TRUE(page && page->saveToFile(folder.at("page.png")));
    Atlas* atlas = Atlas::createWithText("page.png\nsize: 8, 8\nbody\n  xy: 0, 0\n  size: 8, 8\n",
                                         folder.path(), "curves.atlas");
    ASSERT_NE(atlas, nullptr);
    // Rotation over 90 degrees, moves over 40 units, scales over 1 and a colour over 1, each
    // key on a curve of its own.
    SkeletonData* data = SkeletonData::createWithJson(
        R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 5}],
            "slots": [{"name": "body", "bone": "arm", "attachment": "body"}],
            "skins": {"default": {"body": {"body": {"width": 16, "height": 32}}}},
            "animations": {"a": {
              "bones": {"arm": {
                "rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
                           {"time": 0.5, "angle": 90, "curve": [1, 0, 0, 1]},
                           {"time": 1.5, "angle": 10, "curve": [0, 1, 0, 1]}, {"time": 2, "angle": 45}],
                "translate": [{"time": 0, "x": 0, "y": 40, "curve": [0.3, -0.4, 0.7, 1.4]},
                              {"time": 1, "x": 40, "y": 0, "curve": [0, -0.5, 1, -0.5]},
                              {"time": 2, "x": 20, "y": 20}],
                "scale": [{"time": 0, "x": 1, "y": 2, "curve": [0, 0.5, 0.5, 1]},
                          {"time": 2, "x": 2, "y": 1}]}},
              "slots": {"body": {"color": [{"time": 0, "color": "ffffffff", "curve": [0.5, 0, 1, 0.5]},
                                           {"time": 2, "color": "00000000"}]}}}}})",
        atlas, 1, "curves.json");
    ASSERT_NE(data, nullptr);
    const SkeletonClip& sampled = *data->findAnimation("a");
    SkeletonClip exact = sampled;  // the same keys read through the exact curves
    for (CurveTimeline& timeline : exact.curves) {
        // A frame with no points is evaluated through its exact curve. The counts go to zero along
        // with the samples, as a count left over would refer to entries no longer there.
        for (CurveFrame& frame : timeline.frames) frame.pointCount = 0;
        timeline.samples.clear();
    }
    Skeleton bySamples(data), byCurves(data);
    for (int i = 0; i <= 1000; ++i) {
        float time = 2.0f * static_cast<float>(i) / 1000;
        SCOPED_TRACE(time);
        // Both start each time from the setup pose, so nothing of the previous time carries over
        // into the comparison.
        for (Skeleton* skeleton : {&bySamples, &byCurves}) skeleton->setToSetupPose();
        sampled.apply(bySamples, time);
        exact.apply(byCurves, time);
        bySamples.updateWorldTransform();
        byCurves.updateWorldTransform();
        const Bone& a = *bySamples.findBone("arm");
        const Bone& b = *byCurves.findBone("arm");
        // The tolerance is a share of the largest change between two keys: 0.005 of 90 degrees is
        // 0.45 degrees, and 0.005 of 40 units is 0.2.
        EXPECT_NEAR(a.rotation, b.rotation, POSE_TOLERANCE * 90);
        EXPECT_NEAR(a.x, b.x, POSE_TOLERANCE * 40);
        EXPECT_NEAR(a.y, b.y, POSE_TOLERANCE * 40);
        EXPECT_NEAR(a.scaleX, b.scaleX, POSE_TOLERANCE);
        EXPECT_NEAR(a.scaleY, b.scaleY, POSE_TOLERANCE);
        // The arm's world position depends on its own translation and on the root, which no
        // timeline moves, so the tolerance for 40 units still fits.
        EXPECT_NEAR(a.worldPosition().x, b.worldPosition().x, POSE_TOLERANCE * 40);
        EXPECT_NEAR(a.worldPosition().y, b.worldPosition().y, POSE_TOLERANCE * 40);
        EXPECT_NEAR(bySamples.findSlot("body")->color.a, byCurves.findSlot("body")->color.a,
                    POSE_TOLERANCE);
    }
}
