/*
 * Turns the running Classic game into a JSON object and back, moving the shared counters of
 * CommonConstant and the gems of the board. Both functions go through the same keys, so a counter
 * added to one needs its match in the other to survive a reload. Restoring writes the counters
 * straight into the shared state, but only returns the gems, which the caller has to place.
 */
#include "classic/board/classic_save_record.h"

#include <algorithm>

#include "classic/board/common_constant.h"
#include "frame/storage/json_access.h"

namespace Corundex {

Json::Value buildClassicRecord(const Json::Value& snapshot) {
    Json::Value record(Json::objectValue);
    record[CommonConstant::STR_KEY_LEVEL] = CommonConstant::classicLevel;
    record[CommonConstant::STR_KEY_EARN_COIN] = CommonConstant::totalCoinInGame;
    record[CommonConstant::STR_KEY_PLAY_TIME] = static_cast<double>(CommonConstant::classicTime);
    record[CommonConstant::STR_KEY_SCORE] = CommonConstant::totalScore;
    record[CommonConstant::STR_KEY_TOTAL_HYPER_CUBE] = CommonConstant::totalHyperCube;
    record[CommonConstant::STR_KEY_TOTAL_STAR_GEM] = CommonConstant::totalStarGem;
    record[CommonConstant::STR_KEY_TOTAL_FLAME_GEM] = CommonConstant::totalFlameGem;
    // A snapshot that is not an array, null included, is stored as an empty list.
    record[CommonConstant::STR_KEY_LIST_DIAMONDS] =
        snapshot.isArray() ? snapshot : Json::Value(Json::arrayValue);
    record[CommonConstant::STR_KEY_SAVE_LIFE_COUNTER] = CommonConstant::saveLifeTimeCounter;
    record[CommonConstant::STR_KEY_CREDITED_COIN] = CommonConstant::creditedCoinInGame;
    return record;
}

std::optional<std::vector<DiamondData>> restoreClassicRecord(const std::string& text) {
    Json::Value root;
    // This test stands before the first assignment, so a rejected text cannot leave the counters
    // half restored.
    if (!frame::json::parse(text, root) || !root.isObject()) return std::nullopt;
    namespace json = frame::json;
    CommonConstant::classicLevel = json::getInt(root, CommonConstant::STR_KEY_LEVEL, 1);
    // Read before the credited coins, whose upper limit it sets: 300 earned with 500 credited
    // restores as 300 credited, and a negative total allows only 0.
    CommonConstant::totalCoinInGame = json::getInt(root, CommonConstant::STR_KEY_EARN_COIN, 0);
    CommonConstant::classicTime =
        static_cast<float>(json::getDouble(root, CommonConstant::STR_KEY_PLAY_TIME, 0));
    CommonConstant::totalScore = json::getInt(root, CommonConstant::STR_KEY_SCORE, 0);
    CommonConstant::totalHyperCube =
        json::getInt(root, CommonConstant::STR_KEY_TOTAL_HYPER_CUBE, 0);
    CommonConstant::totalStarGem = json::getInt(root, CommonConstant::STR_KEY_TOTAL_STAR_GEM, 0);
    CommonConstant::totalFlameGem = json::getInt(root, CommonConstant::STR_KEY_TOTAL_FLAME_GEM, 0);
    CommonConstant::saveLifeTimeCounter =
        json::getInt(root, CommonConstant::STR_KEY_SAVE_LIFE_COUNTER, 0);
    // Older saves lack it: nothing of theirs was credited.
    CommonConstant::creditedCoinInGame =
        std::clamp(json::getInt(root, CommonConstant::STR_KEY_CREDITED_COIN, 0), 0,
                   std::max(CommonConstant::totalCoinInGame, 0));
    std::vector<DiamondData> gems;
    const Json::Value& list = json::getArray(root, CommonConstant::STR_KEY_LIST_DIAMONDS);
    // A record without gems gives an empty vector, which callers can tell from the nullopt of an
    // unreadable text.
    if (list.isArray()) {
        gems.reserve(list.size());
        for (const Json::Value& entry : list)
            gems.emplace_back(json::getInt(entry, CommonConstant::STR_KEY_ID, 0),
                              json::getInt(entry, CommonConstant::STR_KEY_TYPE, 0));
    }
    return gems;
}

}  // namespace Corundex
