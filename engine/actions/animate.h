#pragma once
// Shows an animation's frames on a sprite: frame i from i x delay seconds on, the last frame
// at the end, then the sprite's earlier frame again when the animation asks for it.
#include "engine/actions/action_interval.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Lasts the animation's duration times its loops (at least one). Null when the
    // animation is null or has no frames. The animation is shared, not copied.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;
    Animate* clone() const override;
    // The same frames in the opposite order.
    Animate* reverse() const;
    Animation* getAnimation() const { return _animation; }

    // A target that is not a sprite is left alone.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAt(double seconds) override;

private:
    Animation* _animation = nullptr;        // retained
    SpriteFrame* _originalFrame = nullptr;  // retained while running, when restoring
    long _shown = -1;                       // frame index shown, -1 before the first
};

}  // namespace engine
