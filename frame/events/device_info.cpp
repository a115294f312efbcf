/*
 * Fills the device record from the host's JSON and answers questions about it. There are two ways
 * in: Deserialize overwrites the members and falls back to defaults, while mergeCarried changes
 * only what a later record carries with the right type. Both leave the push token alone when the
 * record has no text for it. The language and country checks share one case-blind comparison.
 */
#include "frame/events/device_info.h"

#include <cctype>

#include "frame/storage/json_access.h"

namespace {

bool isVietnamCode(const std::string& code) {
    // tolower is undefined for negative values, so each char goes through unsigned char first;
    // "VN" and "Vi" both match.
    std::string lower;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "vn" || lower == "vi";
}

}  // namespace

void DeviceInfo::Serialize(Json::Value&) {}

void DeviceInfo::Deserialize(Json::Value& root) {
    using namespace frame::json;
    _platform = getString(root, "platform");
    _deviceId = getString(root, "UID");
    _appVersion = getString(root, "appVer");
    _buildVersion = getString(root, "buildVer");
    _osName = getString(root, "os");
    _deviceName = getString(root, "deviceName");
    _jailBroken = getBool(root, "jailBroken", false);
    _language = getString(root, "language");
    _country = getString(root, "country");
    _timeZone = getInt(root, "timeZone", 0);
    _bannerRatio = getFloat(root, "bannerRatio", 0);
    if (const Json::Value* token = find(root, "token"); token && token->isString())
        _token = token->asString();
}

bool DeviceInfo::mergeCarried(const Json::Value& root) {
    using namespace frame::json;
    // Overwrites the member only when the record holds text under that name; otherwise the old
    // value stays.
    auto text = [&root](const char* name, std::string& member) {
        if (const Json::Value* value = find(root, name); value && value->isString())
            member = value->asString();
    };
    // Starting from the known id makes a record without a "UID" count as the same device.
    std::string id = _deviceId;
    text("UID", id);
    // With "A" known, a record naming "B" gives false and "A" stays, yet the other members below
    // are still taken from that record.
    const bool sameDevice = _deviceId.empty() || id == _deviceId;
    if (sameDevice) _deviceId = id;
    text("platform", _platform);
    text("appVer", _appVersion);
    text("buildVer", _buildVersion);
    text("os", _osName);
    text("deviceName", _deviceName);
    text("language", _language);
    text("country", _country);
    text("token", _token);
    if (const Json::Value* value = find(root, "jailBroken"); value && value->isBool())
        _jailBroken = value->asBool();
    if (const Json::Value* value = find(root, "timeZone"); value && value->isInt())
        _timeZone = value->asInt();
    if (const Json::Value* value = find(root, "bannerRatio"); value && value->isNumeric())
        _bannerRatio = getFloat(root, "bannerRatio", _bannerRatio);
    return sameDevice;
}

void DeviceInfo::updateRemotePushToken(const char* token) {
    if (token) _token = token;
}

void DeviceInfo::updateBannerRatio(float ratio) {
    _bannerRatio = ratio;
}

bool DeviceInfo::isVietNamese() const {
    return isVietnamCode(_language);
}

bool DeviceInfo::liveInVietNam() const {
    return isVietnamCode(_country);
}

std::string DeviceInfo::getJSONRemoteTokenInfo() const {
    Json::Value root(Json::objectValue);
    root["deviceId"] = _deviceId;
    root["platform"] = _platform;
    root["token"] = _token;
    root["deviceName"] = _deviceName;
    root["language"] = _language;
    root["country"] = _country;
    root["timeZone"] = _timeZone;
    return frame::json::toStyledText(root);
}
