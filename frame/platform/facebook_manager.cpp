/*
 * Keeps the signed-in player's Facebook record and two friend lists, installed and invitable,
 * filled from JSON the host delivers. setMeInfo sets the account and empties both lists when it
 * changes; receivePage then fills one list page by page until a finish event goes out. Broadcast
 * events follow the change they tell of, so listeners can read the new state. Requests to the host
 * go through HostBridge and return nothing here; results arrive later through the receiving
 * methods. Logging out drops the record and both lists together.
 */
#include "frame/platform/facebook_manager.h"

#include "app/global_constant.h"
#include "frame/events/common_function.h"
#include "frame/events/device_info.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/game_event_id.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/host_bridge.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/game_settings.h"
#include "frame/storage/json_access.h"

namespace {

// Java method descriptors in JNI form: parameter types in brackets, then V for no result. The
// arguments given to HostBridge::call have to match them, as limit, count and after match the two
// ints and the String of PAGE_QUERY.
constexpr const char* NOTHING_TO_VOID = "()V";
constexpr const char* TEXT_TO_VOID = "(Ljava/lang/String;)V";
constexpr const char* PAGE_QUERY = "(IILjava/lang/String;)V";

bool isPageQuery(int limit, int count, const char* after) {
    return limit >= 0 && count >= 0 && after && *after;
}

FacebookUserInfo* findById(const engine::RefVector<FacebookUserInfo>& list,
                           const std::string& facebookId) {
    for (FacebookUserInfo* user : list)
        if (user->getFacebookId() == facebookId) return user;
    return nullptr;
}

FacebookUserInfo* findByAvatarLink(const engine::RefVector<FacebookUserInfo>& list,
                                   const std::string& url) {
    for (FacebookUserInfo* user : list)
        if (user->getAvatarLink() == url) return user;
    return nullptr;
}

// Appends a user no member has the id of and announces it.
bool addUnique(engine::RefVector<FacebookUserInfo>& list, FacebookUserInfo* info, int event) {
    // An id already listed keeps its first record; the new one is neither stored nor announced.
    if (!info || findById(list, info->getFacebookId())) return false;
    // Stored before the event, so a listener can look the id up with getFriendInfo.
    list.pushBack(info);
    CommonFunction::SendBroadCastGameEvent(event, info->getFacebookId().c_str());
    return true;
}

}  // namespace

// What differs between the installed and the invitable pages.
struct FacebookManager::PageKind {
    // Pointers to members let receivePage serve both kinds without branching: `this->*kind.list`
    // is the list to fill and nextPage the method that asks for more.
    engine::RefVector<FacebookUserInfo> FacebookManager::*list;
    bool installed;
    int infoEvent;
    int finishEvent;
    int (GameSettings::*maxFriends)() const;
    void (FacebookManager::*nextPage)(int, int, const char*);
};

FacebookManager* FacebookManager::getInstance() {
    // Created once and never deleted, so the pointer install() hands to FacebookAccountState stays
    // valid until the process ends.
    static FacebookManager* instance = new FacebookManager();
    return instance;
}

void FacebookManager::install() {
    FacebookAccountState::installLasting(getInstance());
}

std::string FacebookManager::getMyFacebookId() {
    return _meInfo ? _meInfo->getFacebookId() : GlobalConstant::STR_EMTY;
}

const std::string& FacebookManager::getMyUserName() const {
    return _meInfo ? _meInfo->getUserName() : GlobalConstant::STR_EMTY;
}

const std::string& FacebookManager::getMyAvatarLink() const {
    return _meInfo ? _meInfo->getAvatarLink() : GlobalConstant::STR_EMTY;
}

FacebookUserInfo* FacebookManager::getFriendInfo(const std::string& facebookId) const {
    if (FacebookUserInfo* user = findById(_installed, facebookId)) return user;
    return findById(_invitable, facebookId);
}

FacebookUserInfo* FacebookManager::getFriendInfo(const char* facebookId) {
    // The explicit std::string picks the other overload; passing the pointer on would call this
    // one again without end.
    return facebookId ? getFriendInfo(std::string(facebookId)) : nullptr;
}

FacebookUserInfo* FacebookManager::getFriendUserInfoByAvatarLink(const char* url) const {
    // An empty link would match the first friend who has no picture, so it is refused before the
    // search.
    if (!url || !*url) return nullptr;
    if (FacebookUserInfo* user = findByAvatarLink(_installed, url)) return user;
    return findByAvatarLink(_invitable, url);
}

