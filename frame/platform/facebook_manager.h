#pragma once
// The Facebook account: for now its calls to the host, and what it reads and changes of the
// account state (FacebookAccountState). My profile, the installed and invitable friend lists,
// the page handlers and the local log-out come with the account state; the host's answers
// arrive as the Facebook game events meanwhile.
#include <string>

class FacebookUserInfo;

class FacebookManager {
public:
    // Made on first use; lives until the process ends.
    static FacebookManager* getInstance();

    // Answered by EVENT_RECEIVED_MY_FACEBOOK_INFO (then the first page of installed friends),
    // EVENT_FACEBOOK_USER_CANCEL or EVENT_FACEBOOK_FAIL_TO_LOG_IN.
    void loginToFacebook();
    // Restores a kept login; answered as loginToFacebook.
    void tryToLoginFacebookAndGetMeInfo();
    // The next page after the cursor `after` (EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS);
    // sent only for limit >= 0, count >= 0 and a non-empty cursor.
    void getNextInstalledFacebookFriends(int limit, int count, const char* after);
    // As above for invitable friends (EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS).
    void getNextInvitableFacebookFriends(int limit, int count, const char* after);
    // Asks for the first page again. Meant for while the list is empty; no list is held yet,
    // so for now the call always goes out.
    void retryGetListFriends();
    void retryGetListInvitableFriends();
    // Ids joined by ","; not sent for null. Answered by EVENT_SUCCESS_SEND_GAME_REQUEST or
    // EVENT_FAIL_SEND_GAME_REQUEST.
    void sendFriendRequests(const char* ids);
    void sendInvitableRequest(const char* ids);
    // Switches the device to the cloud player bound to this Facebook account.
    void loadParseDataForExistedPlayer();
    // Binds a new cloud player to this Facebook account.
    void signUpNewAccountForCurrentFacebookUser();
    // My Facebook id; empty while nobody is logged in.
    std::string getMyFacebookId();
    // The first installed friend with that id takes the level and chapter and is announced
    // (EVENT_RECEIVED_FRIEND_LEVEL); that friend, or null for an id no installed friend has.
    FacebookUserInfo* updateCurrentLevelOfFriend(const char* facebookId, int level, int chapter);

    // Tells the host only. Clearing the local account and the cloud account's
    // logoutAndClearData follow it once the account state exists.
    void logoutFromFacebook();

private:
    FacebookManager() = default;
};
