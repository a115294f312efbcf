/*
 * Runs the engine as a sequence of fixed frames with process-wide state swapped out: the
 * constructor installs manual clocks, seeded random sources and a capturing log sink around a new
 * director, and the destructor takes down the director, clocks and sink. Time moves only through
 * step(), which advances the clock before ticking the director; advance(), run() and drawFrame()
 * all go through it. Touches reach the view at once, without a frame of their own.
 */
#include "engine/testing/headless_driver.h"

#include <cmath>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/gl/headless_gl.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"

namespace engine::testing {

HeadlessDriver::HeadlessDriver(Size frame, Size design, std::uint32_t seed)
    : _frameSize(frame), _clock(std::make_shared<ManualClock>()), _log(std::make_shared<std::vector<std::string>>()) {
    Director::destroyInstance();
    Clocks::useManual(_clock);
    RandomSource::gameplay().seed(seed);
    RandomSource::cosmetic().seed(seed + 1);
    // The sink holds its own share of the vector rather than `this`, so it stays valid
    // independently of the driver's members.
    auto log = _log;
    Log::setSink([log](const std::string& line) { log->push_back(line); });
    Director* director = Director::getInstance();
    auto view = std::make_unique<View>("headless", frame);
    view->setDesignResolutionSize(design);
    director->setView(std::move(view));
    director->setContentScaleFactor(2);
}

HeadlessDriver::~HeadlessDriver() {
    // The director and pooled objects go while the capturing sink and manual clock are still
    // installed, so anything logged during teardown lands in _log.
    Director::destroyInstance();
    AutoreleasePool::instance().drain();
    Log::setSink(nullptr);
    Clocks::useSystem();
}

void HeadlessDriver::step() {
    ++_frames;
    // Clock time follows the frame count exactly, so it never drifts from the frames.
    std::int64_t target = static_cast<std::int64_t>(std::llround(_frames * 1e6 / 60.0));
    _clock->advanceMicroseconds(target - _clockMicros);
    _clockMicros = target;
    Director::getInstance()->tick(FRAME);
}

bool HeadlessDriver::useRealDrawing() {
    std::string error;
    auto renderer = createHeadlessGlRenderer(static_cast<int>(_frameSize.width),
                                             static_cast<int>(_frameSize.height), &error);
    if (!renderer) {
        log("HeadlessDriver: no real drawing: %s", error.c_str());
        return false;
    }
    Director::getInstance()->setRenderer(std::move(renderer));
    return true;
}

PixelBuffer HeadlessDriver::drawFrame() {
    step();
    return Director::getInstance()->getRenderer()->readPixels();
}

void HeadlessDriver::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

// 0.02 s is 1.2 frames and runs one; 0.008 s is 0.48 and runs none, leaving the clock unmoved.
void HeadlessDriver::advance(double seconds) { steps(static_cast<int>(std::lround(seconds * 60.0))); }

void HeadlessDriver::run(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step();
}

namespace {
void touch(TouchPhase phase, Vec2 point) {
    View* view = Director::getInstance()->getView();
    // Every phase uses touch id 0, so a press and the moves after it belong to the same finger.
    view->handleTouch(phase, 0, view->designToView(point));
}
}  // namespace

void HeadlessDriver::press(Vec2 point) { touch(TouchPhase::Began, point); }
void HeadlessDriver::move(Vec2 point) { touch(TouchPhase::Moved, point); }
void HeadlessDriver::release(Vec2 point) { touch(TouchPhase::Ended, point); }
void HeadlessDriver::cancel(Vec2 point) { touch(TouchPhase::Cancelled, point); }

void HeadlessDriver::tap(Vec2 point) {
    // No step between the two: both phases arrive at the same clock time.
    press(point);
    release(point);
}

bool HeadlessDriver::hasLogLine(const std::string& text) const { return countLogLines(text) > 0; }

std::size_t HeadlessDriver::countLogLines(const std::string& text) const {
    std::size_t count = 0;
    for (const std::string& line : *_log) {
        // A line counts once however often it contains the text; an empty text matches every line.
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine::testing
