#pragma once
// Frame timing of the desktop window: the time step of each frame (the real elapsed time,
// clamped) and when the next frame may start, so that frames come about `interval` apart.
#include <cstdint>

namespace desktop {

class FramePacer {
public:
    // Longest time step handed to a frame, so a stall does not jump the game ahead.
    static constexpr double MAX_STEP = 0.1;

    // `vsync`: presenting is expected to wait for the display; the pacer sleeps only after a
    // present that did not.
    FramePacer(double interval, bool vsync);

    // The time step of a frame starting at `nowMicros`: the interval for the first frame after
    // construction or reset(), else the time since the previous start, at most MAX_STEP.
    float beginFrame(std::int64_t nowMicros);
    // When the next frame may start, asked after the frame that began last was presented at
    // `nowMicros`; a time not after `nowMicros` means at once.
    std::int64_t nextFrameStart(std::int64_t nowMicros);
    // Forgets the previous frame (after a pause).
    void reset() { _started = false; }

private:
    double _interval;
    std::int64_t _intervalMicros;
    bool _vsync;
    bool _started = false;
    std::int64_t _lastStart = 0;
    std::int64_t _deadline = 0;
};

}  // namespace desktop
