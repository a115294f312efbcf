#pragma once
// The saga boosters: the footer buttons of the play scene, charged by the destroyed pieces of
// their block colour. -1 marks an empty footer slot.
#include <array>

namespace Buzzaria {

enum SupportItemType : int {
    SUPPORT_ITEM_NONE = -1,
    SUPPORT_ITEM_CHAMELEON = 0,
    SUPPORT_ITEM_RACKET = 1,
    SUPPORT_ITEM_WAND = 2,
    SUPPORT_ITEM_EVOLUTION_MACHINE = 3,
    SUPPORT_ITEM_INCREASE_MOVE = 4,
    SUPPORT_ITEM_MEDICINE = 5,
    SUPPORT_ITEM_CLONE = 6,
};
inline constexpr int SUPPORT_ITEM_COUNT = 7;

struct SupportItemInfo {
    // Names the booster's skeleton and icon.
    const char* key;
    // Names its footer pictures; empty for the boosters that are never offered by progress.
    const char* colourSet;
    // DIAMOND_COLOR of the pieces that charge it.
    int blockColor;
    const char* analyticsLabel;
};

inline constexpr std::array<SupportItemInfo, SUPPORT_ITEM_COUNT> SUPPORT_ITEM_TABLE = {{
    {"support_chameleon", "booster_green", 1, "Booster_Chameleon"},
    {"support_racket", "booster_pink", 3, "Booster_Racket"},
    {"support_wand", "booster_red", 2, "Booster_Wand"},
    {"support_evolution_machine", "", 0, "Booster_EveloutionMachine"},
    {"support_increase_move", "booster_yellow", 4, "Booster_IncreaseMove"},
    {"support_medicine", "booster_blue", 0, "Booster_Medicine"},
    {"support_clone", "", 0, "Booster_Clone"},
}};

// Null outside 0..6.
inline const SupportItemInfo* supportItemInfo(int type) {
    return type >= 0 && type < SUPPORT_ITEM_COUNT ? &SUPPORT_ITEM_TABLE[type] : nullptr;
}

}  // namespace Buzzaria
