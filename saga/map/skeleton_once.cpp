/*
 * Starts a one-shot skeleton animation and reports its end through a callback, with a scheduled
 * action standing in when the animation cannot start.
 */
#include "saga/map/skeleton_once.h"

#include <memory>

#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/actions/delay_time.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Buzzaria {

void playSkeletonOnce(engine::Node* host, engine::SkeletonAnimation* skeleton,
                      const std::string& animation, std::function<void()> onEnd) {
    if (skeleton && skeleton->setAnimation(0, animation, false)) {
        // The flag is shared because std::function copies the lambda; a repeated completion then
        // finds it set and onEnd runs once.
        auto done = std::make_shared<bool>(false);
        skeleton->setCompleteListener([done, onEnd](int, engine::TrackEntry*) {
            if (*done) return;
            *done = true;
            onEnd();
        });
        return;
    }
    // The zero delay keeps onEnd from running inside this call, before the caller has finished its
    // own setup.
    host->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0), engine::CallFunc::create(std::move(onEnd))}));
}

engine::SkeletonAnimation* loadMapSkeleton(const std::string& stem, float scale) {
    const std::string base = stem + "_spine";
    return engine::SkeletonAnimation::createWithFile(base + ".json", base + ".atlas", scale);
}

}  // namespace Buzzaria
