#pragma once
// Runs actions side by side; it lasts as long as the longest, and each ends at its own end.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/base/ref_vector.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null when any action is null.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Places the actions in list order; an action's callback may stop this spawn.
    void updateAt(double seconds) override;

private:
    enum class State : std::uint8_t { Idle, Running, Finished };

    RefVector<FiniteTimeAction> _actions;
    std::vector<State> _states;
};

}  // namespace engine
