#pragma once
// Friends' scores on one level (whose friends, which level, when fetched): the record of the
// level-score cache. Read through the frame's FriendLevelScores, the one reader of that JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "frame/cloud/friend_scores.h"
#include "frame/storage/json_serializer.h"
#include "saga/progress/bz_score_info.h"

namespace Buzzaria {

class BZLevelScore : public engine::Node, public IJsonSerializable {
public:
    static constexpr std::int64_t EXPIRY_SECONDS = frame::cloud::FriendLevelScores::EXPIRY_SECONDS;

    // Autoreleased.
    static BZLevelScore* create(const frame::cloud::FriendLevelScores& record);
    // Autoreleased, or null for a null text or one that does not parse as an object. A missing
    // or null "createDate" is the engine's wall-clock time.
    static BZLevelScore* createFromJSON(const char* text);

    // "facebookId", "level", "scores" and "createDate" (unsigned 64-bit).
    void Serialize(Json::Value& root) override;
    void Deserialize(Json::Value& root) override;
    std::string toJSONString() const;

    const std::string& getFacebookId() const { return _record.facebookId; }
    int getLevel() const { return _record.level; }
    const std::vector<BZScoreInfo>& getListScores() const { return _scores; }
    std::uint64_t getCreateDate() const { return _record.createDate; }
    const frame::cloud::FriendLevelScores& record() const { return _record; }
    // 1800 seconds or more have passed since the create date (engine wall clock).
    bool isExpire() const;

private:
    void setRecord(frame::cloud::FriendLevelScores record);

    frame::cloud::FriendLevelScores _record;
    std::vector<BZScoreInfo> _scores;
};

}  // namespace Buzzaria
