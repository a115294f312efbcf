#pragma once
// A saga piece's colour, state, special power and animation requests. Every enumeration is
// stored as a plain int.
#include <array>
#include <string_view>

namespace Buzzaria {

// The colour of a piece's square picture; the play scene charges boosters by it.
enum DIAMOND_COLOR : int {
    DIAMOND_COLOR_BLUE = 0,
    DIAMOND_COLOR_GREEN = 1,
    DIAMOND_COLOR_RED = 2,
    DIAMOND_COLOR_VIOLET = 3,
    DIAMOND_COLOR_YELLOW = 4,
    DIAMOND_COLOR_RAINBOW = 5,
    DIAMOND_COLOR_GRAY = 6,
};
inline constexpr int DIAMOND_COLOR_COUNT = 7;

// Picture name of each colour, by value; the still picture adds "_sick" and ".png".
inline constexpr std::array<std::string_view, DIAMOND_COLOR_COUNT> DIAMOND_COLOR_PICTURES = {
    "cell_blue",   "cell_green",   "cell_red",  "cell_violet",
    "cell_yellow", "cell_rainbow", "cell_gray",
};

enum DIAMOND_STATE : int {
    DIAMOND_STATE_DROPPING = 1,            // moving to a cell
    DIAMOND_STATE_PLACED = 2,              // in the grid, waiting to be released
    DIAMOND_STATE_NORMAL = 3,              // at rest: may be selected, swapped, matched
    DIAMOND_STATE_SWAPPING = 4,            // moving in a swap
    DIAMOND_STATE_DESTROYING = 5,          // its destroy effect is running or about to
    DIAMOND_STATE_SPECIAL_DESTROYING = 6,  // taken by a special gem, a creature or a hero turn
};

enum DIAMOND_SPECIAL : int {
    DIAMOND_SPECIAL_NONE = -1,
    FLAME_GEM = 1,
    HYPER_CUBE = 2,  // always of kind ITEM_MAGIC when made
    SUPER_NOVA = 3,
    STAR_GEM = 4,
};

enum ANIMATION_TYPE : int {
    ANIMATION_IDLE = 0,
    ANIMATION_HINT = 1,
    ANIMATION_UPGRADE = 2,
    ANIMATION_STUN = 3,
    ANIMATION_BROKEN = 4,
};
inline constexpr int ANIMATION_TYPE_COUNT = 5;

}  // namespace Buzzaria
