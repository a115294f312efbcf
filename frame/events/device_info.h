#pragma once
// What the host reports about the device (UpdateDeviceInfo): platform, versions, names,
// language and country, time zone, banner ratio and the push token.
#include <string>

#include "frame/storage/json_serializer.h"

class DeviceInfo : public IJsonSerializable {
public:
    // Writes nothing: the record only travels from the host.
    void Serialize(Json::Value& root) override;
    // Members that are missing or of another type read as empty, false or 0; a missing, null or
    // non-text "token" keeps the token the record holds.
    void Deserialize(Json::Value& root) override;
    // A later record: only the members it carries (with their type) change. A device id, once
    // known, stays: false when the record named another one, which is not taken.
    bool mergeCarried(const Json::Value& root);

    const std::string& getPlatform() const { return _platform; }
    const std::string& getDeviceId() const { return _deviceId; }
    const std::string& getAppVersion() const { return _appVersion; }
    const std::string& getBuildVersion() const { return _buildVersion; }
    const std::string& getOsName() const { return _osName; }
    const std::string& getDeviceName() const { return _deviceName; }
    bool isJailBroken() const { return _jailBroken; }
    const std::string& getLanguage() const { return _language; }
    const std::string& getCountry() const { return _country; }
    int getTimeZone() const { return _timeZone; }
    // Banner height / screen height; 0 when unknown.
    float getBannerRatio() const { return _bannerRatio; }

    // A null token changes nothing.
    void updateRemotePushToken(const char* token);
    void updateBannerRatio(float ratio);

    // The language (any letter case) is "vn" or "vi".
    bool isVietNamese() const;
    // The country (any letter case) is "vn" or "vi".
    bool liveInVietNam() const;
    // Styled JSON of "deviceId", "platform", "token", "deviceName", "language", "country"
    // (texts) and "timeZone" (int), for the cloud account's push record.
    std::string getJSONRemoteTokenInfo() const;

private:
    std::string _platform;
    std::string _deviceId;
    std::string _appVersion;
    std::string _buildVersion;
    std::string _osName;
    std::string _deviceName;
    bool _jailBroken = false;
    std::string _language;
    std::string _country;
    int _timeZone = 0;
    float _bannerRatio = 0;
    std::string _token;
};
