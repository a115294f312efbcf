/*
 * Gives the map's fixed size and copies the built-in tables into vectors, so a caller can reorder
 * or edit its list without touching the tables.
 */
#include "saga/board/map_path_data.h"

namespace Buzzaria {

engine::Size MapPathData::getMapPathSize() {
    return {768, 5600};
}

std::vector<MapItemInfo> MapPathData::getListPlanetItemInfo() {
    const std::span<const MapItemInfo> items = builtInPlanetItems();
    return std::vector<MapItemInfo>(items.begin(), items.end());
}

std::vector<MapItemInfo> MapPathData::getListItemOnPlanetInfo() {
    const std::span<const MapItemInfo> items = builtInItemsOnPlanets();
    return std::vector<MapItemInfo>(items.begin(), items.end());
}

}  // namespace Buzzaria
