/*
 * Holds gold and level results and moves them to and from JSON. Deserialize brings outside values
 * into range and evens out the two lists, and updatePlayScore grows both together, so the other
 * methods can index them alike.
 */
#include "saga/progress/bz_game_info.h"

#include <algorithm>
#include <climits>

#include "engine/base/log.h"
#include "frame/storage/json_access.h"

namespace Buzzaria {
namespace {

// Keeps one value per entry, since dropping an entry would shift every later level.
std::vector<int> readList(const Json::Value& list, int high) {
    std::vector<int> values;
    values.reserve(list.size());
    for (const Json::Value& entry : list)
        values.push_back(frame::json::clampedInt(entry, 0, high, 0));
    return values;
}

}  // namespace

void BZGameInfo::Serialize(Json::Value& root) {
    root["gold"] = _gold;
    Json::Value scores(Json::arrayValue);
    Json::Value stars(Json::arrayValue);
    // One index serves both lists, which relies on their equal length.
    for (std::size_t i = 0; i < _scores.size(); ++i) {
        scores.append(_scores[i]);
        stars.append(_stars[i]);
    }
    root["scores"] = scores;
    root["stars"] = stars;
}

void BZGameInfo::Deserialize(Json::Value& root) {
    using namespace frame::json;
    _gold = getClampedInt(root, "gold", 0, INT_MAX, 0);
    _scores = readList(getArray(root, "scores"), INT_MAX);
    _stars = readList(getArray(root, "stars"), MAX_STARS);
    // Five scores with three stars get two zeros added; surplus stars are cut.
    _stars.resize(_scores.size(), 0);
}

void BZGameInfo::usingGems(int amount) {
    // Computed in long long so that extreme amounts cannot overflow: 5 gold minus 9 gives 0.
    _gold = static_cast<int>(std::clamp<long long>(static_cast<long long>(_gold) - amount, 0,
                                                   INT_MAX));
}

int BZGameInfo::getLevelScore(int level) const {
    if (level < 1 || level > static_cast<int>(_scores.size())) return 0;
    return _scores[level - 1];
}

int BZGameInfo::getLevelStar(int level) const {
    if (level < 1 || level > static_cast<int>(_stars.size())) return 0;
    return _stars[level - 1];
}

// With 10 levels passed, level 11 is appended, 12 is refused and 1 to 10 are compared with the
// stored result.
int BZGameInfo::updatePlayScore(int level, int score, int stars) {
    const int passed = static_cast<int>(_scores.size());
    if (level < 1 || level > passed + 1) {
        engine::log("BZGameInfo::updatePlayScore level %d is not within 1..%d; not stored", level,
                    passed + 1);
        return 0;
    }
    score = std::max(score, 0);
    stars = std::clamp(stars, 0, MAX_STARS);
    if (level == passed + 1) {
        _scores.push_back(score);
        _stars.push_back(stars);
        return 0;
    }
    int& storedScore = _scores[level - 1];
    int& storedStars = _stars[level - 1];
    // Score and stars improve separately: 900 with 2 stars followed by 700 with 3 keeps 900,
    // stores 3 and answers 1.
    storedScore = std::max(storedScore, score);
    if (stars <= storedStars) return 0;
    storedStars = stars;
    return 1;
}

}  // namespace Buzzaria
