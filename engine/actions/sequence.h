#pragma once
// Runs actions one after another. Every action that ends within a step finishes in that step,
// in order, and the time left over passes to the next one.
#include <initializer_list>
#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/base/ref_vector.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null when any action is null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Each action starts when the one before it ends. An action's callback may stop this
    // sequence; the sequence then returns at once.
    void updateAt(double seconds) override;

private:
    RefVector<FiniteTimeAction> _actions;
    std::vector<double> _ends;  // seconds from the sequence's start
    std::size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace engine
