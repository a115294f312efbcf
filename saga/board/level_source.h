#pragma once
// Reader of levels.txt, the readable source of the built-in levels, and the writer of the C++
// tables the build compiles from it. The file's own header explains its syntax.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saga/board/level_record.h"

namespace Buzzaria {

struct LevelSourceEntry {
    int level;
    int line;  // line of its "level" statement
    LevelRecord record;
};

struct LevelSource {
    // Sorted by level.
    std::vector<LevelSourceEntry> levels;
    std::vector<LevelChapter> chapters;
    // "FILE:LINE: reason" for the first fault; empty when the text was read.
    std::string error;

    static LevelSource parse(std::string_view text, std::string_view fileName);
    // A C++ file defining builtInLevelRecords() and builtInLevelChapters().
    std::string writeTables(std::string_view sourceName) const;
};

// Booster names of the source by booster type ("racket" is 1); empty outside 0..6.
std::string_view supportItemName(int type);
std::optional<int> supportItemFromName(std::string_view name);

// Spawn-list position names of the source: piece names for 0..25 ("ant", "spider"), "sick_"
// and the piece name for 26..35 ("sick_ant", "sick_spider"); empty outside 0..35.
std::string spawnPositionName(int position);
std::optional<int> spawnPositionFromName(std::string_view name);

}  // namespace Buzzaria
