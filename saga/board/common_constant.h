/*
 * Gathers the saga's fixed names and its process-wide mutable state in one class that is used
 * without an instance. The state is shared by whatever runs in the process: the cell size has to
 * be set before a board is laid out, and the skeleton caches outlive single boards until they are
 * cleared. The names come in two layers: string constants first, then LIST_ tables that pair them
 * with positions in a level list. A new named position therefore needs a constant, a table entry
 * and a larger array size.
 */
#pragma once
// Constants of the saga game. The screen globals come from ScreenConstant; the STR_MAP_
// constants name the positions of the level lists (the built-in tables are compiled in and
// are not looked up by these names).
#include <array>

#include "app/screen_constant.h"
#include "engine/base/ref_map.h"
#include "engine/base/ref_vector.h"
#include "engine/graphics/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace Buzzaria {

// A named position of a level list.
struct ListPositionName {
    // The index into the level list, not into the table that holds this entry. The two differ
    // where a list has unnamed positions: element 11 of LIST_TARGET_NAMES has position 15.
    int position;
    // Points at a string literal, so it stays valid for the whole run and is not to be freed.
    const char* name;
};

// Inheriting from ScreenConstant lets code reach the screen values through this class's name too.
class CommonConstant : public ScreenConstant {
public:
    // No object is meant to exist: the members declared here are all static.
    CommonConstant() = delete;

    // Whether a Facebook login is restored at start (stored under "keepFbLogin").
    static inline bool keepMeLoginFacebook = true;
    // The saga has not been entered in this process yet (or was left through the loading
    // scene's QUIT): its entry waits and loads the sheets.
    static inline bool isFirstTimeLoading = true;
    // Levels played, stored under "playCounter".
    static inline int playCounter = 0;

    // Fonts in Buzzaria/fonts: the labels' TrueType font and the menu font (free fonts that
    // cover Vietnamese).
    static constexpr const char* FILE_FONT_NAME = "bz_label_font.ttf";
    static constexpr const char* FILE_FONT_MENU_NAME = "bz_menu_font.ttf";
    // Frames "hyper_cube_lighting_%i.png", 0 to this count - 1, of the hyper cube's beam flicker.
    static constexpr int HYPER_CUBE_LIGHTING_FRAME_COUNT = 4;

    // The board cell size in design units, set by the play scene before a board is built;
    // cells are square.
    static float CELL_WIDTH;
    // Kept beside the width although cells are square, so whoever sets one has to set the other.
    // Both are 0 until then, and a layout computed earlier would collapse to a point.
    static float CELL_HEIGHT;
    // The cell pictures of grass, water and sick-grass cells of the boards alive; a board
    // takes its own out when it goes.
    static engine::RefVector<engine::Sprite> listStaticsCells;
    // Loaded skeletons shared by every piece, by stem ("item_ant", "swappy_mode_spine"), and
    // the nodes made when they were loaded, kept for the life of the process.
    static engine::RefMap<engine::SkeletonData> listSkeletonDiamonds;
    // Has no keys, unlike the map above, so a node is not looked up here by stem.
    // clearSkeletonCaches empties both, which keeps the nodes and their data in step.
    static engine::RefVector<engine::SkeletonAnimation> listRetainSkeletonDiamonds;

    // Empties the skeleton caches (tests start each case afresh).
    static void clearSkeletonCaches();

    // Play type, move limit and cell list.
    static constexpr const char* STR_MAP_GAME_TYPE = "CONFIG_TYPE";
    // This name, the one above and the one below appear in none of the LIST_ tables, so a walk
    // over those tables does not meet them.
    static constexpr const char* STR_MAP_GAME_MOVE = "CONFIG_MOVE";
    // Here the text keeps "MAP_", while STR_MAP_GAME_MOVE stands for "CONFIG_MOVE". A text cannot
    // be derived from its identifier by one rule for all groups.
    static constexpr const char* STR_MAP_PLACE_HOLDER = "MAP_PLACE_HOLDER";

