#pragma once
// The saga player as the cloud record gives it: ids and name, the current level and chapter,
// the progress (BZGameInfo), the lives and boosters (BZSupportGameInfo, replaced by the local
// record right after loading) and the friends already known to have the game.
#include <memory>
#include <set>
#include <string>

#include "frame/storage/json_serializer.h"
#include "saga/progress/bz_game_info.h"
#include "saga/progress/bz_support_game_info.h"

namespace Buzzaria {

class BZUser : public IJsonSerializable {
public:
    BZUser();
    ~BZUser() override;

    // Writes nothing: the cloud receives getPlayDataJSONString().
    void Serialize(Json::Value& root) override;
    // Reads "userId", "facebookId", "facebookName", "level", "chapter" (below 0 reads 0),
    // "gameInfo" (an empty record unless an object), "supportInfo" (none unless an object) and
    // "listFriends" (the member names of an object; empty otherwise).
    void Deserialize(Json::Value& root) override;

    const std::string& getUserId() const { return _userId; }
    const std::string& getFacebookId() const { return _facebookId; }
    const std::string& getFacebookName() const { return _facebookName; }
    int getLevel() const { return _level; }
    int getChapter() const { return _chapter; }
    // Never null.
    BZGameInfo* getGameInfo() { return _gameInfo.get(); }
    const BZGameInfo* getGameInfo() const { return _gameInfo.get(); }
    // Null until a record is set.
    BZSupportGameInfo* getSupportInfo() { return _supportInfo.get(); }
    void setSupportGameInfo(std::unique_ptr<BZSupportGameInfo> info);

    // BZGameInfo::updatePlayScore, then the level becomes the number of levels passed + 1 and
    // the chapter follows the stars. Its answer: 1 when the level's stars went up.
    int updatePlayScore(int level, int score, int stars);
    // Styled text of "level", "chapter" and "gameInfo".
    std::string getPlayDataJSONString() const;
    // Empty while fewer levels than `level` are passed; else the styled score record of
    // "level", "facebookId", "userName" and "score".
    std::string getMyScoreInfoForLevel(int level) const;

    // True when `facebookId` was not known yet.
    bool addInstalledFriendToMap(const std::string& facebookId);
    bool hasInstalledFriend(const std::string& facebookId) const;
    std::set<std::string> getListFriends() const { return _listFriends; }

private:
    std::string _userId;
    std::string _facebookId;
    std::string _facebookName;
    int _level = 0;
    int _chapter = 0;
    std::unique_ptr<BZGameInfo> _gameInfo;
    std::unique_ptr<BZSupportGameInfo> _supportInfo;
    std::set<std::string> _listFriends;
};

}  // namespace Buzzaria
