/*
 * Hands out the process's wall and monotonic clocks from two replaceable slots. The setters change
 * what a slot holds, and later calls to Clocks::wall() and Clocks::monotonic() see the new clock.
 * A returned reference is sure to be good only until its slot is replaced, so fetch it again for
 * each reading.
 */
#include "engine/base/clock.h"

#include <chrono>

namespace engine {
namespace {

class SystemWallClock : public WallClock {
public:
    std::int64_t nowSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

class SystemMonotonicClock : public MonotonicClock {
public:
    std::int64_t nowMicroseconds() const override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// The slot is built on first use, so it is ready even for code that runs during static
// initialisation.
std::shared_ptr<const WallClock>& wallSlot() {
    static std::shared_ptr<const WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

std::shared_ptr<const MonotonicClock>& monotonicSlot() {
    static std::shared_ptr<const MonotonicClock> clock = std::make_shared<SystemMonotonicClock>();
    return clock;
}

}  // namespace

void ManualClock::advanceMicroseconds(std::int64_t micros) {
    _wallMicros += micros;
    _monotonicMicros += micros;
}

void ManualClock::advanceSeconds(double seconds) {
    // Half a unit is added away from zero because the cast truncates: 1.6 microseconds becomes 2.1
    // and then 2, and -1.6 becomes -2.
    advanceMicroseconds(static_cast<std::int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5)));
}

const WallClock& Clocks::wall() { return *wallSlot(); }
const MonotonicClock& Clocks::monotonic() { return *monotonicSlot(); }

void Clocks::setWall(std::shared_ptr<const WallClock> clock) {
    wallSlot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

void Clocks::setMonotonic(std::shared_ptr<const MonotonicClock> clock) {
    monotonicSlot() = clock ? std::move(clock) : std::make_shared<SystemMonotonicClock>();
}

// One object fills both slots, so a single advance moves both readings. A null clock acts like
// useSystem().
void Clocks::useManual(const std::shared_ptr<ManualClock>& clock) {
    setWall(clock);
    setMonotonic(clock);
}

void Clocks::useSystem() {
    setWall(nullptr);
    setMonotonic(nullptr);
}

}  // namespace engine
