#pragma once
// The desktop host's choices: which answers it simulates (ads, video, store, gold), how long
// they take, the device it reports and the limits of picture downloads. Read from
// desktop-host.json in the host's data folder; see host/desktop/README.md.
#include <json/json.h>

#include <cstddef>
#include <string>

namespace desktop {

struct DesktopHostSettings {
    static constexpr const char* FILE_NAME = "desktop-host.json";

    // Seconds between a call and the ad answers it gets (banner, interstitial closed, video).
    double adDelaySeconds = 0.5;
    // Banner height / screen height, announced as thousandths.
    double bannerRatio = 0.08;
    bool bannerLoads = true;
    bool interstitialReady = true;
    bool videoAvailable = true;
    // False: the video is closed before its end (closed without a reward).
    bool videoWatchedToEnd = true;
    int videoReward = 3;

    bool storeInfoAvailable = true;
    bool purchasesSucceed = true;
    std::string purchaseFailMessage = "cancelled";

    // The cloud account: the gold moved in at its first login (unless an old
    // cloud-account.json had gold), whether crediting gold is asked at all, and how long one
    // of its requests may take.
    int startingGold = 0;
    bool goldPurchasesSucceed = true;
    double cloudTimeoutSeconds = 10;

    // The offline Facebook account: how a login ends, who logs in, and how many friends one
    // page holds.
    enum class FacebookLogin { Succeeds, Fails, Cancelled };
    FacebookLogin facebookLogin = FacebookLogin::Succeeds;
    std::string facebookId = "1001";
    std::string facebookName = "Desktop Player";
    int facebookPageSize = 25;

    // Announced at start until the game reports it stored; empty announces none.
    std::string pushToken = "desktop-push-token";

    // The device record.
    std::string platform = "desktop";
    std::string appVersion = "1.0";
    std::string buildVersion = "1";
    std::string osName = "Linux";
    std::string deviceName = "Desktop";
    std::string language;  // empty: the language the game runs in
    std::string country = "US";
    int timeZone = 0;

    // Picture downloads.
    double downloadTimeoutSeconds = 10;
    std::size_t maxDownloadBytes = 4 * 1024 * 1024;
    int maxPictureSide = 4096;

    // Members missing or of another type keep the defaults above.
    static DesktopHostSettings fromJson(const Json::Value& root);
    // The defaults when the file is missing; the defaults and one log line when it does not
    // parse as a JSON object.
    static DesktopHostSettings load(const std::string& path);
};

}  // namespace desktop