std::string FacebookManager::getAvatarLinkForFacebookId(const char* facebookId) const {
    if (!facebookId) return GlobalConstant::STR_EMTY;
    // getFriendInfo searches only the friend lists, so my own record is compared here first.
    if (_meInfo && _meInfo->getFacebookId() == facebookId) return _meInfo->getAvatarLink();
    FacebookUserInfo* user = getFriendInfo(std::string(facebookId));
    return user ? user->getAvatarLink() : GlobalConstant::STR_EMTY;
}

bool FacebookManager::isMyAvatarLink(const char* url) {
    return _meInfo && url && *url && _meInfo->getAvatarLink() == url;
}

std::string FacebookManager::getFriendIdByAvatarLink(const char* url) {
    FacebookUserInfo* user = getFriendUserInfoByAvatarLink(url);
    return user ? user->getFacebookId() : GlobalConstant::STR_EMTY;
}

std::vector<std::string> FacebookManager::getInstalledFriendIds() {
    std::vector<std::string> ids;
    ids.reserve(_installed.size());
    for (FacebookUserInfo* user : _installed) ids.push_back(user->getFacebookId());
    return ids;
}

// Takes the host's record of the signed-in user. Text that is null, unreadable, not an object or
// without an id changes nothing, so a bad answer neither replaces the account nor clears the
// lists.
void FacebookManager::setMeInfo(const char* json) {
    if (!json) return;
    Json::Value root;
    if (!frame::json::parse(json, root) || !root.isObject()) return;
    FacebookUserInfo* me = FacebookUserInfo::create(true);
    me->Deserialize(root);
    if (me->getFacebookId().empty()) return;
    _authenticated = true;
    // The same account again only confirms the login: the held record and both lists stay, the new
    // copy is dropped and nothing is announced.
    if (_meInfo && _meInfo->getFacebookId() == me->getFacebookId()) return;
    // Another account: no friend listed so far is mine.
    _installed.clear();
    _invitable.clear();
    // _meInfo is a raw pointer, so the record needs a reference of its own; forgetAccount or the
    // next change of account gives it back.
    me->retain();
    if (_meInfo) _meInfo->release();
    _meInfo = me;
    SagaProgress* saga = SagaProgress::get();
    // Level and chapter come from the saga, not from the Facebook text, and are set before the
    // broadcast so that listeners read them. With no saga installed both are 0.
    _meInfo->setCurrentLevel(saga->getCurrentLevel());
    _meInfo->setCurrentChapter(saga->getCurrentChapter());
    CommonFunction::SendBroadCastGameEvent(EVENT_FACEBOOK_AUTHENTICATED, nullptr);
    saga->setIsKeepFacebookLogin(true);
    if (GameBaseLayer::deviceInfo)
        Buzzaria::ParseManager::getInstance()->updatePushInfoForUser(
            GameBaseLayer::deviceInfo->getJSONRemoteTokenInfo().c_str());
}

void FacebookManager::setMyLevelAndChapter(int level, int chapter) {
    if (!_meInfo) return;
    _meInfo->setCurrentLevel(level);
    _meInfo->setCurrentChapter(chapter);
}

FacebookUserInfo* FacebookManager::updateCurrentLevelOfFriend(const char* facebookId, int level,
                                                              int chapter) {
    if (!facebookId) return nullptr;
    // Only the installed list is searched, so an invitable friend or an unknown id gives null and
    // no event.
    FacebookUserInfo* user = findById(_installed, facebookId);
    if (!user) return nullptr;
    user->setCurrentLevel(level);
    user->setCurrentChapter(chapter);
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_FRIEND_LEVEL, facebookId);
    return user;
}

bool FacebookManager::addFacebookFriendInfo(FacebookUserInfo* info) {
    return addUnique(_installed, info, EVENT_RECEIVED_FRIEND_INFO);
}

bool FacebookManager::addFacebookInvitableFriendInfo(FacebookUserInfo* info) {
    return addUnique(_invitable, info, EVENT_RECEIVED_INVITABLE_FRIEND_INFO);
}

void FacebookManager::onReceivedNextQueryInstalledFBFriends(const char* page) {
    static const PageKind INSTALLED = {&FacebookManager::_installed,
                                       true,
                                       EVENT_RECEIVED_FRIEND_INFO,
                                       EVENT_FINISH_GET_INSTALLED_FB_FRIENDS,
                                       &GameSettings::getMaxInstalledFriends,
                                       &FacebookManager::getNextInstalledFacebookFriends};
    receivePage(page, INSTALLED);
}

