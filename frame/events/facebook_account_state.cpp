/*
 * Holds the process-wide pointer to the Facebook account and supplies the default used while none
 * is installed. Callers go through get(), which falls back to a plain instance of the base class,
 * so they need no null check on the account itself. The default methods answer null, false or
 * empty, and drop what they are handed.
 */
#include "frame/events/facebook_account_state.h"

#include "engine/base/log.h"

namespace {

// Owns an account given to install(); stays empty for one given to installLasting().
std::unique_ptr<FacebookAccountState>& owned() {
    static std::unique_ptr<FacebookAccountState> state;
    return state;
}

// The pointer get() reads, whether or not the account is owned here.
FacebookAccountState*& installed() {
    static FacebookAccountState* state = nullptr;
    return state;
}

}  // namespace

FacebookAccountState::~FacebookAccountState() = default;

// The pointer is switched before the old account is destroyed, so get() never returns the dying
// one. Passing null leaves both empty and get() falls back to the default.
void FacebookAccountState::install(std::unique_ptr<FacebookAccountState> state) {
    installed() = state.get();
    owned() = std::move(state);
}

// The reset destroys an account owned from an earlier install(), again after the switch.
void FacebookAccountState::installLasting(FacebookAccountState* state) {
    installed() = state;
    owned().reset();
}

FacebookAccountState* FacebookAccountState::get() {
    static FacebookAccountState none;
    FacebookAccountState* state = installed();
    return state ? state : &none;
}

// Profiles and pages carry names and ids, so they are not logged.
void FacebookAccountState::setMeInfo(const char*) {
    engine::log("FacebookAccountState: no Facebook account installed; my profile dropped");
}

FacebookUserInfo* FacebookAccountState::getMeInfo() {
    return nullptr;
}

bool FacebookAccountState::isAuthenticated() {
    return false;
}

void FacebookAccountState::setMyLevelAndChapter(int, int) {}

std::vector<std::string> FacebookAccountState::getInstalledFriendIds() {
    return {};
}

std::string FacebookAccountState::getMyFacebookId() {
    return {};
}

bool FacebookAccountState::isMyAvatarLink(const char*) {
    return false;
}

FacebookUserInfo* FacebookAccountState::getFriendInfo(const char*) {
    return nullptr;
}

std::string FacebookAccountState::getFriendIdByAvatarLink(const char*) {
    return {};
}

FacebookUserInfo* FacebookAccountState::updateCurrentLevelOfFriend(const char*, int, int) {
    return nullptr;
}

void FacebookAccountState::onReceivedNextQueryInstalledFBFriends(const char*) {
    engine::log(
        "FacebookAccountState: no Facebook account installed; installed-friends page dropped");
}

void FacebookAccountState::onReceivedNextQueryInvitableFBFriends(const char*) {
    engine::log(
        "FacebookAccountState: no Facebook account installed; invitable-friends page dropped");
}

void FacebookAccountState::withFriendScoreRecord(const char*,
                                                 const std::function<void(FacebookUserInfo*)>&) {}
