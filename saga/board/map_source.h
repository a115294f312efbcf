#pragma once
// Reader of map.txt, the readable source of the level map, and the writer of the C++ tables the
// build compiles from it. The file's own header explains its syntax.
#include <string>
#include <string_view>
#include <vector>

#include "saga/board/map_item_info.h"

namespace Buzzaria {

struct MapSource {
    std::vector<MapItemInfo> planets;
    // In table order: level nodes by level, path dots by colour (small_node, small_node_pink,
    // small_node_blue, small_node_green) each in path order, barriers, then decorations
    // grouped by kind in the order of DECORATION_ORDER.
    std::vector<MapItemInfo> items;
    // "FILE:LINE: reason" for the first fault; empty when the text was read.
    std::string error;

    static MapSource parse(std::string_view text, std::string_view fileName);
    // A C++ file defining builtInPlanetItems() and builtInItemsOnPlanets().
    std::string writeTables(std::string_view sourceName) const;
};

// Picture names of the decorations in table order; kinds not listed follow them.
inline constexpr std::string_view DECORATION_ORDER[] = {
    "tree_1",     "tree_2",  "tree_2_7", "tree_3",   "tree_4",      "tree_5_1", "tree_5_2",
    "tree_5_3",   "tree_8",  "tree_9_1", "tree_9_3", "cactus",      "house",    "sun",
    "cloudy_sun", "cloudy1", "cloudy2",  "cloudy3",  "violet_fish",
};

// Path-dot picture names in table order.
inline constexpr std::string_view PATH_DOT_ORDER[] = {
    "small_node",
    "small_node_pink",
    "small_node_blue",
    "small_node_green",
};

}  // namespace Buzzaria
