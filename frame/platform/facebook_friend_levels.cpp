/*
 * Connects the cloud's friend-level replies to the current FacebookAccountState, looked up on each
 * call instead of being kept; an update without a friend id is dropped.
 */
#include "frame/platform/facebook_friend_levels.h"

#include "frame/events/facebook_account_state.h"

FacebookFriendLevels& FacebookFriendLevels::shared() {
    static FacebookFriendLevels directory;
    return directory;
}

std::string FacebookFriendLevels::getMyFacebookId() const {
    return FacebookAccountState::get()->getMyFacebookId();
}

void FacebookFriendLevels::updateCurrentLevelOfFriend(const char* facebookId, int level,
                                                      int chapter) {
    if (!facebookId) return;
    FacebookAccountState::get()->updateCurrentLevelOfFriend(facebookId, level, chapter);
}
