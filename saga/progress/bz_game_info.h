#pragma once
// The player's saga progress from the cloud record: gold, and the best score and stars of every
// level passed (level i + 1 at index i). The two lists always have the same length.
#include <vector>

#include "frame/storage/json_serializer.h"

namespace Buzzaria {

class BZGameInfo : public IJsonSerializable {
public:
    static constexpr int MAX_STARS = 3;

    // "gold", then "scores" and "stars" as arrays of equal length.
    void Serialize(Json::Value& root) override;
    // Replaces the record. Gold and scores below 0 read 0 and beyond an int read INT_MAX;
    // stars are clamped to 0..3 and padded with 0 or cut to the length of "scores".
    void Deserialize(Json::Value& root) override;

    int getGold() const { return _gold; }
    void synchronizeGold(int gold) { _gold = gold < 0 ? 0 : gold; }
    // Gold goes down by `amount`, not below 0.
    void usingGems(int amount);
    // 0 for a level outside 1..number of levels passed.
    int getLevelScore(int level) const;
    int getLevelStar(int level) const;
    const std::vector<int>& getScores() const { return _scores; }
    const std::vector<int>& getStars() const { return _stars; }

    // Records a result. The next level (number of levels passed + 1) is appended (answer 0);
    // a passed level keeps the higher score and the more stars (answer 1 only when the stars
    // went up). A level below 1 or beyond the next one is not stored (logged, answer 0).
    int updatePlayScore(int level, int score, int stars);

private:
    int _gold = 0;
    std::vector<int> _scores;
    std::vector<int> _stars;
};

}  // namespace Buzzaria
