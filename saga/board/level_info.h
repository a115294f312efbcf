#pragma once
// The record one play of one level is built from: the level's tables and its moves left.
#include <vector>

#include "engine/scene/node.h"

namespace Buzzaria {

struct LevelRecord;

// The lists of one level, as LevelInfo keeps them.
struct LevelLists {
    std::vector<int> target;
    std::vector<int> percentSpawn;
    std::vector<int> cellInfo;
    std::vector<int> initItemWithRandomPos;
    std::vector<int> supportItem;
    std::vector<int> supportItemEnergy;
    std::vector<int> starPercent;
};

class LevelInfo : public engine::Node {
public:
    // Null (and one log line) for a level outside 1..LevelData::totalMap().
    static LevelInfo* create(int level);
    // A record made elsewhere (a test board, an edited level) under the number `level`.
    static LevelInfo* create(int level, const LevelRecord& record);
    // Lists as given, of any length.
    static LevelInfo* create(int level, int playType, int totalMove, LevelLists lists);
    bool init(int level);
    bool init(int level, int playType, int totalMove, LevelLists lists);

    int getLevel() const { return _level; }
    int getPlayType() const { return _playType; }
    // Moves left.
    int getTotalMove() const { return _totalMove; }

    // Copies.
    std::vector<int> getListTarget() const { return _listTarget; }
    std::vector<int> getListPercentSpawn() const { return _listPercentSpawn; }
    std::vector<int> getListCellInfo() const { return _listCellInfo; }
    std::vector<int> getListInitItemWithRandomPos() const { return _listInitItemWithRandomPos; }
    std::vector<int> getListSupportItem() const { return _listSupportItem; }
    std::vector<int> getListSupportItemEnergy() const { return _listSupportItemEnergy; }
    std::vector<int> getListStarPercent() const { return _listStarPercent; }

    // One move spent; not clamped at 0.
    void descreaseTotalMove() { --_totalMove; }
    void increaseBonusMove(int n) { _totalMove += n; }

private:
    int _level = 0;
    int _playType = 0;
    int _totalMove = 0;
    std::vector<int> _listTarget;
    std::vector<int> _listPercentSpawn;
    std::vector<int> _listCellInfo;
    std::vector<int> _listInitItemWithRandomPos;
    std::vector<int> _listSupportItem;
    std::vector<int> _listSupportItemEnergy;
    std::vector<int> _listStarPercent;
};

}  // namespace Buzzaria
