#pragma once
// Wall and monotonic clocks behind one injectable holder; game code reads time only here.
#include <cstdint>
#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t nowSeconds() const = 0;
};

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Microseconds from an arbitrary fixed start; never goes back.
    virtual std::int64_t nowMicroseconds() const = 0;
};

// A clock for tests: both readings move only when advanced.
class ManualClock : public WallClock, public MonotonicClock {
public:
    explicit ManualClock(std::int64_t wallSeconds = 1'700'000'000) : _wallMicros(wallSeconds * 1'000'000) {}

    std::int64_t nowSeconds() const override { return _wallMicros / 1'000'000; }
    std::int64_t nowMicroseconds() const override { return _monotonicMicros; }

    void advanceMicroseconds(std::int64_t micros);
    void advanceSeconds(double seconds);
    void setWallSeconds(std::int64_t seconds) { _wallMicros = seconds * 1'000'000; }

private:
    std::int64_t _wallMicros;
    std::int64_t _monotonicMicros = 0;
};

class Clocks {
public:
    static const WallClock& wall();
    static const MonotonicClock& monotonic();
    // Installs clocks for the process (tests, bots); null restores the system clocks.
    static void setWall(std::shared_ptr<const WallClock> clock);
    static void setMonotonic(std::shared_ptr<const MonotonicClock> clock);
    static void useManual(const std::shared_ptr<ManualClock>& clock);
    static void useSystem();
};

}  // namespace engine
