#pragma once
// The skeleton and animation each kind of map item is animated with.
#include <string_view>

namespace Buzzaria {

struct MapItemAnimation {
    std::string_view skeleton;   // "%s_spine.json" / "%s_spine.atlas"
    std::string_view animation;  // empty for items that stand still
};

// For 1..38; the picture name and no animation outside the animated kinds.
MapItemAnimation mapItemAnimation(int type);
bool isAnimatedMapItemType(int type);

}  // namespace Buzzaria
