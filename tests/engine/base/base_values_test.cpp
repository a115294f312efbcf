/*
 * Checks the small value types and process-wide services that other engine code builds on:
 * rectangles and transforms, the log sink, seeded random sources and the clocks. The tests are
 * independent, but the log sink and the clock choice are global, so the tests that replace them
 * put the defaults back.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

// The rectangle spans x 10 to 40 and y 20 to 60, and both far edges count as inside. Rectangles
// that share only the corner (40, 60) intersect, while a gap of one unit does not.
TEST(Geometry, RectContainmentAndIntersectionIncludeEdges) {
    Rect r(10, 20, 30, 40);
    const struct { Vec2 p; bool inside; } points[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{9.9f, 30}, false}, {{20, 60.1f}, false},
    };
    for (auto c : points) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));  // touching corners
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
}

// The transform mixes scale, skew and offset, with determinant 0.5 * 0.3 + 1.2 * 2 = 2.55, so it
// can be inverted. The tolerance absorbs float rounding.
TEST(Geometry, TransformInverseUndoesTheTransform) {
    AffineTransform t{0.5f, -1.2f, 2.0f, 0.3f, 7, -3};
    Vec2 p(3, 4);
    Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    AffineTransform shift = AffineTransform::translation(5, 6);
    EXPECT_EQ(shift.concat(AffineTransform::translation(1, 1)).apply(Vec2()), Vec2(6, 7));
}

// A line break inside a message becomes a space and an empty message still yields a line, so calls
// and lines match one to one.
TEST(Log, OneLinePerCallToTheInstalledSink) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    engine::log("GameBaseLayer::_gameEventListener %i", 42);
    engine::log("two\nlines");
    engine::log("%s", "");
    // The sink refers to the local vector, so it must be removed before the test returns.
    engine::Log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"GameBaseLayer::_gameEventListener 42", "two lines", ""}));
}

TEST(RandomSource, SameSeedSameDrawsAndRangesHold) {
    engine::RandomSource a(77), b(77);
    for (int i = 0; i < 1000; ++i) {
        std::int32_t r = a.next();
        ASSERT_EQ(r, b.next());
        ASSERT_GE(r, 0);
        float f = a.nextFloat();
        // The result is dropped, but the draw keeps b in step with a; without it the next
        // comparison would fail.
        b.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        int n = a.nextInt(3, 5);
        b.nextInt(3, 5);
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 5);
    }
    // Gameplay and cosmetic sources are independent: drawing from one leaves the other.
    engine::RandomSource::gameplay().seed(5);
    std::int32_t first = engine::RandomSource::gameplay().next();
    engine::RandomSource::gameplay().seed(5);
    engine::RandomSource::cosmetic().next();
    EXPECT_EQ(engine::RandomSource::gameplay().next(), first);
}

// Advancing 1.5 seconds moves the wall reading from 1000 to 1001, as whole seconds drop the
// fraction, while the monotonic one starts at 0 and keeps it.
TEST(Clocks, ManualClockDrivesWallAndMonotonicReadings) {
    auto clock = std::make_shared<engine::ManualClock>(1000);
    engine::Clocks::useManual(clock);
    EXPECT_EQ(engine::Clocks::wall().nowSeconds(), 1000);
    EXPECT_EQ(engine::Clocks::monotonic().nowMicroseconds(), 0);
    clock->advanceSeconds(1.5);
    EXPECT_EQ(engine::Clocks::wall().nowSeconds(), 1001);
    EXPECT_EQ(engine::Clocks::monotonic().nowMicroseconds(), 1'500'000);
    engine::Clocks::useSystem();
    EXPECT_GT(engine::Clocks::wall().nowSeconds(), 1'700'000'000);
}
