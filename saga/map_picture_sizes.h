#pragma once
// Sizes of the level map's pictures in map design units (the 768 x 5600 column, before
// IMAGE_SCALE_RATIO). The map layout places items with them and the asset generator draws each
// picture at this size, so that items that stand on a planet lie inside its picture.
#include <string_view>

namespace Buzzaria {

struct MapPictureSize {
    std::string_view name;
    float width;
    float height;
};

inline constexpr MapPictureSize MAP_PICTURE_SIZES[] = {
    // Planets and the header cloud bank.
    {"planet_1", 774, 700},
    {"planet_1_1", 212, 300},
    {"planet_1_2", 300, 150},
    {"planet_2", 768, 1080},
    {"planet_2_1", 325, 230},
    {"planet_2_2", 300, 200},
    {"planet_3", 780, 880},
    {"planet_3_1", 326, 210},
    {"planet_4", 876, 1190},
    {"planet_4_1", 330, 240},
    {"planet_5", 704, 1060},
    {"planet_5_1", 360, 260},
    {"cloudy_header", 768, 376},
    // Level nodes, gates and path dots.
    {"map_node", 64, 64},
    {"map_barrier", 128, 96},
    {"small_node", 18, 18},
    {"small_node_pink", 18, 18},
    {"small_node_blue", 18, 18},
    {"small_node_green", 18, 18},
    // Decorations.
    {"tree_1", 90, 120},
    {"tree_2", 80, 130},
    {"tree_2_7", 70, 110},
    {"tree_3", 100, 140},
    {"tree_4", 110, 150},
    {"tree_5_1", 80, 120},
    {"tree_5_2", 80, 120},
    {"tree_5_3", 80, 120},
    {"tree_8", 90, 140},
    {"tree_9_1", 70, 100},
    {"tree_9_3", 70, 100},
    {"cactus", 60, 90},
    {"house", 120, 110},
    {"sun", 140, 140},
    {"cloudy_sun", 200, 120},
    {"cloudy1", 220, 90},
    {"cloudy2", 260, 100},
    {"cloudy3", 180, 80},
    {"violet_fish", 80, 50},
};

// The entry for a picture name, or null.
constexpr const MapPictureSize* findMapPictureSize(std::string_view name) {
    for (const MapPictureSize& size : MAP_PICTURE_SIZES) {
        if (size.name == name) return &size;
    }
    return nullptr;
}

}  // namespace Buzzaria
