/*
 * Gathers a level's numbers and lists into one object from either of two sources. A bare level
 * number is looked up in LevelData's tables, while a LevelRecord has its arrays unpacked into
 * vectors. Both ways end in the four-argument init, which does the storing. The range of the level
 * is checked on the table path alone; the other takes the number as given.
 */
#include "saga/board/level_info.h"

#include <utility>

#include "engine/base/log.h"
#include "saga/board/level_data.h"
#include "saga/board/level_record.h"

namespace Buzzaria {

LevelInfo* LevelInfo::create(int level) {
    LevelInfo* info = engine::createAutoreleased<LevelInfo>(level);
    if (!info) engine::log("LevelInfo::create %i: no such level", level);
    return info;
}

namespace {

template <std::size_t N>
std::vector<int> toVector(const std::array<int, N>& list) {
    // Copies the whole array, so the vector has N entries whatever they hold.
    return std::vector<int>(list.begin(), list.end());
}

}  // namespace

LevelInfo* LevelInfo::create(int level, const LevelRecord& record) {
    return create(
        level, record.playType, record.totalMove,
        LevelLists{toVector(record.targets), toVector(record.spawnPercents), toVector(record.cells),
                   toVector(record.initItems), toVector(record.supportItems),
                   toVector(record.supportItemEnergies), toVector(record.starPercents)});
}

LevelInfo* LevelInfo::create(int level, int playType, int totalMove, LevelLists lists) {
    return engine::createAutoreleased<LevelInfo>(level, playType, totalMove, std::move(lists));
}

bool LevelInfo::init(int level) {
    // Levels count from 1: with 50 maps, 1 and 50 pass while 0 and 51 fail. The refusal comes
    // before any table is read and makes create return null.
    if (level < 1 || level > LevelData::totalMap()) return false;
    return init(
        level, LevelData::getPlayType(level), LevelData::getTotalMove(level),
        LevelLists{LevelData::getListTarget(level), LevelData::getSpawnPercent(level),
                   LevelData::getMapConfig(level), LevelData::getListInitItemWithRandomPos(level),
                   LevelData::getListSupportItem(level), LevelData::getListSupportItemEnergy(level),
                   LevelData::getListStarPercent(level)});
}

bool LevelInfo::init(int level, int playType, int totalMove, LevelLists lists) {
    _level = level;
    _playType = playType;
    _totalMove = totalMove;
    _listTarget = std::move(lists.target);
    _listPercentSpawn = std::move(lists.percentSpawn);
    _listCellInfo = std::move(lists.cellInfo);
    _listInitItemWithRandomPos = std::move(lists.initItemWithRandomPos);
    _listSupportItem = std::move(lists.supportItem);
    _listSupportItemEnergy = std::move(lists.supportItemEnergy);
    _listStarPercent = std::move(lists.starPercent);
    return true;
}

}  // namespace Buzzaria
