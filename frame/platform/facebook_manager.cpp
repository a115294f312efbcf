/*
 * Splits the Facebook account's work in two: requests such as login, paging and invitations go to
 * the host by method name and signature, while my id and friends' levels are read or changed in
 * FacebookAccountState. Host requests return nothing, so their outcome arrives later as game
 * events. The argument list of each call has to follow its signature in number, type and order.
 */
#include "frame/platform/facebook_manager.h"

#include "frame/events/facebook_account_state.h"
#include "frame/platform/host_bridge.h"

namespace {

constexpr const char* NOTHING_TO_VOID = "()V";
constexpr const char* TEXT_TO_VOID = "(Ljava/lang/String;)V";
constexpr const char* PAGE_QUERY = "(IILjava/lang/String;)V";

// Tests the pointer before reading its first character. Limit 0 and count 0 with cursor "abc"
// pass; limit -1, a null cursor or "" do not.
bool isPageQuery(int limit, int count, const char* after) {
    return limit >= 0 && count >= 0 && after && *after;
}

}  // namespace

FacebookManager* FacebookManager::getInstance() {
    // Allocated with new and not deleted, so no destructor runs at exit while others may still
    // hold the pointer.
    static FacebookManager* instance = new FacebookManager();
    return instance;
}

void FacebookManager::loginToFacebook() {
    HostBridge::call("loginToFacebook", NOTHING_TO_VOID);
}

void FacebookManager::tryToLoginFacebookAndGetMeInfo() {
    HostBridge::call("tryToLoginFacebookAndGetMeInfo", NOTHING_TO_VOID);
}

void FacebookManager::getNextInstalledFacebookFriends(int limit, int count, const char* after) {
    if (!isPageQuery(limit, count, after)) return;
    HostBridge::call("getNextInstalledFacebookFriends", PAGE_QUERY,
                     {limit, count, HostText{after}});
}

void FacebookManager::getNextInvitableFacebookFriends(int limit, int count, const char* after) {
    if (!isPageQuery(limit, count, after)) return;
    HostBridge::call("getNextInvitableFacebookFriends", PAGE_QUERY,
                     {limit, count, HostText{after}});
}

void FacebookManager::retryGetListFriends() {
    HostBridge::call("retryGetListFriends", NOTHING_TO_VOID);
}

void FacebookManager::retryGetListInvitableFriends() {
    HostBridge::call("retryGetListInvitableFriends", NOTHING_TO_VOID);
}

void FacebookManager::sendFriendRequests(const char* ids) {
    // Null is dropped, but an empty text still goes to the host.
    if (!ids) return;
    HostBridge::call("sendFriendRequests", TEXT_TO_VOID, {HostText{ids}});
}

void FacebookManager::sendInvitableRequest(const char* ids) {
    if (!ids) return;
    HostBridge::call("sendInvitableRequest", TEXT_TO_VOID, {HostText{ids}});
}

void FacebookManager::loadParseDataForExistedPlayer() {
    HostBridge::call("loadParseDataForExistedPlayer", NOTHING_TO_VOID);
}

void FacebookManager::signUpNewAccountForCurrentFacebookUser() {
    HostBridge::call("signUpNewAccountForCurrentFacebookUser", NOTHING_TO_VOID);
}

std::string FacebookManager::getMyFacebookId() {
    return FacebookAccountState::get()->getMyFacebookId();
}

FacebookUserInfo* FacebookManager::updateCurrentLevelOfFriend(const char* facebookId, int level,
                                                              int chapter) {
    // Changes local state with no host call, so the result is there at once.
    return FacebookAccountState::get()->updateCurrentLevelOfFriend(facebookId, level, chapter);
}

void FacebookManager::logoutFromFacebook() {
    HostBridge::call("logoutFromFacebook", NOTHING_TO_VOID);
}
