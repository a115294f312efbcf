/*
 * Turns elapsed seconds into a frame index and touches the sprite only when that index changes.
 * init() derives the duration from the animation and its loops. startWithTarget() forgets the last
 * index and retains the frame to restore, updateAt() picks the frames, and stop() puts the
 * retained one back.
 */
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/graphics/animation.h"
#include "engine/graphics/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        log("Animate: the animation has no frames");
        return false;
    }
    assignRetained(_animation, animation);
    const unsigned int loops = std::max(animation->getLoops(), 1u);
    return initWithDuration(animation->getDuration() * static_cast<float>(loops));
}

Animate::~Animate() {
    if (_originalFrame) _originalFrame->release();
    if (_animation) _animation->release();
}

Animate* Animate::clone() const {
    return create(_animation->clone());
}

Animate* Animate::reverse() const {
    // Reverses a copy of the list, so this action's own animation keeps its order.
    std::vector<SpriteFrame*> frames(_animation->getFrames().items());
    std::reverse(frames.begin(), frames.end());
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(),
                                                            _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update sets a frame even if the previous run ended on the
    // same one.
    _shown = -1;
    SpriteFrame* original = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target);
        sprite && _animation->getRestoreOriginalFrame())
        original = sprite->getSpriteFrame();
    assignRetained(_originalFrame, original);
}

void Animate::stop() {
    // Has to come before ActionInterval::stop(), which clears _target.
    if (auto* sprite = dynamic_cast<Sprite*>(_target); sprite && _originalFrame)
        sprite->setSpriteFrame(_originalFrame);
    assignRetained(_originalFrame, static_cast<SpriteFrame*>(nullptr));
    ActionInterval::stop();
}

void Animate::update(float t) {
    // Progress from an ease arrives here and is turned back into seconds. A negative t ends up on
    // frame 0 through the clamp in updateAt().
    updateAt(static_cast<double>(t) * _duration);
}

void Animate::updateAt(double seconds) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) return;
    const RefVector<SpriteFrame>& frames = _animation->getFrames();
    const long count = static_cast<long>(frames.size());
    // Steps are numbered across the loops: 4 frames and 2 loops give steps 0 to 7. With a delay of
    // 0.1 s, 0.55 s is step 5, which shows frame 5 % 4 = 1.
    const long last = count * static_cast<long>(std::max(_animation->getLoops(), 1u)) - 1;
    const double delay = _animation->getDelayPerUnit();
    long step = last;
    // A float delay of 0.1 is slightly above 0.1, so 0.3 s would divide to just under 3; the
    // tolerance lifts it to step 3. A delay of 0 skips the division and shows the last frame.
    if (delay > 0 && seconds < _duration - END_TOLERANCE)
        step =
            std::clamp(static_cast<long>(std::floor((seconds + END_TOLERANCE) / delay)), 0L, last);
    const long index = step % count;
    if (index == _shown) return;
    _shown = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
}

}  // namespace engine
