#pragma once
// What the base layer reads of the Facebook account and hands to it: my profile, the friend
// lookups and the friend pages. The account itself (profiles, the installed and invitable
// lists, paging) installs itself here. Until it does, this default knows no profile and no
// friend, so the events that need one are dropped, and pages are dropped with one log line.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FacebookUserInfo;

class FacebookAccountState {
public:
    virtual ~FacebookAccountState();

    // Installs the process-wide account; null brings back the default. Main thread.
    static void install(std::unique_ptr<FacebookAccountState> state);
    // Installs an account that outlives every use (a process-wide one), not owned here.
    static void installLasting(FacebookAccountState* state);
    // The installed account, or the default; never null.
    static FacebookAccountState* get();

    // My profile JSON from the host (EVENT_RECEIVED_MY_FACEBOOK_INFO).
    virtual void setMeInfo(const char* json);
    // My profile, or null while there is none. Owned by the account.
    virtual FacebookUserInfo* getMeInfo();
    // A valid profile has been received and there was no log-out since.
    virtual bool isAuthenticated();
    // My profile, when there is one, takes the saga level and chapter.
    virtual void setMyLevelAndChapter(int level, int chapter);
    // The Facebook ids of the installed friends (the friends list), in list order.
    virtual std::vector<std::string> getInstalledFriendIds();
    // Empty while there is no profile.
    virtual std::string getMyFacebookId();
    // My profile exists and its avatar link is `url`.
    virtual bool isMyAvatarLink(const char* url);
    // A known friend (installed or invitable) by Facebook id, or null. Owned by the account.
    virtual FacebookUserInfo* getFriendInfo(const char* facebookId);
    // The Facebook id of the friend whose avatar link is `url`, or empty.
    virtual std::string getFriendIdByAvatarLink(const char* url);
    // The first installed friend with that id takes the level and chapter, and
    // EVENT_RECEIVED_FRIEND_LEVEL is sent with the id; that friend, or null (nothing changes).
    virtual FacebookUserInfo* updateCurrentLevelOfFriend(const char* facebookId, int level,
                                                         int chapter);
    // One page of installed or invitable friends from the host.
    virtual void onReceivedNextQueryInstalledFBFriends(const char* page);
    virtual void onReceivedNextQueryInvitableFBFriends(const char* page);
    // Reads one friend's score record; when it parses, calls `use` with it (valid during the
    // call only).
    virtual void withFriendScoreRecord(const char* json,
                                       const std::function<void(FacebookUserInfo*)>& use);
};
