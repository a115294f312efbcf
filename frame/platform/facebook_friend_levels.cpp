/*
 * Forwards the friend directory's lookups and level updates to FacebookManager, holding no data of
 * its own.
 */
#include "frame/platform/facebook_friend_levels.h"

#include "frame/platform/facebook_manager.h"

FacebookFriendLevels& FacebookFriendLevels::shared() {
    static FacebookFriendLevels directory;
    return directory;
}

std::string FacebookFriendLevels::getMyFacebookId() const {
    return FacebookManager::getInstance()->getMyFacebookId();
}

void FacebookFriendLevels::updateCurrentLevelOfFriend(const char* facebookId, int level,
                                                      int chapter) {
    // A null id names no friend; the update result is not passed on.
    if (!facebookId) return;
    FacebookManager::getInstance()->updateCurrentLevelOfFriend(facebookId, level, chapter);
}
