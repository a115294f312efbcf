#pragma once
// The plain tables of one level as the build compiles them from levels.txt, and the access to
// the built-in ones.
#include <array>
#include <span>

namespace Buzzaria {

inline constexpr int LEVEL_COUNT = 127;
inline constexpr int TARGET_LIST_SIZE = 26;
inline constexpr int SPAWN_PERCENT_LIST_SIZE = 36;
inline constexpr int CELL_LIST_SIZE = 64;
inline constexpr int INIT_ITEM_LIST_SIZE = 36;
inline constexpr int SUPPORT_ITEM_COUNT = 7;
inline constexpr int STAR_PERCENT_COUNT = 3;

struct LevelRecord {
    int playType;
    int totalMove;
    // Entry i: pieces of kind i + 1 to destroy.
    std::array<int, TARGET_LIST_SIZE> targets;
    // Cumulative percentages; 0 marks a position that is never chosen.
    std::array<int, SPAWN_PERCENT_LIST_SIZE> spawnPercents;
    // Entry 0 is the top-left position; see cell_info.h.
    std::array<int, CELL_LIST_SIZE> cells;
    std::array<int, INIT_ITEM_LIST_SIZE> initItems;
    // Index: booster type (0 chameleon, 1 racket, 2 wand, 3 evolution machine,
    // 4 bonus moves, 5 medicine, 6 clone).
    std::array<int, SUPPORT_ITEM_COUNT> supportItems;
    std::array<int, SUPPORT_ITEM_COUNT> supportItemEnergies;
    std::array<int, STAR_PERCENT_COUNT> starPercents;
};

// A run of levels closed by one star gate of the map.
struct LevelChapter {
    int number;
    int firstLevel;
    int lastLevel;
};

// Built by levelc into the library, levels in order from 1.
std::span<const LevelRecord> builtInLevelRecords();
std::span<const LevelChapter> builtInLevelChapters();
// The record of a level 1..LEVEL_COUNT, or null.
const LevelRecord* builtInLevelRecord(int level);

}  // namespace Buzzaria
