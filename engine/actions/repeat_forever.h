#pragma once
// Runs an action again and again; it is never done. Time left over at the end of a run
// passes to the next run.
#include "engine/actions/action.h"

namespace engine {

class RepeatForever : public Action {
public:
    // Null when the action is null.
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    // An action of (nearly) no duration runs once per step.
    void step(float dt) override;

private:
    FiniteTimeAction* _action = nullptr;  // retained
    double _elapsed = 0;                  // within the current run
    bool _actionStarted = false;
};

}  // namespace engine
