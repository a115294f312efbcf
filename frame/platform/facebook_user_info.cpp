/*
 * Creates Facebook users from plain values or from host JSON. The shorter factories build on one
 * another and all end in create(bool), the one place that allocates and autoreleases, so a caller
 * that keeps a user must retain it.
 */
#include "frame/platform/facebook_user_info.h"

#include "frame/storage/json_access.h"

FacebookUserInfo* FacebookUserInfo::create(bool installed) {
    auto* user = new FacebookUserInfo(installed);
    user->autorelease();
    return user;
}

FacebookUserInfo* FacebookUserInfo::create(const std::string& facebookId,
                                           const std::string& userName,
                                           const std::string& avatarLink, bool installed) {
    FacebookUserInfo* user = create(installed);
    user->_facebookId = facebookId;
    user->_userName = userName;
    user->_avatarLink = avatarLink;
    return user;
}

// The empty text as third argument selects the avatar-link overload, since a text cannot become
// the int score.
FacebookUserInfo* FacebookUserInfo::create(const std::string& facebookId,
                                           const std::string& userName, int score, int level) {
    FacebookUserInfo* user = create(facebookId, userName, "", false);
    user->_score = score;
    user->_currentLevel = level;
    return user;
}

FacebookUserInfo* FacebookUserInfo::create(const char* json) {
    if (!json) return nullptr;
    Json::Value root;
    // Valid JSON that is no object, such as "[]", also gives null, before any user is allocated.
    if (!frame::json::parse(json, root) || !root.isObject()) return nullptr;
    FacebookUserInfo* user = create(false);
    user->Deserialize(root);
    return user;
}

FacebookUserInfo::~FacebookUserInfo() = default;

void FacebookUserInfo::Serialize(Json::Value&) {}

// Leaves the chapter and the selected flag as they were.
void FacebookUserInfo::Deserialize(Json::Value& root) {
    using namespace frame::json;
    _userName = getString(root, "userName");
    _facebookId = getString(root, "facebookId");
    _avatarLink = getString(root, "avatarLink");
    // The current flag is the fallback, so a user made by create(json) stays not installed unless
    // the record says otherwise.
    _installed = getBool(root, "isInstalled", _installed);
    _currentLevel = getInt(root, "level", 0);
    _score = getInt(root, "score", 0);
}
