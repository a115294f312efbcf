/*
 * Bends the progress of a wrapped interval action. ActionEase runs the clock; the inner action is
 * started and stopped with it but gets its progress through update() alone, never through step().
 * Each subclass supplies the curve in ease(). Every clone() clones the inner action too, because
 * that object holds the target and start values of its own run.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

}  // namespace

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    assignRetained(_inner, action);
    // The ease takes over the inner action's duration, so both span the same time.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Without a target the inner action is not running, so its stop() is left out.
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Some formulas miss their ends: the exponential in curve gives 2^-10, about 0.001, at t = 0.
    // Passing 0 and 1 straight through lets the inner action start and finish exactly.
    _inner->update(t == 0 || t == 1 ? t : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    _rate = rate;
    // The comparison also turns down NaN, and it comes first, so a bad rate leaves the action
    // unretained.
    return rate > 0 && initWithAction(action);
}

EaseIn* EaseIn::clone() const {
    return create(_inner->clone(), _rate);
}

float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25: a rate above 1 starts slowly, one below 1 starts fast.
    return std::pow(t, _rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    _rate = rate;
    return rate > 0 && initWithAction(action);
}

EaseOut* EaseOut::clone() const {
    return create(_inner->clone(), _rate);
}

float EaseOut::ease(float t) const {
    // The inverse of EaseIn at the same rate: with rate 2, t = 0.25 gives 0.5. A rate of 0 would
    // divide by zero here, which init() rules out.
    return std::pow(t, 1 / _rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseInOut>(action, rate);
}

bool EaseInOut::init(ActionInterval* action, float rate) {
    _rate = rate;
    return rate > 0 && initWithAction(action);
}

EaseInOut* EaseInOut::clone() const {
    return create(_inner->clone(), _rate);
}

float EaseInOut::ease(float t) const {
    // Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    const float twice = t * 2;
    if (twice < 1) return 0.5f * std::pow(twice, _rate);
    return 1 - 0.5f * std::pow(2 - twice, _rate);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createAutoreleased<EaseElasticIn>(action, period);
}

bool EaseElasticIn::init(ActionInterval* action, float period) {
    _period = period;
    return period > 0 && initWithAction(action);
}

EaseElasticIn* EaseElasticIn::clone() const {
    return create(_inner->clone(), _period);
}

float EaseElasticIn::ease(float t) const {
    // A quarter period puts the sine at -1 when u = 0, so the negated product ends on 1. Towards
    // the start the power of two shrinks the swing.
    const float shift = _period / 4;
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * TWO_PI / _period);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    _period = period;
    return period > 0 && initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(_inner->clone(), _period);
}

float EaseElasticOut::ease(float t) const {
    // The same shift puts the sine at -1 when t = 0, cancelling the + 1. With period 0.3 the curve
    // peaks near 1.35 at about t = 0.15, then settles on 1.
    const float shift = _period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * TWO_PI / _period) + 1;
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialIn>(action);
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(_inner->clone());
}

float EaseExponentialIn::ease(float t) const {
    // Doubles every 0.1 of t: 0.25 at t = 0.8, 0.5 at t = 0.9.
    return std::pow(2.0f, 10 * (t - 1));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createAutoreleased<EaseExponentialOut>(action);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(_inner->clone());
}

float EaseExponentialOut::ease(float t) const {
    // The distance left to 1 halves every 0.1 of t: 0.5 at t = 0.1, 0.75 at t = 0.2.
    return 1 - std::pow(2.0f, -10 * t);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAutoreleased<EaseBackIn>(action);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(_inner->clone());
}

float EaseBackIn::ease(float t) const {
    // Negative while t is below about 0.63, with its lowest point near -0.1 at t = 0.42.
    return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(action);
}

EaseBackOut* EaseBackOut::clone() const {
    return create(_inner->clone());
}

float EaseBackOut::ease(float t) const {
    // EaseBackIn turned around, 1 - in(1 - t), so it peaks near 1.1 at about t = 0.58.
    const float u = t - 1;
    return u * u * ((BACK_OVERSHOOT + 1) * u + BACK_OVERSHOOT) + 1;
}

}  // namespace engine
