#include "host/desktop/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

FramePacer::FramePacer(double interval, bool vsync)
    : _interval(interval),
      _intervalMicros(std::max<std::int64_t>(1, std::llround(interval * 1e6))),
      _vsync(vsync) {}

float FramePacer::beginFrame(std::int64_t nowMicros) {
    double step = _interval;
    if (_started) {
        step = std::clamp(static_cast<double>(nowMicros - _lastStart) / 1e6, 0.0, MAX_STEP);
    } else {
        _deadline = nowMicros;
    }
    _started = true;
    _lastStart = nowMicros;
    return static_cast<float>(step);
}

std::int64_t FramePacer::nextFrameStart(std::int64_t nowMicros) {
    if (_vsync) {
        // A present that waited for the display paces the frames by itself. One that
        // returned early (no real vsync, or a hidden window) leaves the rest of the interval
        // to sleep.
        const std::int64_t elapsed = nowMicros - _lastStart;
        return elapsed * 4 >= _intervalMicros * 3 ? nowMicros : _lastStart + _intervalMicros;
    }
    // Deadlines a whole interval apart; after falling behind, start again from now rather
    // than running late frames back to back.
    _deadline += _intervalMicros;
    if (_deadline < nowMicros) _deadline = nowMicros;
    return _deadline;
}

}  // namespace desktop
