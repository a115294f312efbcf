#pragma once
// Drives a fresh director without a window: frames of 1/60 s under manual clocks, touches at
// design-space points, and the log captured.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {
class Scene;
}

namespace engine::testing {

class HeadlessDriver {
public:
    static constexpr float FRAME = 1.0f / 60;

    // Destroys any director, then makes one with a view of `frame` pixels showing `design`
    // (show-all), content scale 2, manual clocks and the given random seeds.
    explicit HeadlessDriver(Size frame = {640, 1136}, Size design = {320, 568},
                            std::uint32_t seed = 1);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // One frame of 1/60 s; the manual clocks move with it.
    void step();
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void advance(double seconds);
    void steps(int frames);
    // Runs `scene` as the first scene and steps one frame so that it is on stage.
    void run(Scene* scene);

    // Installs the GL ES renderer drawing into an off-screen surface of the frame size (EGL,
    // no display). False, with the reason in the log, when GL is not available.
    bool useRealDrawing();
    // Steps one frame and returns the pixels it drew, top row first (empty without real drawing).
    PixelBuffer drawFrame();

    // Touches at design-space points, one finger.
    void press(Vec2 point);
    void move(Vec2 point);
    void release(Vec2 point);
    void cancel(Vec2 point);
    void tap(Vec2 point);

    const std::vector<std::string>& logLines() const { return *_log; }
    bool hasLogLine(const std::string& text) const;
    // How many captured lines contain `text`.
    std::size_t countLogLines(const std::string& text) const;
    void clearLog() { _log->clear(); }
    ManualClock& clock() { return *_clock; }
    std::uint64_t frames() const { return _frames; }

private:
    Size _frameSize;
    std::shared_ptr<ManualClock> _clock;
    std::shared_ptr<std::vector<std::string>> _log;
    std::uint64_t _frames = 0;
    std::int64_t _clockMicros = 0;
};

}  // namespace engine::testing
