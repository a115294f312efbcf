/*
 * Passes every cloud account operation on as one HostBridge::call, giving the name of the host
 * method, its JNI signature and the arguments. Nothing is returned or checked here, so a caller
 * learns the outcome only from the events the host sends later. The methods share no state and set
 * no order of calls among themselves.
 */
#include "frame/platform/parse_manager.h"

#include "frame/platform/host_bridge.h"

namespace Buzzaria {
namespace {
// JNI descriptors list the parameter types in parentheses and then the return type, V for void.
// They must agree with the arguments passed beside them.
constexpr const char* NOTHING_TO_VOID = "()V";
constexpr const char* TEXT_TO_VOID = "(Ljava/lang/String;)V";
}  // namespace

ParseManager* ParseManager::getInstance() {
    static ParseManager* instance = new ParseManager();
    return instance;
}

void ParseManager::loginToParseCloud() {
    HostBridge::call("loginToParseCloud", NOTHING_TO_VOID);
}

void ParseManager::logoutAndClearData() {
    HostBridge::call("logoutAndClearData", NOTHING_TO_VOID);
}

void ParseManager::synchronizeGameInfo() {
    HostBridge::call("synchronizeGameInfo", NOTHING_TO_VOID);
}

void ParseManager::synchronizeGameInfoIfNeed() {
    HostBridge::call("synchronizeGameInfoIfNeed", NOTHING_TO_VOID);
}

void ParseManager::updateNewInstalledFriends(const char* myFacebookId, const char* friendIds) {
    // Both parameters are strings, so the descriptor would still match if the two id texts were
    // swapped.
    HostBridge::call("updateNewInstalledFriends", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {HostText{myFacebookId}, HostText{friendIds}});
}

void ParseManager::mergeToGetHighestScoreForUser(const char* json) {
    HostBridge::call("mergeToGetHighestScoreForUser", TEXT_TO_VOID, {HostText{json}});
}

void ParseManager::getOnlineInbox() {
    HostBridge::call("getOnlineInbox", NOTHING_TO_VOID);
}

void ParseManager::sendLifeBack(const char* senderIds) {
    HostBridge::call("sendLifeBack", TEXT_TO_VOID, {HostText{senderIds}});
}

void ParseManager::updatePushInfoForUser(const char* json) {
    HostBridge::call("updatePushInfoForUser", TEXT_TO_VOID, {HostText{json}});
}

void ParseManager::consumeGem(int amount) {
    HostBridge::call("consumeGem", "(I)V", {amount});
}

void ParseManager::purchaseSuccess(int amount) {
    HostBridge::call("purchaseSuccess", "(I)V", {amount});
}

}  // namespace Buzzaria
