/*
 * Builds a player from a cloud record, applies level results to it and writes out level, chapter
 * and progress as text for the cloud. Deserialize replaces every field, so loading into a used
 * object leaves nothing of the old player. A result goes to the BZGameInfo first, and the level
 * and chapter are then worked out from its scores and stars. The lives record is null until
 * Deserialize finds one or setSupportGameInfo puts one in.
 */
#include "saga/progress/bz_user.h"

#include <climits>

#include "frame/cloud/friend_scores.h"
#include "frame/storage/json_access.h"
#include "saga/progress/bz_common_function.h"

namespace Buzzaria {

BZUser::BZUser() : _gameInfo(std::make_unique<BZGameInfo>()) {}

BZUser::~BZUser() = default;

void BZUser::Serialize(Json::Value&) {}

void BZUser::Deserialize(Json::Value& root) {
    using namespace frame::json;
    _userId = getString(root, "userId");
    _facebookId = getString(root, "facebookId");
    _facebookName = getString(root, "facebookName");
    _level = getClampedInt(root, "level", 0, INT_MAX, 0);
    _chapter = getClampedInt(root, "chapter", 0, INT_MAX, 0);

    _gameInfo = std::make_unique<BZGameInfo>();
    Json::Value gameInfo = getObject(root, "gameInfo");
    if (gameInfo.isObject()) _gameInfo->Deserialize(gameInfo);

    _supportInfo.reset();
    const Json::Value& supportInfo = getObject(root, "supportInfo");
    if (supportInfo.isObject()) {
        _supportInfo = std::make_unique<BZSupportGameInfo>();
        // Deserialize takes a non-const reference, while the object found here is held as const.
        Json::Value copy = supportInfo;
        _supportInfo->Deserialize(copy);
    }

    _listFriends.clear();
    const Json::Value& friends = getObject(root, "listFriends");
    for (auto member = friends.begin(); member != friends.end(); ++member)
        _listFriends.insert(member.name());
}

void BZUser::setSupportGameInfo(std::unique_ptr<BZSupportGameInfo> info) {
    _supportInfo = std::move(info);
}

int BZUser::updatePlayScore(int level, int score, int stars) {
    const int answer = _gameInfo->updatePlayScore(level, score, stars);
    // Must follow the call above, so that a newly passed level is counted: with 12 scores held the
    // player is on level 13.
    _level = static_cast<int>(_gameInfo->getScores().size()) + 1;
    _chapter = BZCommonFunction::getChapter(_gameInfo->getStars());
    return answer;
}

std::string BZUser::getPlayDataJSONString() const {
    Json::Value root(Json::objectValue);
    root["level"] = _level;
    root["chapter"] = _chapter;
    Json::Value gameInfo(Json::objectValue);
    _gameInfo->Serialize(gameInfo);
    root["gameInfo"] = gameInfo;
    return frame::json::toStyledText(root);
}

std::string BZUser::getMyScoreInfoForLevel(int level) const {
    // Levels count from 1: with 12 scores, level 12 gives an entry, while 0 and 13 give empty
    // text.
    if (level < 1 || static_cast<int>(_gameInfo->getScores().size()) < level) return {};
    frame::cloud::FriendLevelScore mine;
    mine.facebookId = _facebookId;
    mine.userName = _facebookName;
    mine.score = _gameInfo->getLevelScore(level);
    return frame::cloud::FriendLevelScores::scoreEntryJSON(mine, level);
}

bool BZUser::addInstalledFriendToMap(const std::string& facebookId) {
    return _listFriends.insert(facebookId).second;
}

bool BZUser::hasInstalledFriend(const std::string& facebookId) const {
    return _listFriends.count(facebookId) > 0;
}

}  // namespace Buzzaria
