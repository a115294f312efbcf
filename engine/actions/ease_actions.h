#pragma once
// Eases: wrappers that pass an interval action a curved progress instead of a linear one.
// Every curve is exactly 0 at t = 0 and 1 at t = 1, so end values stay exact; in between,
// elastic and back curves leave [0, 1].
#include "engine/actions/action_interval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    ActionInterval* getInnerAction() const { return _inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

    ActionInterval* _inner = nullptr;  // retained
};

// Power curves; rate must be positive.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    float ease(float t) const override;

private:
    float _rate = 2;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    float ease(float t) const override;

private:
    float _rate = 2;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    float ease(float t) const override;

private:
    float _rate = 2;
};

// Elastic curves that swing past their end; period (in units of t) must be positive.
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);
    EaseElasticIn* clone() const override;
    float ease(float t) const override;

private:
    float _period = 0.3f;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);
    EaseElasticOut* clone() const override;
    float ease(float t) const override;

private:
    float _period = 0.3f;
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseExponentialIn* clone() const override;
    float ease(float t) const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseExponentialOut* clone() const override;
    float ease(float t) const override;
};

// Back curves: the in curve first pulls back below 0, the out curve overshoots 1.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackIn* clone() const override;
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackOut* clone() const override;
    float ease(float t) const override;
};

}  // namespace engine
