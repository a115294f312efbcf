#pragma once
// The player's current level as the map reads it: a record's 0 (or less) counts as 1, and
// anything past the last level as the one after it (every level passed).
namespace Buzzaria {

int clampMapLevel(int level);
// The game data's current level, clamped.
int mapCurrentLevel();

}  // namespace Buzzaria
