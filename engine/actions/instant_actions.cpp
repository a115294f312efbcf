/*
 * Gives each action of no duration its effect, in update(). _duration stays 0, so isDone() holds
 * from the start and the first step() reaches update(1) through updateAt(); the manager then
 * removes the action. The progress argument is ignored, so another call to update() repeats the
 * effect.
 */
#include "engine/actions/instant_actions.h"

#include <utility>

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    // Copies the callable with its captures: values are copied, while captured pointers still lead
    // to the same objects.
    return create(_function);
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (_function) _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    _function = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

void CallFuncN::update(float) {
    if (_function && _target) _function(_target);
}

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::update(float) {
    // The clean-up can stop this very action and clear _target, so nothing after this call may
    // rely on it.
    if (_target) _target->removeFromParentAndCleanup(true);
}

Show* Show::create() {
    return createAutoreleased<Show>();
}

Show* Show::clone() const {
    return create();
}

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

}  // namespace engine
