/*
 * Clamps the level GameData reports, asking again on each call; with 100 levels, a stored 250
 * becomes 101.
 */
#include "saga/map/map_current_level.h"

#include <algorithm>

#include "saga/board/level_data.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

int clampMapLevel(int level) {
    return std::clamp(level, 1, LevelData::totalMap() + 1);
}

int mapCurrentLevel() {
    return clampMapLevel(GameData::getInstance()->getCurrentLevel());
}

}  // namespace Buzzaria
