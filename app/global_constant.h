#pragma once
// Process-wide settings, flags and timers shared by both games and the frame.
#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Layer;
}

class GlobalConstant {
public:
    GlobalConstant() = delete;

    // The scene layer on screen; set and cleared by the frame's base layer.
    static engine::Layer* curGameLayer;
    // Advertising banner height in design units; computed once at launch.
    static float bannerHeight;
    // Design height / 480, exactly 1 when that is at least 0.99.
    static float ABSOLUTE_CONTENT_SCALE;
    // Design height / 568.
    static float MAX_CONTENT_SCALE;
    static float CONTENT_SCALE;

    static bool isSoundOn;
    static bool isMusicOn;
    static bool isVibrationOn;
    // Volumes and brightness in percent.
    static float soundValue;
    static float musicValue;
    static float backgroundBrightness;

    static bool isShowAdsBanner;
    static bool isReceivedBanner;
    static bool isRewardedVideoReady;
    static bool isAuthenticatePlayer;
    static int waitForShowInterstitialAdsCounter;

    // Wall-clock seconds of the last daily-bonus request and remote-configuration fetch.
    static std::int64_t lastCheckDailyBonus;
    static std::int64_t lastSuccessGetRemoteConfig;
    // Seconds.
    static constexpr int SCHEDULE_CHECK_DAILY_BONUS = 900;
    static constexpr int SCHEDULE_RELOAD_REMOTE_CONFIG = 43200;

    // Returned by lookups that find nothing.
    static const std::string STR_EMTY;
    // Request tags whose failures are not shown to the player.
    static constexpr std::array<const char*, 4> LIST_MUTE_API = {
        "/checkDailyBonus",
        "/updateRemoteToken",
        "/getFbFriendScores",
        "/getFbFriendScoresForLevel",
    };

    // True when `tag` equals an entry of LIST_MUTE_API (case-sensitive); false for null.
    static bool checkIsMuteApi(const char* tag);
};
