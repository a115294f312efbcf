#pragma once
// Plays a skeleton animation once and then calls back; the call comes on the next frame
// instead when the skeleton or the animation is missing, so a sequence waiting on it ends.
#include <functional>
#include <string>

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

namespace Buzzaria {

// `host` schedules the fallback call (it must be on stage while waiting).
void playSkeletonOnce(engine::Node* host, engine::SkeletonAnimation* skeleton,
                      const std::string& animation, std::function<void()> onEnd);
// "<stem>_spine.json" / "<stem>_spine.atlas" at `scale`; null when missing.
engine::SkeletonAnimation* loadMapSkeleton(const std::string& stem, float scale);

}  // namespace Buzzaria
