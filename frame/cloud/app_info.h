#pragma once
// One promotion app: name, icon path under the list's base address, store link, language.
#include <string>
#include <utility>

#include "frame/storage/json_serializer.h"

class AppInfo : public IJsonSerializable {
public:
    // `baseUrl`: the "baseUrl" of the list the app came in.
    explicit AppInfo(std::string baseUrl = "") : baseUrl(std::move(baseUrl)) {}

    // Only ever read from the host's list.
    void Serialize(Json::Value& root) override;
    // "appName", "imageLink", "appLink", "language": texts, empty when missing or not texts.
    void Deserialize(Json::Value& root) override;

    const std::string& getAppName() const { return appName; }
    // The base address followed directly by the image path.
    std::string getImageLink() const { return baseUrl + imagePath; }
    const std::string& getAppLink() const { return appLink; }
    const std::string& getLanguage() const { return language; }
    // The language, lower-cased, is "vn" or "vi".
    bool isVietNameseApp() const;

private:
    std::string baseUrl;
    std::string appName;
    std::string imagePath;
    std::string appLink;
    std::string language;
};

// `code` lower-cased is "vn" or "vi" (the language and country tests of the device as well).
bool isVietnameseCode(const std::string& code);
