/*
 * Fills an app's texts from a JSON object and recognises the two-letter Vietnamese codes.
 */
#include "frame/cloud/app_info.h"

#include <cctype>

#include "frame/storage/json_access.h"

void AppInfo::Serialize(Json::Value&) {}

void AppInfo::Deserialize(Json::Value& root) {
    using namespace frame::json;
    appName = getString(root, "appName");
    imagePath = getString(root, "imageLink");
    appLink = getString(root, "appLink");
    language = getString(root, "language");
}

bool AppInfo::isVietNameseApp() const {
    return isVietnameseCode(language);
}

bool isVietnameseCode(const std::string& code) {
    // "VN" and "vi" pass; a longer form such as "vi-VN" fails here.
    if (code.size() != 2) return false;
    // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(code[0])));
    const char second = static_cast<char>(std::tolower(static_cast<unsigned char>(code[1])));
    return first == 'v' && (second == 'n' || second == 'i');
}
