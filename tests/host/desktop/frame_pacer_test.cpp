#include "host/desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using desktop::FramePacer;

constexpr double INTERVAL = 1.0 / 60;  // 16667 microseconds

TEST(FramePacer, StepIsTheRealElapsedTimeClamped) {
    FramePacer pacer(INTERVAL, false);
    EXPECT_FLOAT_EQ(pacer.beginFrame(1'000'000), static_cast<float>(INTERVAL));
    EXPECT_FLOAT_EQ(pacer.beginFrame(1'020'000), 0.02f);
    EXPECT_FLOAT_EQ(pacer.beginFrame(1'025'000), 0.005f);
    // A stall of two seconds counts as MAX_STEP.
    EXPECT_FLOAT_EQ(pacer.beginFrame(3'025'000), static_cast<float>(FramePacer::MAX_STEP));
    // After a pause the first frame is one interval, however long the pause.
    pacer.reset();
    EXPECT_FLOAT_EQ(pacer.beginFrame(9'000'000), static_cast<float>(INTERVAL));
}

TEST(FramePacer, WithoutVsyncFramesStartOneIntervalApart) {
    FramePacer pacer(INTERVAL, false);
    pacer.beginFrame(0);
    EXPECT_EQ(pacer.nextFrameStart(3'000), 16'667);
    pacer.beginFrame(16'700);
    // Deadlines keep their phase when a frame starts a little late.
    EXPECT_EQ(pacer.nextFrameStart(20'000), 33'334);
    pacer.beginFrame(33'334);
    // A frame that overran its budget: the next starts at once, with no catching up after.
    EXPECT_EQ(pacer.nextFrameStart(90'000), 90'000);
    pacer.beginFrame(90'000);
    EXPECT_EQ(pacer.nextFrameStart(91'000), 106'667);
}

TEST(FramePacer, WithVsyncSleepsOnlyAfterAPresentThatDidNotWait) {
    FramePacer pacer(INTERVAL, true);
    pacer.beginFrame(100'000);
    // The present returned after 1 ms: sleep out the rest of the interval.
    EXPECT_EQ(pacer.nextFrameStart(101'000), 116'667);
    pacer.beginFrame(116'667);
    // The present waited for the display (or the frame was slow): go on at once.
    EXPECT_EQ(pacer.nextFrameStart(133'300), 133'300);
    pacer.beginFrame(133'300);
    // A faster display with its own pace (13.9 ms, 72 Hz) is not slowed down.
    EXPECT_EQ(pacer.nextFrameStart(147'200), 147'200);
}

}  // namespace
