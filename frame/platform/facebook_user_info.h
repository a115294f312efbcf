#pragma once
// One Facebook user: me, an installed friend (plays the game), an invitable friend, or a
// friend's score record. Read from the host's JSON through the checked accessors.
#include <string>

#include "engine/scene/node.h"
#include "frame/storage/json_serializer.h"

class FacebookUserInfo : public engine::Node, public IJsonSerializable {
public:
    // Autoreleased, each of them.
    static FacebookUserInfo* create(bool installed);
    static FacebookUserInfo* create(const std::string& facebookId, const std::string& userName,
                                    const std::string& avatarLink, bool installed);
    // Not installed, no avatar link.
    static FacebookUserInfo* create(const std::string& facebookId, const std::string& userName,
                                    int score, int level);
    // Not installed, then read from the text; null for a null text or one that does not parse
    // as an object.
    static FacebookUserInfo* create(const char* json);

    ~FacebookUserInfo() override;

    // Writes nothing: users are only read.
    void Serialize(Json::Value& root) override;
    // "userName", "facebookId", "avatarLink", "level" and "score"; "isInstalled" only when it
    // is a bool, else the flag stays.
    void Deserialize(Json::Value& root) override;

    const std::string& getUserName() const { return _userName; }
    const std::string& getFacebookId() const { return _facebookId; }
    const std::string& getAvatarLink() const { return _avatarLink; }
    bool isInstalled() const { return _installed; }
    int getCurrentLevel() const { return _currentLevel; }
    void setCurrentLevel(int level) { _currentLevel = level; }
    int getCurrentChapter() const { return _currentChapter; }
    void setCurrentChapter(int chapter) { _currentChapter = chapter; }
    int getScore() const { return _score; }
    void setScore(int score) { _score = score; }

    // Chosen in a friend-choosing dialog.
    bool selected = false;

private:
    explicit FacebookUserInfo(bool installed) : _installed(installed) {}

    std::string _userName;
    std::string _facebookId;
    std::string _avatarLink;
    bool _installed = false;
    int _currentLevel = 0;
    int _currentChapter = 0;
    int _score = 0;
};
