#pragma once
// The skeleton data the pieces share, held in CommonConstant::listSkeletonDiamonds: loaded
// once per stem and kept, with the node made while loading, for the life of the process.
#include <string>
#include <string_view>

namespace engine {
class SkeletonData;
}

namespace Buzzaria::PieceSkeletons {

// Cache key of the hero-mode skeleton and of the spider net.
inline constexpr std::string_view HERO_MODE_KEY = "swappy_mode_spine";
inline constexpr std::string_view NET_KEY = "spide_net_spine";

// The data cached under `key`, else loaded from "<stem>_spine.json" and "<stem>_spine.atlas"
// at `scale` and cached. Null, with one log line naming the file, when a file does not load.
engine::SkeletonData* load(std::string_view key, std::string_view stem, float scale);
// The hero-mode skeleton, then every piece kind's stem in kind order (a stem shared by an
// evolution family is loaded once, at its first row's scale).
void preloadAll();
// The cached data of `key`, or null.
engine::SkeletonData* find(std::string_view key);
// The spider net's data, loaded at the first need.
engine::SkeletonData* net();

}  // namespace Buzzaria::PieceSkeletons
