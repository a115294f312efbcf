#pragma once
// The fixed layout of the level map: a 768 x 5600 column (before IMAGE_SCALE_RATIO), y up.
#include <vector>

#include "engine/base/geometry.h"
#include "saga/board/map_item_info.h"

namespace Buzzaria {

class MapPathData {
public:
    MapPathData() = delete;

    static engine::Size getMapPathSize();
    // The background planets, in drawing-table order.
    static std::vector<MapItemInfo> getListPlanetItemInfo();
    // Level nodes 1..127, path dots, barriers, then decorations.
    static std::vector<MapItemInfo> getListItemOnPlanetInfo();
};

}  // namespace Buzzaria
