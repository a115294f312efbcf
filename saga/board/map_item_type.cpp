/*
 * Translates between kind numbers and picture names through one table indexed by kind, and sorts
 * kinds into planets, clouds and path dots. Both lookups read that same table, so a kind's name
 * leads back to it as long as no name is repeated. The group tests look at the enum numbers alone.
 */
#include "saga/board/map_item_type.h"

namespace Buzzaria {

namespace {

// Indexed by MAP_ITEM_TYPE, so the order must follow the enum; slot 0 only pads the table and
// answers for out-of-range kinds.
constexpr std::string_view NAMES[MAP_ITEM_TYPE_COUNT + 1] = {
    "",
    "map_node",
    "map_barrier",
    "planet_1",
    "planet_1_1",
    "planet_1_2",
    "tree_1",
    "tree_2",
    "tree_2_7",
    "house",
    "planet_2",
    "planet_2_1",
    "planet_2_2",
    "tree_3",
    "sun",
    "cactus",
    "planet_3",
    "planet_3_1",
    "tree_4",
    "tree_5_1",
    "tree_5_2",
    "tree_5_3",
    "planet_4",
    "planet_4_1",
    "tree_8",
    "tree_9_1",
    "tree_9_3",
    "violet_fish",
    "planet_5",
    "planet_5_1",
    "cloudy_header",
    "small_node_green",
    "small_node",
    "small_node_pink",
    "small_node_blue",
    "cloudy_sun",
    "cloudy1",
    "cloudy2",
    "cloudy3",
};

}  // namespace

std::string_view mapItemPictureName(int type) {
    if (type < 1 || type > MAP_ITEM_TYPE_COUNT) return NAMES[0];
    return NAMES[type];
}

std::optional<int> mapItemTypeFromPictureName(std::string_view name) {
    for (int type = 1; type <= MAP_ITEM_TYPE_COUNT; ++type) {
        if (NAMES[type] == name) return type;
    }
    return std::nullopt;
}

bool isPlanetMapItemType(int type) {
    switch (type) {
        case MAP_ITEM_PLANET_1:
        case MAP_ITEM_PLANET_1_1:
        case MAP_ITEM_PLANET_1_2:
        case MAP_ITEM_PLANET_2:
        case MAP_ITEM_PLANET_2_1:
        case MAP_ITEM_PLANET_3:
        case MAP_ITEM_PLANET_3_1:
        case MAP_ITEM_PLANET_4:
        case MAP_ITEM_PLANET_4_1:
        case MAP_ITEM_PLANET_5:
        case MAP_ITEM_PLANET_5_1:
            return true;
        default:
            return false;
    }
}

// Relies on the cloud kinds staying consecutive, 35 to 38; cloudy_header is 30 and falls outside.
bool isCloudMapItemType(int type) {
    return type >= MAP_ITEM_CLOUDY_SUN && type <= MAP_ITEM_CLOUDY3;
}

bool isPathDotMapItemType(int type) {
    return type >= MAP_ITEM_SMALL_NODE_GREEN && type <= MAP_ITEM_SMALL_NODE_BLUE;
}

}  // namespace Buzzaria
