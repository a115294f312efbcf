package games.core;

import java.util.ArrayList;
import java.util.List;

/**
 * Test version of the host activity: every static method the library calls, with the exact
 * parameter types of the real host, recording each call with its arguments.
 */
public final class CoreActivity {
    /** One host call as it arrived. */
    public static final class Call {
        public final String method;
        public final Object[] args;

        Call(String method, Object[] args) {
            this.method = method;
            this.args = args;
        }

        /**
         * method(arg, ...): texts in quotes with every character outside printable ASCII as a
         * Java escape, floats as 1.5f, longs as 3L.
         */
        @Override
        public String toString() {
            StringBuilder out = new StringBuilder(method).append('(');
            for (int i = 0; i < args.length; ++i) {
                if (i > 0) out.append(", ");
                Object arg = args[i];
                if (arg instanceof String) {
                    out.append('"');
                    for (char c : ((String) arg).toCharArray()) {
                        if (c >= 0x20 && c < 0x7f) out.append(c);
                        else out.append(String.format("\\u%04X", (int) c));
                    }
                    out.append('"');
                } else if (arg instanceof Float) {
                    out.append(arg).append('f');
                } else if (arg instanceof Long) {
                    out.append(arg).append('L');
                } else {
                    out.append(arg);
                }
            }
            return out.append(')').toString();
        }
    }

    /** Every call so far, in order. */
    public static final List<Call> calls = new ArrayList<>();
    /** When set, the next call is recorded and then throws. */
    public static boolean throwOnNextCall;

    private CoreActivity() {}

    private static void record(String method, Object... args) {
        calls.add(new Call(method, args));
        if (throwOnNextCall) {
            throwOnNextCall = false;
            throw new IllegalStateException("host failure in " + method);
        }
    }

    // General.
    public static void openURL(String url) {
        record("openURL", url);
    }

    public static void showRateApp(String text) {
        record("showRateApp", text);
    }

    public static void openFanPage(String pageId) {
        record("openFanPage", pageId);
    }

    public static void requestGetGameData(String key) {
        record("requestGetGameData", key);
    }

    public static void saveEncryptGameData(String key, String value) {
        record("saveEncryptGameData", key, value);
    }

    public static void setAsideGameData(String key) {
        record("setAsideGameData", key);
    }

    public static void saveRemoteToken() {
        record("saveRemoteToken");
    }

    public static void loadImageFromUrl(String url) {
        record("loadImageFromUrl", url);
    }

    public static void requestRemoteConfig() {
        record("requestRemoteConfig");
    }

    public static void setShowAdsBanner(boolean show) {
        record("setShowAdsBanner", show);
    }

    public static void checkForInterstitialShowStatus(boolean flag) {
        record("checkForInterstitialShowStatus", flag);
    }

    public static void showInterstitialAds() {
        record("showInterstitialAds");
    }

    public static void showRewardedVideo() {
        record("showRewardedVideo");
    }

    public static void logInToGamePlayServices() {
        record("logInToGamePlayServices");
    }

    public static void submitScore(int board, float score) {
        record("submitScore", board, score);
    }

    public static void showLeaderBoard(int board) {
        record("showLeaderBoard", board);
    }

    public static void logFirebaseAnalyticsEvent(String name, String value, long count) {
        record("logFirebaseAnalyticsEvent", name, value, count);
    }

    public static void updateTrackingScreenViewName(String name) {
        record("updateTrackingScreenViewName", name);
    }

    public static void sendGoogleAnalyticsEvent(
            String category, String action, String label, long value) {
        record("sendGoogleAnalyticsEvent", category, action, label, value);
    }

    public static void getInAppPackageInformation(String json) {
        record("getInAppPackageInformation", json);
    }

    public static void buyInAppPackage(String packageName) {
        record("buyInAppPackage", packageName);
    }

    public static void scheduleLocalNotification(int time) {
        record("scheduleLocalNotification", time);
    }

    public static void removeLocalNotification() {
        record("removeLocalNotification");
    }

    public static void closeSplashScreen() {
        record("closeSplashScreen");
    }


    // Facebook account.
    public static void loginToFacebook() {
        record("loginToFacebook");
    }

    public static void tryToLoginFacebookAndGetMeInfo() {
        record("tryToLoginFacebookAndGetMeInfo");
    }

    public static void getNextInstalledFacebookFriends(int limit, int count, String after) {
        record("getNextInstalledFacebookFriends", limit, count, after);
    }

    public static void getNextInvitableFacebookFriends(int limit, int count, String after) {
        record("getNextInvitableFacebookFriends", limit, count, after);
    }

    public static void retryGetListFriends() {
        record("retryGetListFriends");
    }

    public static void retryGetListInvitableFriends() {
        record("retryGetListInvitableFriends");
    }

    public static void sendFriendRequests(String ids) {
        record("sendFriendRequests", ids);
    }

    public static void sendInvitableRequest(String ids) {
        record("sendInvitableRequest", ids);
    }

    public static void loadParseDataForExistedPlayer() {
        record("loadParseDataForExistedPlayer");
    }

    public static void signUpNewAccountForCurrentFacebookUser() {
        record("signUpNewAccountForCurrentFacebookUser");
    }

    public static void logoutFromFacebook() {
        record("logoutFromFacebook");
    }


    // Cloud account.
    public static void loginToParseCloud() {
        record("loginToParseCloud");
    }

    public static void logoutAndClearData() {
        record("logoutAndClearData");
    }

    public static void synchronizeGameInfo() {
        record("synchronizeGameInfo");
    }

    public static void synchronizeGameInfoIfNeed() {
        record("synchronizeGameInfoIfNeed");
    }

    public static void updateNewInstalledFriends(String myFacebookId, String friendIds) {
        record("updateNewInstalledFriends", myFacebookId, friendIds);
    }

    public static void mergeToGetHighestScoreForUser(String json) {
        record("mergeToGetHighestScoreForUser", json);
    }

    public static void getOnlineInbox() {
        record("getOnlineInbox");
    }

    public static void sendLifeBack(String senderIds) {
        record("sendLifeBack", senderIds);
    }

    public static void updatePushInfoForUser(String json) {
        record("updatePushInfoForUser", json);
    }

    public static void consumeGem(int amount) {
        record("consumeGem", amount);
    }

    public static void purchaseSuccess(int amount) {
        record("purchaseSuccess", amount);
    }
}
