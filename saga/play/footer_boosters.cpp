/*
 * Decides which boosters the footer offers and records new unlocks in the player's data. Stored
 * unlocks come first, then the level's own list, then the progress thresholds.
 */
#include "saga/play/footer_boosters.h"

#include "saga/board/level_info.h"
#include "saga/play/support_item_type.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

// Thresholds are inclusive: the racket is closed at level 5 and open at 6.
bool isUnlockedByProgress(int type, int currentLevel) {
    switch (type) {
        case SUPPORT_ITEM_RACKET:
            return currentLevel >= 6;
        case SUPPORT_ITEM_INCREASE_MOVE:
            return currentLevel >= 11;
        case SUPPORT_ITEM_CHAMELEON:
            return currentLevel >= 24;
        case SUPPORT_ITEM_WAND:
            return currentLevel >= 36;
        case SUPPORT_ITEM_MEDICINE:
            return currentLevel >= 65;
        default:
            return false;
    }
}

std::vector<int> unlockFooterBoosters(const LevelInfo& info, GameData& data) {
    const std::vector<int> named = info.getListSupportItem();
    const std::vector<int> energies = info.getListSupportItemEnergy();
    const int current = data.getCurrentLevel();
    std::vector<int> types;
    // The type is the index into the level's lists, so a list of 4 entries offers types 0 to 3 at
    // most.
    for (int type = 0; type < static_cast<int>(named.size()) && type < SUPPORT_ITEM_COUNT; ++type) {
        // An earlier unlock keeps its stored energy; replaying a level that names the booster does
        // not recharge it.
        if (data.isBoosterUnlocked(type)) {
            types.push_back(type);
            continue;
        }
        if (named[type] != 0) {
            data.setBoosterUnlocked(type);
            data.setBoosterEnergy(type,
                                  type < static_cast<int>(energies.size()) ? energies[type] : 0);
        } else if (isUnlockedByProgress(type, current)) {
            data.setBoosterUnlocked(type);
            data.setBoosterEnergy(type, 0);
        } else {
            continue;
        }
        data.savePlayInfoData();
        types.push_back(type);
    }
    return types;
}

}  // namespace Buzzaria