    // Target list.
    static constexpr const char* STR_MAP_GAME_TARGET_ANT = "TARGET_ANT";
    // In this group the text is the identifier without "STR_MAP_GAME_".
    static constexpr const char* STR_MAP_GAME_TARGET_BEE = "TARGET_BEE";
    static constexpr const char* STR_MAP_GAME_TARGET_FIREFLY = "TARGET_FIREFLY";
    static constexpr const char* STR_MAP_GAME_TARGET_SNAIL = "TARGET_SNAIL";
    // The spelling is the same in identifier and text, and the spawn and random lists share it.
    // Code that compares by text has to use it too.
    static constexpr const char* STR_MAP_GAME_TARGET_SCOPRION = "TARGET_SCOPRION";
    static constexpr const char* STR_MAP_GAME_TARGET_DRAGONFLY = "TARGET_DRAGONFLY";
    static constexpr const char* STR_MAP_GAME_TARGET_LADYBUG = "TARGET_LADYBUG";
    static constexpr const char* STR_MAP_GAME_TARGET_WORM = "TARGET_WORM";
    static constexpr const char* STR_MAP_GAME_TARGET_HONEY_DROP = "TARGET_HONEY_DROP";
    static constexpr const char* STR_MAP_GAME_TARGET_MAGIC = "TARGET_MAGIC";
    // Exists as a target alone: the spawn and random lists have no such name and skip its
    // position, 10.
    static constexpr const char* STR_MAP_GAME_TARGET_LOTUS_FLOWER = "TARGET_LOTUS_FLOWER";
    // The queens are named as targets alone. This one has position 15, directly after the ant's
    // egg, larvae and pupae at 12 to 14 in the spawn list.
    static constexpr const char* STR_MAP_GAME_TARGET_ANT_QUEEN = "TARGET_ANT_QUEEN";
    // Position 19, again directly after its own stages, at 16 to 18.
    static constexpr const char* STR_MAP_GAME_TARGET_BEE_QUEEN = "TARGET_BEE_QUEEN";
    // Position 22. The butterfly has two named stages, at 20 and 21, where ant and bee have three.
    static constexpr const char* STR_MAP_GAME_TARGET_BUTTERFLY_QUEEN = "TARGET_BUTTERFLY_QUEEN";
    // Shares position 25 with the spider of the spawn and random lists.
    static constexpr const char* STR_MAP_GAME_TARGET_SPIDER = "TARGET_SPIDER";

    // Spawn list.
    static constexpr const char* STR_MAP_PERCENT_ANT = "PERCENT_ANT";
    // The text is the identifier without "STR_MAP_". The part after "PERCENT_" matches the random
    // list's names one for one.
    static constexpr const char* STR_MAP_PERCENT_BEE = "PERCENT_BEE";
    static constexpr const char* STR_MAP_PERCENT_FIREFLY = "PERCENT_FIREFLY";
    static constexpr const char* STR_MAP_PERCENT_SNAIL = "PERCENT_SNAIL";
    static constexpr const char* STR_MAP_PERCENT_SCOPRION = "PERCENT_SCOPRION";
    static constexpr const char* STR_MAP_PERCENT_DRAGONFLY = "PERCENT_DRAGONFLY";
    static constexpr const char* STR_MAP_PERCENT_LADYBUG = "PERCENT_LADYBUG";
    static constexpr const char* STR_MAP_PERCENT_WORM = "PERCENT_WORM";
    static constexpr const char* STR_MAP_PERCENT_HONEY_DROP = "PERCENT_HONEY_DROP";
    static constexpr const char* STR_MAP_PERCENT_MAGIC = "PERCENT_MAGIC";
    // The stages do not follow on from the pieces above: position 9 is the last of those, and this
    // one has 12.
    static constexpr const char* STR_MAP_PERCENT_ANT_EGG = "PERCENT_ANT_EGG";
    static constexpr const char* STR_MAP_PERCENT_ANT_LARVAE = "PERCENT_ANT_LARVAE";
    static constexpr const char* STR_MAP_PERCENT_ANT_PUPAE = "PERCENT_ANT_PUPAE";
    static constexpr const char* STR_MAP_PERCENT_BEE_EGG = "PERCENT_BEE_EGG";
    static constexpr const char* STR_MAP_PERCENT_BEE_LARVAE = "PERCENT_BEE_LARVAE";
    static constexpr const char* STR_MAP_PERCENT_BEE_PUPAE = "PERCENT_BEE_PUPAE";
    static constexpr const char* STR_MAP_PERCENT_BUTTERFLY_EGG = "PERCENT_BUTTERFLY_EGG";
    static constexpr const char* STR_MAP_PERCENT_BUTTERFLY_NYMPTH = "PERCENT_BUTTERFLY_NYMPTH";
    static constexpr const char* STR_MAP_PERCENT_SPIDER = "PERCENT_SPIDER";
    // The sick kinds from ant to honey drop sit 26 above their healthy ones: ant 0 and 26, honey
    // drop 8 and 34.
    static constexpr const char* STR_MAP_PERCENT_SICK_ANT = "PERCENT_SICK_ANT";
    static constexpr const char* STR_MAP_PERCENT_SICK_BEE = "PERCENT_SICK_BEE";
    static constexpr const char* STR_MAP_PERCENT_SICK_FIREFLY = "PERCENT_SICK_FIREFLY";
    static constexpr const char* STR_MAP_PERCENT_SICK_SNAIL = "PERCENT_SICK_SNAIL";
    static constexpr const char* STR_MAP_PERCENT_SICK_SCOPRION = "PERCENT_SICK_SCOPRION";
    static constexpr const char* STR_MAP_PERCENT_SICK_DRAGONFLY = "PERCENT_SICK_DRAGONFLY";
    static constexpr const char* STR_MAP_PERCENT_SICK_LADYBUG = "PERCENT_SICK_LADYBUG";
    static constexpr const char* STR_MAP_PERCENT_SICK_WORM = "PERCENT_SICK_WORM";
    static constexpr const char* STR_MAP_PERCENT_SICK_HONEY_DROP = "PERCENT_SICK_HONEY_DROP";
    // Breaks the offset of 26: the healthy spider is at 25 and this one at 35. That place is free
    // because magic, at 9, has no sick kind.
    static constexpr const char* STR_MAP_PERCENT_SICK_SPIDER = "PERCENT_SICK_SPIDER";

