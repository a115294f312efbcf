#pragma once
// Answers the built-in level tables level by level.
#include <vector>

#include "engine/scene/node.h"

namespace Buzzaria {

class LevelData : public engine::Node {
public:
    static LevelData* create();

    static int totalMap();
    static int getTotalMap() { return totalMap(); }

    // Defined for levels 1..totalMap(); 0 for any other level.
    static int getPlayType(int level);
    static int getTotalMove(int level);

    // New lists; empty for a level outside 1..totalMap().
    static std::vector<int> getMapConfig(int level);
    static std::vector<int> getSpawnPercent(int level);
    static std::vector<int> getListTarget(int level);
    static std::vector<int> getListInitItemWithRandomPos(int level);
    static std::vector<int> getListSupportItem(int level);
    static std::vector<int> getListSupportItemEnergy(int level);
    static std::vector<int> getListStarPercent(int level);
};

}  // namespace Buzzaria