void FacebookManager::onReceivedNextQueryInvitableFBFriends(const char* page) {
    static const PageKind INVITABLE = {&FacebookManager::_invitable,
                                       false,
                                       EVENT_RECEIVED_INVITABLE_FRIEND_INFO,
                                       EVENT_FINISH_GET_INVITABLE_FB_FRIENDS,
                                       &GameSettings::getMaxInvitableFriends,
                                       &FacebookManager::getNextInvitableFacebookFriends};
    receivePage(page, INVITABLE);
}

// Takes one page for either kind, then either asks for the next page or broadcasts finishEvent. A
// null or malformed page also finishes, so listeners are not left waiting for the end. With a
// maximum of 50, 25 friends listed, limit 25 and a non-empty `after`, it asks for more with count
// 25; once 50 are listed, it finishes.
void FacebookManager::receivePage(const char* page, const PageKind& kind) {
    Json::Value root;
    if (!page || !frame::json::parse(page, root) || !root.isObject()) {
        CommonFunction::SendBroadCastGameEvent(kind.finishEvent, nullptr);
        return;
    }
    const Json::Value* friends = frame::json::find(root, "listFriends");
    if (!friends || !friends->isArray()) {
        // Nothing to page through.
        CommonFunction::SendBroadCastGameEvent(kind.finishEvent, nullptr);
        return;
    }
    engine::RefVector<FacebookUserInfo>& list = this->*kind.list;
    const int maxFriends = (GameBaseLayer::getGameSettings().*kind.maxFriends)();
    for (const Json::Value& element : *friends) {
        if (!element.isObject()) continue;
        FacebookUserInfo* user = FacebookUserInfo::create(kind.installed);
        Json::Value copy = element;
        user->Deserialize(copy);
        if (user->getFacebookId().empty()) continue;
        const bool known = findById(list, user->getFacebookId()) != nullptr;
        // A full list refuses only new friends. One already listed passes: addUnique leaves the
        // stored record alone, and the picture is requested again.
        if (!known && static_cast<int>(list.size()) >= maxFriends) continue;
        addUnique(list, user, kind.infoEvent);
        if (!user->getAvatarLink().empty())
            NativeHelper::loadImageFromUrl(user->getAvatarLink().c_str());
    }
    const int limit = frame::json::getInt(root, "limit", 0);
    const std::string after = frame::json::getString(root, "after");
    // Covers what isPageQuery checks in the next-page method: were the query refused there,
    // neither another page nor the finish event would follow. A missing limit reads as 0 and still
    // allows another page.
    if (limit >= 0 && !after.empty() && static_cast<int>(list.size()) < maxFriends) {
        (this->*kind.nextPage)(limit, static_cast<int>(list.size()), after.c_str());
        return;
    }
    CommonFunction::SendBroadCastGameEvent(kind.finishEvent, nullptr);
}

void FacebookManager::withFriendScoreRecord(const char* json,
                                            const std::function<void(FacebookUserInfo*)>& use) {
    // The record is lent to `use` for the call; nothing here keeps a reference to it.
    FacebookUserInfo* record = FacebookUserInfo::create(json);
    if (record && use) use(record);
}

// Shared by logOut, which announces the change, and clearAllData, which does not. The friends go
// too, since they belong to the account.
void FacebookManager::forgetAccount() {
    _authenticated = false;
    if (_meInfo) _meInfo->release();
    _meInfo = nullptr;
    _installed.clear();
    _invitable.clear();
}

void FacebookManager::logOut() {
    forgetAccount();
    CommonFunction::SendBroadCastGameEvent(EVENT_FACEBOOK_LOG_OUT, nullptr);
}

void FacebookManager::clearAllData() {
    forgetAccount();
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
    // Only an empty list is asked for again; a single listed friend is enough to skip the retry.
    if (!_installed.empty()) return;
    HostBridge::call("retryGetListFriends", NOTHING_TO_VOID);
}

void FacebookManager::retryGetListInvitableFriends() {
    if (!_invitable.empty()) return;
    HostBridge::call("retryGetListInvitableFriends", NOTHING_TO_VOID);
}

void FacebookManager::sendFriendRequests(const char* ids) {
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

void FacebookManager::logoutFromFacebook() {
    HostBridge::call("logoutFromFacebook", NOTHING_TO_VOID);
    // The local account is forgotten straight after the host call, without waiting for the host to
    // confirm, and ParseManager's data is cleared last.
    logOut();
    Buzzaria::ParseManager::getInstance()->logoutAndClearData();
}
