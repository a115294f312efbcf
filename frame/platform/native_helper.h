#pragma once
// The general calls to the platform host (ads, store, leaderboards, analytics, storage,
// downloads, notifications, links). Each returns at once; where the host answers, it does so
// later with the game event named beside the call.
class NativeHelper {
public:
    NativeHelper() = delete;

    static void openURL(const char* url);
    static void showRateApp(const char* text);
    static void openFanPage(const char* pageId);
    // Answered by EVENT_RECEIVED_GAME_DATA with the text stored under the key ("" if none).
    static void requestGetGameData(const char* key);
    // The empty value erases the key.
    static void saveEncryptGameData(const char* key, const char* value);
    // The text stored under the key could not be read: the host keeps it under another name,
    // so that the next save of the key does not write over it.
    static void setAsideGameData(const char* key);
    // The cloud service has stored the current push token; the host stops announcing it.
    static void saveRemoteToken();
    // Answered by CompleteDownloadImage (then EVENT_SUCCESS_LOAD_IMAGE) or by
    // EVENT_FAIL_LOAD_IMAGE with the same url.
    static void loadImageFromUrl(const char* url);
    // Answered by EVENT_RECEIVED_GAME_SETTINGS and EVENT_RECEIVED_PROMOTION_APPS.
    static void requestRemoteConfig();
    static void setShowAdsBanner(bool show);
    // Answered by EVENT_READY_SHOW_INTERSTITIAL or EVENT_NOT_READY_SHOW_INTERSTITIAL; the
    // flag is the host's to interpret.
    static void checkForInterstitialShowStatus(bool flag);
    // Answered by EVENT_CLOSE_INTERSTITIAL.
    static void showInterstitialAds();
    // Answered by EVENT_RECEIVED_REWARD_WATCH_VIDEO then EVENT_CLOSE_REWARD_WATCH_VIDEO, or
    // EVENT_FAIL_TO_SHOW_WATCH_VIDEO.
    static void showRewardedVideo();
    // Answered by EVENT_SUCCESS_AUTHENTICATE_PLAYER.
    static void logInToGamePlayServices();
    // The host takes the score as a float: above 2^24 it loses digits.
    static void submitScore(int board, float score);
    static void showLeaderBoard(int board);
    static void logFirebaseAnalyticsEvent(const char* name, const char* value, long long count);
    static void updateTrackingScreenViewName(const char* name);
    static void sendGoogleAnalyticsEvent(const char* category, const char* action,
                                         const char* label, long long value);
    // Answered by EVENT_SUCCESS_GET_IN_APP_INFO or EVENT_FAIL_GET_IN_APP_INFO.
    static void getInAppPackageInformation(const char* json);
    // Answered by EVENT_SUCCESS_BUY_IN_APP or EVENT_FAIL_BUY_IN_APP.
    static void buyInAppPackage(const char* packageName);
    // Seconds from now.
    static void scheduleLocalNotification(int time);
    static void removeLocalNotification();
    static void closeSplashScreen();
};