    // Initial random items, at the positions of the spawn list.
    static constexpr const char* STR_MAP_RANDOM_ANT = "RANDOM_ANT";
    // Each name here has a PERCENT_ twin at the same position, so one index serves both lists: the
    // bee is 1 in either.
    static constexpr const char* STR_MAP_RANDOM_BEE = "RANDOM_BEE";
    static constexpr const char* STR_MAP_RANDOM_FIREFLY = "RANDOM_FIREFLY";
    static constexpr const char* STR_MAP_RANDOM_SNAIL = "RANDOM_SNAIL";
    static constexpr const char* STR_MAP_RANDOM_SCOPRION = "RANDOM_SCOPRION";
    static constexpr const char* STR_MAP_RANDOM_DRAGONFLY = "RANDOM_DRAGONFLY";
    static constexpr const char* STR_MAP_RANDOM_LADYBUG = "RANDOM_LADYBUG";
    static constexpr const char* STR_MAP_RANDOM_WORM = "RANDOM_WORM";
    static constexpr const char* STR_MAP_RANDOM_HONEY_DROP = "RANDOM_HONEY_DROP";
    static constexpr const char* STR_MAP_RANDOM_MAGIC = "RANDOM_MAGIC";
    static constexpr const char* STR_MAP_RANDOM_ANT_EGG = "RANDOM_ANT_EGG";
    static constexpr const char* STR_MAP_RANDOM_ANT_LARVAE = "RANDOM_ANT_LARVAE";
    static constexpr const char* STR_MAP_RANDOM_ANT_PUPAE = "RANDOM_ANT_PUPAE";
    static constexpr const char* STR_MAP_RANDOM_BEE_EGG = "RANDOM_BEE_EGG";
    static constexpr const char* STR_MAP_RANDOM_BEE_LARVAE = "RANDOM_BEE_LARVAE";
    static constexpr const char* STR_MAP_RANDOM_BEE_PUPAE = "RANDOM_BEE_PUPAE";
    static constexpr const char* STR_MAP_RANDOM_BUTTERFLY_EGG = "RANDOM_BUTTERFLY_EGG";
    static constexpr const char* STR_MAP_RANDOM_BUTTERFLY_NYMPTH = "RANDOM_BUTTERFLY_NYMPTH";
    static constexpr const char* STR_MAP_RANDOM_SPIDER = "RANDOM_SPIDER";
    // Follows the same numbering as the sick kinds of the spawn list, starting at 26.
    static constexpr const char* STR_MAP_RANDOM_SICK_ANT = "RANDOM_SICK_ANT";
    static constexpr const char* STR_MAP_RANDOM_SICK_BEE = "RANDOM_SICK_BEE";
    static constexpr const char* STR_MAP_RANDOM_SICK_FIREFLY = "RANDOM_SICK_FIREFLY";
    static constexpr const char* STR_MAP_RANDOM_SICK_SNAIL = "RANDOM_SICK_SNAIL";
    static constexpr const char* STR_MAP_RANDOM_SICK_SCOPRION = "RANDOM_SICK_SCOPRION";
    static constexpr const char* STR_MAP_RANDOM_SICK_DRAGONFLY = "RANDOM_SICK_DRAGONFLY";
    static constexpr const char* STR_MAP_RANDOM_SICK_LADYBUG = "RANDOM_SICK_LADYBUG";
    static constexpr const char* STR_MAP_RANDOM_SICK_WORM = "RANDOM_SICK_WORM";
    static constexpr const char* STR_MAP_RANDOM_SICK_HONEY_DROP = "RANDOM_SICK_HONEY_DROP";
    static constexpr const char* STR_MAP_RANDOM_SICK_SPIDER = "RANDOM_SICK_SPIDER";

