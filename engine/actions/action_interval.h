#pragma once
// Base of actions that run over a duration: elapsed time, progress and the exact last step.
#include <cstdint>

#include "engine/actions/action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Slack for the end test, so that frames whose float durations add up to the duration
    // finish on that frame.
    static constexpr double END_TOLERANCE = 1e-6;

    ActionInterval* clone() const override = 0;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    // Adds dt to the elapsed time and applies it; the step that reaches the end applies
    // exactly the end state (t = 1).
    void step(float dt) override;
    // Applies the state `seconds` after the start; by default update(seconds / duration),
    // or update(1) for a duration of 0. Composites override it to place their children in
    // double precision.
    virtual void updateAt(double seconds);
    // Places any finite action `seconds` after its start: through updateAt for intervals,
    // through update(t) otherwise.
    static void updateActionAt(FiniteTimeAction* action, double seconds);

    double getElapsed() const { return _elapsed; }

protected:
    // A negative or NaN duration becomes 0.
    bool initWithDuration(float duration);
    // Interpolation that returns `from` at t = 0 and exactly `to` at t = 1.
    static float lerp(float from, float to, float t) { return from * (1 - t) + to * t; }
    // The same for bytes (opacity, colour channels), rounded and kept within 0-255.
    static std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t);

    double _elapsed = 0;
};

}  // namespace engine
