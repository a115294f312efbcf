#pragma once
// Runs an action a number of times; each run starts from where the last one ended.
#include "engine/actions/action_interval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // Null when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Finishes every run that ends by `seconds`, restarting the action for the next one.
    void updateAt(double seconds) override;

private:
    FiniteTimeAction* _action = nullptr;  // retained
    unsigned int _times = 0;
    unsigned int _finished = 0;
    bool _actionStarted = false;
};

}  // namespace engine
