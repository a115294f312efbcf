/*
 * Checks that each helper call made from game code reaches the host as one recorded call with the
 * right name, JNI signature and arguments. The fixture installs a recording bridge before each
 * test. The static helpers and the two manager singletons then run against it, and the tests read
 * back what it recorded. The main test drives a table of deferred calls; the others cover text
 * encoding and the inputs for which nothing may be sent. The bridge is shared by all calls in a
 * test, so loops must clear it before each case.
 */
#include "frame/platform/native_helper.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/platform/facebook_manager.h"
#include "frame/platform/parse_manager.h"
#include "frame/platform/recording_host_bridge.h"

namespace {

using Value = RecordingHostBridge::Value;

// The optional keeps an empty text apart from a null one: text("") and NO_TEXT are different
// expected values. The argument must not be null, because it is used to construct a std::string;
// use NO_TEXT for that case.
Value text(const char* utf8) { return std::optional<std::string>(utf8); }
const Value NO_TEXT = std::optional<std::string>();

// Gives each test its own bridge, so calls recorded by one test can't be seen by the next.
class HostCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<RecordingHostBridge>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        host = bridge.get();
        HostBridge::install(std::move(bridge));
    }
    void TearDown() override { HostBridge::install(nullptr); }

    // Not owned by the fixture: ownership is handed over in SetUp, so use this only between SetUp
    // and TearDown.
    RecordingHostBridge* host = nullptr;
};

// One table row. The call is stored rather than made while the table is built, so the loop can
// clear the bridge first and match the record to its row.
struct HostCallCase {
    std::function<void()> call;
    const char* method;
    const char* signature;
    std::vector<Value> args;
};

