/*
 * Serves the compiled level tables as plain numbers and vectors. Each getter looks the record up
 * by level number and copies out one field, so callers can change their list without touching the
 * built-in data. No state is kept between calls.
 */
#include "saga/board/level_data.h"

#include "saga/board/level_record.h"

namespace Buzzaria {

namespace {

// The array length is deduced, so one template serves lists of 64, 36, 26, 7 and 3 entries.
template <std::size_t N>
std::vector<int> toVector(const std::array<int, N>& list) {
    return std::vector<int>(list.begin(), list.end());
}

}  // namespace

LevelData* LevelData::create() {
    return engine::createAutoreleased<LevelData>();
}

// A compile-time count, whereas builtInLevelRecord checks against the size of the compiled table.
// The two must agree for each level up to this number to have a record.
int LevelData::totalMap() {
    return LEVEL_COUNT;
}

// The 0 for an unknown level looks like a level of type 0; check the range first where that
// matters.
int LevelData::getPlayType(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? record->playType : 0;
}

int LevelData::getTotalMove(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? record->totalMove : 0;
}

// 64 codes from the top-left position on, still undecoded; decodeCellValue reads them.
std::vector<int> LevelData::getMapConfig(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? toVector(record->cells) : std::vector<int>();
}

std::vector<int> LevelData::getSpawnPercent(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? toVector(record->spawnPercents) : std::vector<int>();
}

std::vector<int> LevelData::getListTarget(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? toVector(record->targets) : std::vector<int>();
}

std::vector<int> LevelData::getListInitItemWithRandomPos(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? toVector(record->initItems) : std::vector<int>();
}

std::vector<int> LevelData::getListSupportItem(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? toVector(record->supportItems) : std::vector<int>();
}

std::vector<int> LevelData::getListSupportItemEnergy(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? toVector(record->supportItemEnergies) : std::vector<int>();
}

std::vector<int> LevelData::getListStarPercent(int level) {
    const LevelRecord* record = builtInLevelRecord(level);
    return record ? toVector(record->starPercents) : std::vector<int>();
}

}  // namespace Buzzaria
