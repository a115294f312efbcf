/*
 * Copies a level's tables into a node that one play can use up. The move count changes during
 * play, while the built-in record stays as it was.
 */
#include "saga/board/level_info.h"

#include "engine/base/log.h"
#include "saga/board/level_data.h"

namespace Buzzaria {

LevelInfo* LevelInfo::create(int level) {
    LevelInfo* info = engine::createAutoreleased<LevelInfo>(level);
    if (!info) engine::log("LevelInfo::create %i: no such level", level);
    return info;
}

bool LevelInfo::init(int level) {
    // Checked before the first assignment, so a refused level leaves the members at their
    // defaults.
    if (level < 1 || level > LevelData::totalMap()) return false;
    _level = level;
    _playType = LevelData::getPlayType(level);
    // The starting value of the counter that spent and bonus moves then change.
    _totalMove = LevelData::getTotalMove(level);
    _listTarget = LevelData::getListTarget(level);
    _listPercentSpawn = LevelData::getSpawnPercent(level);
    _listCellInfo = LevelData::getMapConfig(level);
    _listInitItemWithRandomPos = LevelData::getListInitItemWithRandomPos(level);
    _listSupportItem = LevelData::getListSupportItem(level);
    _listSupportItemEnergy = LevelData::getListSupportItemEnergy(level);
    _listStarPercent = LevelData::getListStarPercent(level);
    return true;
}

}  // namespace Buzzaria