    // Support items, their energies and their unlocked flags, by booster type.
    static constexpr const char* STR_MAP_SUPPORT_CHAMELEON = "SUPPORT_CHAMELEON";
    // The booster type doubles as the position in the three support tables, so the order of the
    // seven matters and has to be the same in each.
    static constexpr const char* STR_MAP_SUPPORT_RACKET = "SUPPORT_RACKET";
    static constexpr const char* STR_MAP_SUPPORT_WAND = "SUPPORT_WAND";
    static constexpr const char* STR_MAP_SUPPORT_EVOLUTION_MACHINE = "SUPPORT_EVOLUTION_MACHINE";
    static constexpr const char* STR_MAP_SUPPORT_INCREASE_MOVE = "SUPPORT_INCREASE_MOVE";
    static constexpr const char* STR_MAP_SUPPORT_MEDICINE = "SUPPORT_MEDICINE";
    static constexpr const char* STR_MAP_SUPPORT_CLONE = "SUPPORT_CLONE";
    // The energy texts are the item's text with "_ENERGY" added: "SUPPORT_CHAMELEON" and
    // "SUPPORT_CHAMELEON_ENERGY".
    static constexpr const char* STR_MAP_SUPPORT_CHAMELEON_ENERGY = "SUPPORT_CHAMELEON_ENERGY";
    static constexpr const char* STR_MAP_SUPPORT_RACKET_ENERGY = "SUPPORT_RACKET_ENERGY";
    static constexpr const char* STR_MAP_SUPPORT_WAND_ENERGY = "SUPPORT_WAND_ENERGY";
    static constexpr const char* STR_MAP_SUPPORT_EVOLUTION_MACHINE_ENERGY =
        "SUPPORT_EVOLUTION_MACHINE_ENERGY";
    static constexpr const char* STR_MAP_SUPPORT_INCREASE_MOVE_ENERGY =
        "SUPPORT_INCREASE_MOVE_ENERGY";
    static constexpr const char* STR_MAP_SUPPORT_MEDICINE_ENERGY = "SUPPORT_MEDICINE_ENERGY";
    static constexpr const char* STR_MAP_SUPPORT_CLONE_ENERGY = "SUPPORT_CLONE_ENERGY";
    // The flag texts drop "SUPPORT_", unlike the items and energies, so adding a suffix to an
    // item's text does not give its flag's name.
    static constexpr const char* STR_MAP_SUPPORT_CHAMELEON_IS_UNLOCK = "CHAMELEON_IS_UNLOCK";
    static constexpr const char* STR_MAP_SUPPORT_RACKET_IS_UNLOCK = "RACKET_IS_UNLOCK";
    static constexpr const char* STR_MAP_SUPPORT_WAND_IS_UNLOCK = "WAND_IS_UNLOCK";
    static constexpr const char* STR_MAP_SUPPORT_EVOLUTION_MACHINE_IS_UNLOCK =
        "EVOLUTION_MACHINE_IS_UNLOCK";
    static constexpr const char* STR_MAP_SUPPORT_INCREASE_MOVE_IS_UNLOCK =
        "INCREASE_MOVE_IS_UNLOCK";
    static constexpr const char* STR_MAP_SUPPORT_MEDICINE_IS_UNLOCK = "MEDICINE_IS_UNLOCK";
    static constexpr const char* STR_MAP_SUPPORT_CLONE_IS_UNLOCK = "CLONE_IS_UNLOCK";

    // Star percents.
    static constexpr const char* STR_MAP_PERCENT_STAR_1 = "PERCENT_STAR_1";
    // Names count stars from 1 but positions from 0, so this one is at position 1.
    static constexpr const char* STR_MAP_PERCENT_STAR_2 = "PERCENT_STAR_2";
    static constexpr const char* STR_MAP_PERCENT_STAR_3 = "PERCENT_STAR_3";

