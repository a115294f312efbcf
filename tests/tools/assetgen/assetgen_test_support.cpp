/*
 * Recovers the key of the packed sheet from the settings file by joining two strings found by name
 * anywhere in its nested objects. A file that does not parse gives an empty key.
 */
#include "assetgen_test_support.h"

#include <json/json.h>

#include <functional>

namespace assetgen_test {

std::string buildImageKey() {
    std::ifstream in(SETTINGS, std::ios::binary);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors)) return {};
    // The two pieces may sit at any depth of the settings file.
    std::function<std::string(const Json::Value&, const char*)> find = [&](const Json::Value& v, const char* name) -> std::string {
        // A string member at this level wins over deeper ones. Arrays are not searched, and an
        // empty result from a child lets the search go on.
        if (v.isObject()) {
            if (v.isMember(name) && v[name].isString()) return v[name].asString();
            for (const std::string& key : v.getMemberNames()) {
                std::string found = find(v[key], name);
                if (!found.empty()) return found;
            }
        }
        return {};
    };
    return find(root, "encryptKey1") + find(root, "encryptKey2");
}

}  // namespace assetgen_test
