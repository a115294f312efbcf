/*
 * Converts one friend's score entry to and from JSON; a level is not part of the entry, so
 * getJSONData takes it from the caller.
 */
#include "saga/progress/bz_score_info.h"

#include "frame/storage/json_access.h"

namespace Buzzaria {

void BZScoreInfo::Serialize(Json::Value& root) {
    root["facebookId"] = _entry.facebookId;
    root["userName"] = _entry.userName;
    root["score"] = _entry.score;
}

void BZScoreInfo::Deserialize(Json::Value& root) {
    using namespace frame::json;
    _entry.facebookId = getString(root, "facebookId");
    _entry.userName = getString(root, "userName");
    // A score that cannot be read counts as 0.
    _entry.score = getInt(root, "score", 0);
}

std::string BZScoreInfo::getJSONData(int level) const {
    return frame::cloud::FriendLevelScores::scoreEntryJSON(_entry, level);
}

}  // namespace Buzzaria
