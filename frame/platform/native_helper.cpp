/*
 * Turns each request into one HostBridge call: a host method name, a JNI signature and the
 * arguments wrapped as HostArg values. It keeps no state and reports no result, so a caller learns
 * the outcome only from a later game event, if there is one. Name, signature and argument list
 * must change together with the host's method, because the compiler checks none of them against
 * the others.
 */
#include "frame/platform/native_helper.h"

#include "frame/platform/host_bridge.h"

namespace {
// Signatures shared by the calls that take one text and by those that take nothing.
constexpr const char* TEXT_TO_VOID = "(Ljava/lang/String;)V";
constexpr const char* NOTHING_TO_VOID = "()V";
}  // namespace

void NativeHelper::openURL(const char* url) {
    // HostText borrows the pointer without copying, and a null url reaches the host as null.
    HostBridge::call("openURL", TEXT_TO_VOID, {HostText{url}});
}

void NativeHelper::showRateApp(const char* text) {
    HostBridge::call("showRateApp", TEXT_TO_VOID, {HostText{text}});
}

void NativeHelper::openFanPage(const char* pageId) {
    HostBridge::call("openFanPage", TEXT_TO_VOID, {HostText{pageId}});
}

void NativeHelper::requestGetGameData(const char* key) {
    HostBridge::call("requestGetGameData", TEXT_TO_VOID, {HostText{key}});
}

// Must come before the next saveEncryptGameData of the same key, or that save replaces the
// unreadable text.
void NativeHelper::setAsideGameData(const char* key) {
    HostBridge::call("setAsideGameData", TEXT_TO_VOID, {HostText{key}});
}

void NativeHelper::saveEncryptGameData(const char* key, const char* value) {
    HostBridge::call("saveEncryptGameData", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {HostText{key}, HostText{value}});
}

void NativeHelper::saveRemoteToken() {
    HostBridge::call("saveRemoteToken", NOTHING_TO_VOID);
}

void NativeHelper::loadImageFromUrl(const char* url) {
    HostBridge::call("loadImageFromUrl", TEXT_TO_VOID, {HostText{url}});
}

void NativeHelper::requestRemoteConfig() {
    HostBridge::call("requestRemoteConfig", NOTHING_TO_VOID);
}

void NativeHelper::setShowAdsBanner(bool show) {
    HostBridge::call("setShowAdsBanner", "(Z)V", {show});
}

void NativeHelper::checkForInterstitialShowStatus(bool flag) {
    HostBridge::call("checkForInterstitialShowStatus", "(Z)V", {flag});
}

void NativeHelper::showInterstitialAds() {
    HostBridge::call("showInterstitialAds", NOTHING_TO_VOID);
}

void NativeHelper::showRewardedVideo() {
    HostBridge::call("showRewardedVideo", NOTHING_TO_VOID);
}

void NativeHelper::logInToGamePlayServices() {
    HostBridge::call("logInToGamePlayServices", NOTHING_TO_VOID);
}

// The arguments follow "(IF)V": board as 'I', score as 'F'. A score of 16777217 is already rounded
// to 16777216 when it becomes the float parameter.
void NativeHelper::submitScore(int board, float score) {
    HostBridge::call("submitScore", "(IF)V", {board, score});
}

void NativeHelper::showLeaderBoard(int board) {
    HostBridge::call("showLeaderBoard", "(I)V", {board});
}

void NativeHelper::logFirebaseAnalyticsEvent(const char* name, const char* value, long long count) {
    // The count has to stay a long long to match 'J'; an int would be held as 'I' and no longer
    // fit the signature.
    HostBridge::call("logFirebaseAnalyticsEvent", "(Ljava/lang/String;Ljava/lang/String;J)V",
                     {HostText{name}, HostText{value}, count});
}

void NativeHelper::updateTrackingScreenViewName(const char* name) {
    HostBridge::call("updateTrackingScreenViewName", TEXT_TO_VOID, {HostText{name}});
}

void NativeHelper::sendGoogleAnalyticsEvent(const char* category, const char* action,
                                            const char* label, long long value) {
    // Three texts in a row look alike to the signature, so swapping category, action and label
    // would go unnoticed.
    HostBridge::call("sendGoogleAnalyticsEvent",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                     {HostText{category}, HostText{action}, HostText{label}, value});
}

void NativeHelper::getInAppPackageInformation(const char* json) {
    HostBridge::call("getInAppPackageInformation", TEXT_TO_VOID, {HostText{json}});
}

// Returning from here says nothing about the purchase; only the answering event does.
void NativeHelper::buyInAppPackage(const char* packageName) {
    HostBridge::call("buyInAppPackage", TEXT_TO_VOID, {HostText{packageName}});
}

void NativeHelper::scheduleLocalNotification(int time) {
    // The delay goes out as an int, so 3600 means one hour from now.
    HostBridge::call("scheduleLocalNotification", "(I)V", {time});
}

void NativeHelper::removeLocalNotification() {
    HostBridge::call("removeLocalNotification", NOTHING_TO_VOID);
}

void NativeHelper::closeSplashScreen() {
    HostBridge::call("closeSplashScreen", NOTHING_TO_VOID);
}