TEST_F(HostCallTest, EveryHostCallArrivesWithItsNameSignatureAndArguments) {
    // The lambdas below capture these pointers by value, so each row works on the same singleton.
    FacebookManager* facebook = FacebookManager::getInstance();
    Buzzaria::ParseManager* cloud = Buzzaria::ParseManager::getInstance();
    const char* const S = "(Ljava/lang/String;)V";
    const char* const V = "()V";
    // Expected arguments must have the recorded type as well as the value, so a long long
    // parameter needs an LL literal or LLONG_MIN. The extremes are deliberate: -5000000000 doesn't
    // fit in 32 bits, so a J argument narrowed on the way would no longer match. The showRateApp
    // rows show that empty and null texts arrive as different values.
    const std::vector<HostCallCase> cases = {
        {[] { NativeHelper::openURL("https://store.test/app"); }, "openURL", S,
         {text("https://store.test/app")}},
        {[] { NativeHelper::showRateApp(""); }, "showRateApp", S, {text("")}},
        {[] { NativeHelper::showRateApp(nullptr); }, "showRateApp", S, {NO_TEXT}},
        {[] { NativeHelper::openFanPage("page"); }, "openFanPage", S, {text("page")}},
        {[] { NativeHelper::requestGetGameData("totalCoin"); }, "requestGetGameData", S,
         {text("totalCoin")}},
        {[] { NativeHelper::saveEncryptGameData("classicData", ""); }, "saveEncryptGameData",
         "(Ljava/lang/String;Ljava/lang/String;)V", {text("classicData"), text("")}},
        {[] { NativeHelper::saveRemoteToken(); }, "saveRemoteToken", V, {}},
        {[] { NativeHelper::loadImageFromUrl("http://127.0.0.1/a.png"); }, "loadImageFromUrl", S,
         {text("http://127.0.0.1/a.png")}},
        {[] { NativeHelper::requestRemoteConfig(); }, "requestRemoteConfig", V, {}},
        {[] { NativeHelper::setShowAdsBanner(true); }, "setShowAdsBanner", "(Z)V", {true}},
        {[] { NativeHelper::setShowAdsBanner(false); }, "setShowAdsBanner", "(Z)V", {false}},
        {[] { NativeHelper::checkForInterstitialShowStatus(true); },
         "checkForInterstitialShowStatus", "(Z)V", {true}},
        {[] { NativeHelper::showInterstitialAds(); }, "showInterstitialAds", V, {}},
        {[] { NativeHelper::showRewardedVideo(); }, "showRewardedVideo", V, {}},
        {[] { NativeHelper::logInToGamePlayServices(); }, "logInToGamePlayServices", V, {}},
        {[] { NativeHelper::submitScore(1, 16777216.0f); }, "submitScore", "(IF)V",
         {1, 16777216.0f}},
        {[] { NativeHelper::showLeaderBoard(0); }, "showLeaderBoard", "(I)V", {0}},
        {[] { NativeHelper::logFirebaseAnalyticsEvent("CXSpeedScore", "score", -5000000000LL); },
         "logFirebaseAnalyticsEvent", "(Ljava/lang/String;Ljava/lang/String;J)V",
         {text("CXSpeedScore"), text("score"), -5000000000LL}},
        {[] { NativeHelper::updateTrackingScreenViewName("BZ_PlayScene"); },
         "updateTrackingScreenViewName", S, {text("BZ_PlayScene")}},
        {[] { NativeHelper::sendGoogleAnalyticsEvent("Anonymous", "3_Play_Scene", "Btn_Buy",
                                                     LLONG_MIN); },
         "sendGoogleAnalyticsEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
         {text("Anonymous"), text("3_Play_Scene"), text("Btn_Buy"), LLONG_MIN}},
        {[] { NativeHelper::getInAppPackageInformation("{\"listPackages\": []}"); },
         "getInAppPackageInformation", S, {text("{\"listPackages\": []}")}},
        {[] { NativeHelper::buyInAppPackage("coins_1"); }, "buyInAppPackage", S,
         {text("coins_1")}},
        {[] { NativeHelper::scheduleLocalNotification(-900); }, "scheduleLocalNotification",
         "(I)V", {-900}},
        {[] { NativeHelper::removeLocalNotification(); }, "removeLocalNotification", V, {}},
        {[] { NativeHelper::closeSplashScreen(); }, "closeSplashScreen", V, {}},

        {[=] { facebook->loginToFacebook(); }, "loginToFacebook", V, {}},
        {[=] { facebook->tryToLoginFacebookAndGetMeInfo(); }, "tryToLoginFacebookAndGetMeInfo",
         V, {}},
        {[=] { facebook->getNextInstalledFacebookFriends(25, 50, "next"); },
         "getNextInstalledFacebookFriends", "(IILjava/lang/String;)V", {25, 50, text("next")}},
        {[=] { facebook->getNextInvitableFacebookFriends(0, 0, "c"); },
         "getNextInvitableFacebookFriends", "(IILjava/lang/String;)V", {0, 0, text("c")}},
        {[=] { facebook->retryGetListFriends(); }, "retryGetListFriends", V, {}},
        {[=] { facebook->retryGetListInvitableFriends(); }, "retryGetListInvitableFriends", V, {}},
        {[=] { facebook->sendFriendRequests("1,2"); }, "sendFriendRequests", S, {text("1,2")}},
        {[=] { facebook->sendInvitableRequest(""); }, "sendInvitableRequest", S, {text("")}},
        {[=] { facebook->loadParseDataForExistedPlayer(); }, "loadParseDataForExistedPlayer", V,
         {}},
        {[=] { facebook->signUpNewAccountForCurrentFacebookUser(); },
         "signUpNewAccountForCurrentFacebookUser", V, {}},
        {[=] { facebook->logoutFromFacebook(); }, "logoutFromFacebook", V, {}},

        {[=] { cloud->loginToParseCloud(); }, "loginToParseCloud", V, {}},
        {[=] { cloud->logoutAndClearData(); }, "logoutAndClearData", V, {}},
        {[=] { cloud->synchronizeGameInfo(); }, "synchronizeGameInfo", V, {}},
        {[=] { cloud->synchronizeGameInfoIfNeed(); }, "synchronizeGameInfoIfNeed", V, {}},
        {[=] { cloud->updateNewInstalledFriends("me", "a+b"); }, "updateNewInstalledFriends",
         "(Ljava/lang/String;Ljava/lang/String;)V", {text("me"), text("a+b")}},
        {[=] { cloud->mergeToGetHighestScoreForUser("{}"); }, "mergeToGetHighestScoreForUser", S,
         {text("{}")}},
        {[=] { cloud->getOnlineInbox(); }, "getOnlineInbox", V, {}},
        {[=] { cloud->sendLifeBack("s1,s2"); }, "sendLifeBack", S, {text("s1,s2")}},
        {[=] { cloud->updatePushInfoForUser("{\"token\": \"t\"}"); }, "updatePushInfoForUser", S,
         {text("{\"token\": \"t\"}")}},
        {[=] { cloud->consumeGem(9); }, "consumeGem", "(I)V", {9}},
        {[=] { cloud->purchaseSuccess(INT_MIN); }, "purchaseSuccess", "(I)V", {INT_MIN}},
    };
    for (const HostCallCase& c : cases) {
        SCOPED_TRACE(c.method);
        // Without this, calls()[0] would still be the first row's call and the size check would
        // fail from the second row on.
        host->clear();
        c.call();
        // logoutFromFacebook goes on to clear the cloud account (tested with the account).
        ASSERT_EQ(host->calls().size(), c.method == std::string("logoutFromFacebook") ? 2u : 1u);
        // Safe to index because the ASSERT above leaves the test when the count is wrong; the rows
        // after a failing one are then not run.
        const RecordingHostBridge::Call& call = host->calls()[0];
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
        // The comparisons above only test against the row, which could pair a signature with
        // arguments of other types. This flag checks the recorded call against itself.
        EXPECT_TRUE(call.argumentsMatchSignature);
    }
}

