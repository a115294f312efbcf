/*
 * Turns the host's JSON settings into a DesktopHostSettings value. load reads the file and hands
 * its root object to fromJson, which starts from a struct holding the defaults and passes each
 * current value as the fallback of its own lookup, so a partial file changes just what it names.
 * Some numbers are checked as well: a bad one is either clamped to a limit or dropped in favour of
 * the default.
 */
#include "host/desktop/desktop_host_settings.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "frame/storage/json_access.h"

namespace desktop {

DesktopHostSettings DesktopHostSettings::fromJson(const Json::Value& root) {
    using namespace frame::json;
    DesktopHostSettings s;
    // A negative delay becomes 0, which the host's scheduler treats as the next frame.
    s.adDelaySeconds = std::max(0.0, getDouble(root, "adDelaySeconds", s.adDelaySeconds));
    s.bannerRatio = getDouble(root, "bannerRatio", s.bannerRatio);
    s.bannerLoads = getBool(root, "bannerLoads", s.bannerLoads);
    s.interstitialReady = getBool(root, "interstitialReady", s.interstitialReady);
    s.videoAvailable = getBool(root, "videoAvailable", s.videoAvailable);
    s.videoWatchedToEnd = getBool(root, "videoWatchedToEnd", s.videoWatchedToEnd);
    s.videoReward = getInt(root, "videoReward", s.videoReward);
    s.storeInfoAvailable = getBool(root, "storeInfoAvailable", s.storeInfoAvailable);
    s.purchasesSucceed = getBool(root, "purchasesSucceed", s.purchasesSucceed);
    s.purchaseFailMessage = getString(root, "purchaseFailMessage", s.purchaseFailMessage);
    s.startingGold = std::max(0, getInt(root, "startingGold", s.startingGold));
    s.goldPurchasesSucceed = getBool(root, "goldPurchasesSucceed", s.goldPurchasesSucceed);
    // Zero or a negative time is dropped, not clamped: -5 here leaves the default of 10 seconds,
    // whereas a startingGold of -5 becomes 0.
    const double cloudTimeout = getDouble(root, "cloudTimeoutSeconds", s.cloudTimeoutSeconds);
    if (cloudTimeout > 0) s.cloudTimeoutSeconds = cloudTimeout;
    s.pushToken = getString(root, "pushToken", s.pushToken);
    const Json::Value& facebook = getObject(root, "facebook");
    // Just the exact words "fails" and "cancelled" change the outcome; other text, such as "Fails"
    // with a capital, leaves the login succeeding.
    const std::string login = getString(facebook, "login", "succeeds");
    if (login == "fails") s.facebookLogin = FacebookLogin::Fails;
    if (login == "cancelled") s.facebookLogin = FacebookLogin::Cancelled;
    // An empty id keeps the default, because the id also goes into the starting world of the local
    // cloud server. An empty name is taken as it is.
    const std::string id = getString(facebook, "id", s.facebookId);
    if (!id.empty()) s.facebookId = id;
    s.facebookName = getString(facebook, "name", s.facebookName);
    const int pageSize = getInt(facebook, "pageSize", s.facebookPageSize);
    if (pageSize > 0) s.facebookPageSize = pageSize;
    const Json::Value& device = getObject(root, "device");
    s.platform = getString(device, "platform", s.platform);
    s.appVersion = getString(device, "appVer", s.appVersion);
    s.buildVersion = getString(device, "buildVer", s.buildVersion);
    s.osName = getString(device, "os", s.osName);
    s.deviceName = getString(device, "deviceName", s.deviceName);
    s.language = getString(device, "language", s.language);
    s.country = getString(device, "country", s.country);
    s.timeZone = getInt(device, "timeZone", s.timeZone);
    const Json::Value& downloads = getObject(root, "downloads");
    s.downloadTimeoutSeconds = getDouble(downloads, "timeoutSeconds", s.downloadTimeoutSeconds);
    // The default of 4 * 1024 * 1024 is 4194304, so the narrowing cast of the fallback loses
    // nothing.
    const unsigned int maxBytes =
        getUInt(downloads, "maxBytes", static_cast<unsigned int>(s.maxDownloadBytes));
    s.maxDownloadBytes = maxBytes;
    s.maxPictureSide = std::max(1, getInt(downloads, "maxPictureSide", s.maxPictureSide));
    return s;
}

DesktopHostSettings DesktopHostSettings::load(const std::string& path) {
    std::error_code error;
    // This overload reports trouble through the error code instead of throwing, so a path that
    // cannot be examined counts as missing and gives the defaults without a log line.
    if (!std::filesystem::exists(path, error)) return {};
    Json::Value root;
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    // Valid JSON of another kind, such as a bare array, is turned down too, since fromJson looks
    // up members by name.
    if (!frame::json::parse(text, root) || !root.isObject()) {
        engine::log("DesktopHost: %s is not a JSON object; the default answers are used",
                    path.c_str());
        return {};
    }
    return fromJson(root);
}

}  // namespace desktop
