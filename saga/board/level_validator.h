#pragma once
// The rules every built-in level and the level map must follow, checked over the compiled
// tables. The levelcheck tool prints its findings; the tests require there are none.
#include <span>
#include <string>
#include <vector>

#include "saga/board/level_record.h"
#include "saga/board/map_item_info.h"

namespace Buzzaria {

struct LevelCheck {
    int level = 0;
    // One sentence per broken rule; empty when the level is sound.
    std::vector<std::string> violations;
    // What the level is made of, for the report line.
    std::string summary;
};

struct DataCheck {
    std::vector<LevelCheck> levels;
    // Faults of the level set as a whole (count, chapters) and of the map.
    std::vector<std::string> setViolations;
    std::vector<std::string> mapViolations;
    std::string mapSummary;

    int violationCount() const;
};

class LevelValidator {
public:
    LevelValidator() = delete;

    // Random fills tried per level when checking that the start is sound.
    static constexpr int FILL_SAMPLES = 32;
    // Sampled fills allowed to start without any possible move.
    static constexpr int MAX_FILLS_WITHOUT_MOVE = 2;

    static LevelCheck checkLevel(int level, const LevelRecord& record);
    static std::vector<std::string> checkLevelSet(std::span<const LevelRecord> levels,
                                                  std::span<const LevelChapter> chapters);
    // `summary` receives a description of the map.
    static std::vector<std::string> checkMap(std::span<const MapItemInfo> planets,
                                             std::span<const MapItemInfo> items,
                                             std::span<const LevelChapter> chapters,
                                             std::string* summary = nullptr);
    static DataCheck checkBuiltInData();
};

}  // namespace Buzzaria
