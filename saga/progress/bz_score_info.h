#pragma once
// One friend's best score on a level, as the level-score cache keeps it.
#include <string>

#include "frame/cloud/friend_scores.h"
#include "frame/storage/json_serializer.h"

namespace Buzzaria {

class BZScoreInfo : public IJsonSerializable {
public:
    BZScoreInfo() = default;
    explicit BZScoreInfo(const frame::cloud::FriendLevelScore& entry) : _entry(entry) {}

    // "facebookId", "userName" and "score".
    void Serialize(Json::Value& root) override;
    void Deserialize(Json::Value& root) override;

    const std::string& getFacebookId() const { return _entry.facebookId; }
    const std::string& getPlayerName() const { return _entry.userName; }
    int getScore() const { return _entry.score; }
    const frame::cloud::FriendLevelScore& entry() const { return _entry; }
    // Styled text of "facebookId", "userName", "score" and "level".
    std::string getJSONData(int level) const;

private:
    frame::cloud::FriendLevelScore _entry;
};

}  // namespace Buzzaria