TEST_F(HostCallTest, UTF8TextsReachTheHostUnchanged) {
    // Mixes ASCII with sequences of two, three and four bytes. A hex escape takes in every hex
    // digit that follows it, so the letter after an escape must not be one of a to f; here it is
    // i.
    const char* name = "Ng\xC6\xB0\xE1\xBB\x9Di ch\xC6\xA1i \xF0\x9F\x98\x80";
    NativeHelper::logFirebaseAnalyticsEvent(name, "", 1);
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].args[0], text(name));
}

// Both friend list calls must follow the same rule, so each case runs through both. Zero is a
// valid limit and count, while -1 in either stops the call, as does an empty or null cursor.
TEST_F(HostCallTest, FriendPagesAreAskedForOnlyWithACursorAndNonNegativeCounts) {
    struct Case {
        int limit, count;
        const char* after;
        bool sent;
    } cases[] = {
        {25, 0, "c", true},   {0, 0, "c", true},      {-1, 0, "c", false},
        {25, -1, "c", false}, {25, 10, "", false},    {25, 10, nullptr, false},
    };
    FacebookManager* facebook = FacebookManager::getInstance();
    for (const Case& c : cases) {
        // A null char pointer must not be streamed as text, hence the substitute.
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.count << " "
                                        << (c.after ? c.after : "(null)"));
        host->clear();
        facebook->getNextInstalledFacebookFriends(c.limit, c.count, c.after);
        facebook->getNextInvitableFacebookFriends(c.limit, c.count, c.after);
        // One call from each of the two methods when sent, none from either otherwise.
        EXPECT_EQ(host->calls().size(), c.sent ? 2u : 0u);
    }
}

// Only null is held back: the table above expects sendInvitableRequest("") to reach the host with
// an empty text.
TEST_F(HostCallTest, FriendRequestsAreNotSentWithoutIds) {
    FacebookManager::getInstance()->sendFriendRequests(nullptr);
    FacebookManager::getInstance()->sendInvitableRequest(nullptr);
    EXPECT_TRUE(host->calls().empty());
}

}  // namespace
