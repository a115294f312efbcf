#pragma once
// Which boosters get a button in the play scene's footer. A booster the level names is
// unlocked and charged with the level's energy for it; others unlock with the player's progress.
#include <vector>

namespace Buzzaria {

class GameData;
class LevelInfo;

// Whether the player's current level unlocks `type` without the level naming it (types 3 and
// 6 never).
bool isUnlockedByProgress(int type, int currentLevel);

// The booster types that get a button, in type order; unlocks (and their stored energy) are
// written to `data` and saved after each one.
std::vector<int> unlockFooterBoosters(const LevelInfo& info, GameData& data);

}  // namespace Buzzaria
