#pragma once
// Kinds of the level map's items, named by their pictures.
#include <optional>
#include <string_view>

namespace Buzzaria {

enum MAP_ITEM_TYPE : int {
    MAP_ITEM_NODE = 1,
    MAP_ITEM_BARRIER = 2,
    MAP_ITEM_PLANET_1 = 3,
    MAP_ITEM_PLANET_1_1 = 4,
    MAP_ITEM_PLANET_1_2 = 5,
    MAP_ITEM_TREE_1 = 6,
    MAP_ITEM_TREE_2 = 7,
    MAP_ITEM_TREE_2_7 = 8,
    MAP_ITEM_HOUSE = 9,
    MAP_ITEM_PLANET_2 = 10,
    MAP_ITEM_PLANET_2_1 = 11,
    MAP_ITEM_PLANET_2_2 = 12,
    MAP_ITEM_TREE_3 = 13,
    MAP_ITEM_SUN = 14,
    MAP_ITEM_CACTUS = 15,
    MAP_ITEM_PLANET_3 = 16,
    MAP_ITEM_PLANET_3_1 = 17,
    MAP_ITEM_TREE_4 = 18,
    MAP_ITEM_TREE_5_1 = 19,
    MAP_ITEM_TREE_5_2 = 20,
    MAP_ITEM_TREE_5_3 = 21,
    MAP_ITEM_PLANET_4 = 22,
    MAP_ITEM_PLANET_4_1 = 23,
    MAP_ITEM_TREE_8 = 24,
    MAP_ITEM_TREE_9_1 = 25,
    MAP_ITEM_TREE_9_3 = 26,
    MAP_ITEM_VIOLET_FISH = 27,
    MAP_ITEM_PLANET_5 = 28,
    MAP_ITEM_PLANET_5_1 = 29,
    MAP_ITEM_CLOUDY_HEADER = 30,
    MAP_ITEM_SMALL_NODE_GREEN = 31,
    MAP_ITEM_SMALL_NODE = 32,
    MAP_ITEM_SMALL_NODE_PINK = 33,
    MAP_ITEM_SMALL_NODE_BLUE = 34,
    MAP_ITEM_CLOUDY_SUN = 35,
    MAP_ITEM_CLOUDY1 = 36,
    MAP_ITEM_CLOUDY2 = 37,
    MAP_ITEM_CLOUDY3 = 38,
};

inline constexpr int MAP_ITEM_TYPE_COUNT = 38;

// Picture name of a kind ("planet_1_2", "small_node_blue"); empty outside 1..38.
std::string_view mapItemPictureName(int type);
std::optional<int> mapItemTypeFromPictureName(std::string_view name);

// Planet pictures hold the items that stand on them; planet_2_2 is a decoration.
bool isPlanetMapItemType(int type);
bool isCloudMapItemType(int type);
// The path dots between level nodes.
bool isPathDotMapItemType(int type);

}  // namespace Buzzaria
