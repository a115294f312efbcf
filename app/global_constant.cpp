/*
 * Defines the process-wide settings with the values they hold until other code writes them, and
 * the lookup that tells whether a request tag is on the mute list.
 */
#include "app/global_constant.h"

#include <cstring>

engine::Layer* GlobalConstant::curGameLayer = nullptr;
// Zero doubles as the mark for not computed; the launch fills in the height only while it is zero.
float GlobalConstant::bannerHeight = 0;
float GlobalConstant::ABSOLUTE_CONTENT_SCALE = 1.0f;
float GlobalConstant::MAX_CONTENT_SCALE = 1.0f;
float GlobalConstant::CONTENT_SCALE = 1.0f;

bool GlobalConstant::isSoundOn = true;
bool GlobalConstant::isMusicOn = true;
bool GlobalConstant::isVibrationOn = true;
float GlobalConstant::soundValue = 100;
float GlobalConstant::musicValue = 50;
float GlobalConstant::backgroundBrightness = 100;

bool GlobalConstant::isShowAdsBanner = true;
bool GlobalConstant::isReceivedBanner = false;
bool GlobalConstant::isRewardedVideoReady = false;
bool GlobalConstant::isAuthenticatePlayer = false;
int GlobalConstant::waitForShowInterstitialAdsCounter = 0;

std::int64_t GlobalConstant::lastCheckDailyBonus = 0;
std::int64_t GlobalConstant::lastSuccessGetRemoteConfig = 0;

const std::string GlobalConstant::STR_EMTY;

bool GlobalConstant::checkIsMuteApi(const char* tag) {
    // strcmp must not be given a null pointer.
    if (!tag) return false;
    // Whole strings are compared, not prefixes, which is why "/getFbFriendScoresForLevel" has an
    // entry beside "/getFbFriendScores".
    for (const char* api : LIST_MUTE_API) {
        if (std::strcmp(api, tag) == 0) return true;
    }
    return false;
}
