/*
 * Finds a level's record by position: level 1 is element 0, so the table must be gapless and
 * sorted.
 */
#include "saga/board/level_record.h"

namespace Buzzaria {

const LevelRecord* builtInLevelRecord(int level) {
    const std::span<const LevelRecord> records = builtInLevelRecords();
    if (level < 1 || level > static_cast<int>(records.size())) return nullptr;
    return &records[static_cast<std::size_t>(level - 1)];
}

}  // namespace Buzzaria