    // The named positions of each list, in position order.
    static constexpr std::array<ListPositionName, 15> LIST_TARGET_NAMES = {{
        {0, STR_MAP_GAME_TARGET_ANT},
        {1, STR_MAP_GAME_TARGET_BEE},
        {2, STR_MAP_GAME_TARGET_FIREFLY},
        {3, STR_MAP_GAME_TARGET_SNAIL},
        {4, STR_MAP_GAME_TARGET_SCOPRION},
        {5, STR_MAP_GAME_TARGET_DRAGONFLY},
        {6, STR_MAP_GAME_TARGET_LADYBUG},
        {7, STR_MAP_GAME_TARGET_WORM},
        {8, STR_MAP_GAME_TARGET_HONEY_DROP},
        {9, STR_MAP_GAME_TARGET_MAGIC},
        {10, STR_MAP_GAME_TARGET_LOTUS_FLOWER},
        {15, STR_MAP_GAME_TARGET_ANT_QUEEN},
        {19, STR_MAP_GAME_TARGET_BEE_QUEEN},
        {22, STR_MAP_GAME_TARGET_BUTTERFLY_QUEEN},
        {25, STR_MAP_GAME_TARGET_SPIDER},
    }};
    // Names 29 of the positions 0 to 35; 10, 11, 15, 19 and 22 to 24 are left out. Search by
    // `position` instead of indexing: element 10 is position 12. The size is written by hand: too
    // small a number fails to compile, but too large a one silently adds entries with position 0
    // and a null name.
    static constexpr std::array<ListPositionName, 29> LIST_PERCENT_NAMES = {{
        {0, STR_MAP_PERCENT_ANT},
        {1, STR_MAP_PERCENT_BEE},
        {2, STR_MAP_PERCENT_FIREFLY},
        {3, STR_MAP_PERCENT_SNAIL},
        {4, STR_MAP_PERCENT_SCOPRION},
        {5, STR_MAP_PERCENT_DRAGONFLY},
        {6, STR_MAP_PERCENT_LADYBUG},
        {7, STR_MAP_PERCENT_WORM},
        {8, STR_MAP_PERCENT_HONEY_DROP},
        {9, STR_MAP_PERCENT_MAGIC},
        {12, STR_MAP_PERCENT_ANT_EGG},
        {13, STR_MAP_PERCENT_ANT_LARVAE},
        {14, STR_MAP_PERCENT_ANT_PUPAE},
        {16, STR_MAP_PERCENT_BEE_EGG},
        {17, STR_MAP_PERCENT_BEE_LARVAE},
        {18, STR_MAP_PERCENT_BEE_PUPAE},
        {20, STR_MAP_PERCENT_BUTTERFLY_EGG},
        {21, STR_MAP_PERCENT_BUTTERFLY_NYMPTH},
        {25, STR_MAP_PERCENT_SPIDER},
        {26, STR_MAP_PERCENT_SICK_ANT},
        {27, STR_MAP_PERCENT_SICK_BEE},
        {28, STR_MAP_PERCENT_SICK_FIREFLY},
        {29, STR_MAP_PERCENT_SICK_SNAIL},
        {30, STR_MAP_PERCENT_SICK_SCOPRION},
        {31, STR_MAP_PERCENT_SICK_DRAGONFLY},
        {32, STR_MAP_PERCENT_SICK_LADYBUG},
        {33, STR_MAP_PERCENT_SICK_WORM},
        {34, STR_MAP_PERCENT_SICK_HONEY_DROP},
        {35, STR_MAP_PERCENT_SICK_SPIDER},
    }};
    // Has to keep the same positions in the same order as LIST_PERCENT_NAMES, since both describe
    // the same pieces. A position added to one belongs in the other as well.
    static constexpr std::array<ListPositionName, 29> LIST_RANDOM_NAMES = {{
        {0, STR_MAP_RANDOM_ANT},
        {1, STR_MAP_RANDOM_BEE},
        {2, STR_MAP_RANDOM_FIREFLY},
        {3, STR_MAP_RANDOM_SNAIL},
        {4, STR_MAP_RANDOM_SCOPRION},
        {5, STR_MAP_RANDOM_DRAGONFLY},
        {6, STR_MAP_RANDOM_LADYBUG},
        {7, STR_MAP_RANDOM_WORM},
        {8, STR_MAP_RANDOM_HONEY_DROP},
        {9, STR_MAP_RANDOM_MAGIC},
        {12, STR_MAP_RANDOM_ANT_EGG},
        {13, STR_MAP_RANDOM_ANT_LARVAE},
        {14, STR_MAP_RANDOM_ANT_PUPAE},
        {16, STR_MAP_RANDOM_BEE_EGG},
        {17, STR_MAP_RANDOM_BEE_LARVAE},
        {18, STR_MAP_RANDOM_BEE_PUPAE},
        {20, STR_MAP_RANDOM_BUTTERFLY_EGG},
        {21, STR_MAP_RANDOM_BUTTERFLY_NYMPTH},
        {25, STR_MAP_RANDOM_SPIDER},
        {26, STR_MAP_RANDOM_SICK_ANT},
        {27, STR_MAP_RANDOM_SICK_BEE},
        {28, STR_MAP_RANDOM_SICK_FIREFLY},
        {29, STR_MAP_RANDOM_SICK_SNAIL},
        {30, STR_MAP_RANDOM_SICK_SCOPRION},
        {31, STR_MAP_RANDOM_SICK_DRAGONFLY},
        {32, STR_MAP_RANDOM_SICK_LADYBUG},
        {33, STR_MAP_RANDOM_SICK_WORM},
        {34, STR_MAP_RANDOM_SICK_HONEY_DROP},
        {35, STR_MAP_RANDOM_SICK_SPIDER},
    }};
    // Positions run from 0 to 6 without gaps, so here, unlike in the piece tables, the element
    // index equals the position.
    static constexpr std::array<ListPositionName, 7> LIST_SUPPORT_NAMES = {{
        {0, STR_MAP_SUPPORT_CHAMELEON},
        {1, STR_MAP_SUPPORT_RACKET},
        {2, STR_MAP_SUPPORT_WAND},
        {3, STR_MAP_SUPPORT_EVOLUTION_MACHINE},
        {4, STR_MAP_SUPPORT_INCREASE_MOVE},
        {5, STR_MAP_SUPPORT_MEDICINE},
        {6, STR_MAP_SUPPORT_CLONE},
    }};
    // Runs parallel to LIST_SUPPORT_NAMES. Type 2, for example, is "SUPPORT_WAND" there,
    // "SUPPORT_WAND_ENERGY" here and "WAND_IS_UNLOCK" in the next table.
    static constexpr std::array<ListPositionName, 7> LIST_SUPPORT_ENERGY_NAMES = {{
        {0, STR_MAP_SUPPORT_CHAMELEON_ENERGY},
        {1, STR_MAP_SUPPORT_RACKET_ENERGY},
        {2, STR_MAP_SUPPORT_WAND_ENERGY},
        {3, STR_MAP_SUPPORT_EVOLUTION_MACHINE_ENERGY},
        {4, STR_MAP_SUPPORT_INCREASE_MOVE_ENERGY},
        {5, STR_MAP_SUPPORT_MEDICINE_ENERGY},
        {6, STR_MAP_SUPPORT_CLONE_ENERGY},
    }};
    // The third of the parallel tables; a new booster type needs an entry at the same position in
    // all three.
    static constexpr std::array<ListPositionName, 7> LIST_SUPPORT_IS_UNLOCK_NAMES = {{
        {0, STR_MAP_SUPPORT_CHAMELEON_IS_UNLOCK},
        {1, STR_MAP_SUPPORT_RACKET_IS_UNLOCK},
        {2, STR_MAP_SUPPORT_WAND_IS_UNLOCK},
        {3, STR_MAP_SUPPORT_EVOLUTION_MACHINE_IS_UNLOCK},
        {4, STR_MAP_SUPPORT_INCREASE_MOVE_IS_UNLOCK},
        {5, STR_MAP_SUPPORT_MEDICINE_IS_UNLOCK},
        {6, STR_MAP_SUPPORT_CLONE_IS_UNLOCK},
    }};
    // Star n sits at position n - 1, so the third star's percent is found at position 2.
    static constexpr std::array<ListPositionName, 3> LIST_STAR_PERCENT_NAMES = {{
        {0, STR_MAP_PERCENT_STAR_1},
        {1, STR_MAP_PERCENT_STAR_2},
        {2, STR_MAP_PERCENT_STAR_3},
    }};
};

}  // namespace Buzzaria
