#pragma once
// The Facebook account: my profile (the me info), the friends who play (installed) and those
// who can be invited, filled page by page from the host's game events, with every change
// announced on the game-event channel; and the calls that ask the host for more. It is the
// process-wide FacebookAccountState once installed. Profiles and pages are never logged.
#include <string>

#include "engine/base/ref_vector.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/facebook_user_info.h"

class FacebookManager : public FacebookAccountState {
public:
    // Made on first use; lives until the process ends.
    static FacebookManager* getInstance();
    // Makes it the installed FacebookAccountState.
    static void install();

    // Queries.
    bool IsAuthenticated() const { return _authenticated; }
    bool isAuthenticated() override { return _authenticated; }
    FacebookUserInfo* getMeInfo() override { return _meInfo; }
    const engine::RefVector<FacebookUserInfo>& getListFacebookFriends() const { return _installed; }
    const engine::RefVector<FacebookUserInfo>& getListFacebookInvitableFriends() const {
        return _invitable;
    }
    // My field, or the shared empty text while there is no me info.
    std::string getMyFacebookId() override;
    const std::string& getMyUserName() const;
    const std::string& getMyAvatarLink() const;
    // The first installed friend with the id, else the first invitable one, else null.
    FacebookUserInfo* getFriendInfo(const std::string& facebookId) const;
    FacebookUserInfo* getFriendInfo(const char* facebookId) override;
    // The same search by avatar link (null for an empty link).
    FacebookUserInfo* getFriendUserInfoByAvatarLink(const char* url) const;
    // Mine when the id is mine, else the friend's, else empty.
    std::string getAvatarLinkForFacebookId(const char* facebookId) const;
    bool isMyAvatarLink(const char* url) override;
    std::string getFriendIdByAvatarLink(const char* url) override;
    std::vector<std::string> getInstalledFriendIds() override;

    // Changes.
    // My profile (EVENT_RECEIVED_MY_FACEBOOK_INFO). One without a Facebook id is no login.
    // A new id empties both friend lists, then announces EVENT_FACEBOOK_AUTHENTICATED, keeps
    // the login and hands the device record to the cloud account; the same id again changes
    // nothing.
    void setMeInfo(const char* json) override;
    void setMyLevelAndChapter(int level, int chapter) override;
    FacebookUserInfo* updateCurrentLevelOfFriend(const char* facebookId, int level,
                                                 int chapter) override;
    // Appends a friend no installed (invitable) friend has the id of, and announces it
    // (EVENT_RECEIVED_FRIEND_INFO, EVENT_RECEIVED_INVITABLE_FRIEND_INFO); false otherwise.
    bool addFacebookFriendInfo(FacebookUserInfo* info);
    bool addFacebookInvitableFriendInfo(FacebookUserInfo* info);
    // One page of friends: adds them (no list grows past the settings' maximum), asks for each
    // one's avatar, then for the next page or ends with the finish event.
    void onReceivedNextQueryInstalledFBFriends(const char* page) override;
    void onReceivedNextQueryInvitableFBFriends(const char* page) override;
    void withFriendScoreRecord(const char* json,
                               const std::function<void(FacebookUserInfo*)>& use) override;
    // Forgets the account and announces EVENT_FACEBOOK_LOG_OUT.
    void logOut();
    // Forgets the account without an event.
    void clearAllData();

    // Host calls. Answered by EVENT_RECEIVED_MY_FACEBOOK_INFO (then the first page of installed
    // friends), EVENT_FACEBOOK_USER_CANCEL or EVENT_FACEBOOK_FAIL_TO_LOG_IN.
    void loginToFacebook();
    // Restores a kept login; answered as loginToFacebook.
    void tryToLoginFacebookAndGetMeInfo();
    // The next page after the cursor `after`; sent only for limit >= 0, count >= 0 and a
    // non-empty cursor.
    void getNextInstalledFacebookFriends(int limit, int count, const char* after);
    void getNextInvitableFacebookFriends(int limit, int count, const char* after);
    // The first page again, asked only while that list is empty.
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
    // Tells the host, logs out here, then clears the cloud account's data.
    void logoutFromFacebook();

private:
    FacebookManager() = default;

    struct PageKind;
    void receivePage(const char* page, const PageKind& kind);
    void forgetAccount();

    bool _authenticated = false;
    FacebookUserInfo* _meInfo = nullptr;  // retained
    engine::RefVector<FacebookUserInfo> _installed;
    engine::RefVector<FacebookUserInfo> _invitable;
};
