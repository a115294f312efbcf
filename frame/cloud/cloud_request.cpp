/*
 * Turns typed arguments into ready-to-send POST descriptions and decides which server they
 * address. A builder fills a JSON object and hands it to make together with the text its checksum
 * covers; make adds the checksum, resolves the URL through apiLink and reuses the path as the tag.
 * The local server address is the one piece of shared state, and links come from the configured
 * service while it is empty. A finished request holds its URL as text, so switching servers
 * affects only requests built afterwards.
 */
#include "frame/cloud/cloud_request.h"

#include <json/json.h>

#include "frame/storage/json_access.h"
#include "frame/ui/game_utils.h"

namespace frame::cloud {
namespace {

std::string& localAddress() {
    static std::string address;
    return address;
}

// `root` with its "checksum" over `checksumText`, as a POST of `path`.
CloudRequest make(const char* path, Json::Value root, const std::string& checksumText) {
    // Must be set before the body is serialised below. The checksum text is the bare values joined
    // without separators, not the JSON itself.
    root["checksum"] = GameUtils::getCheckSum(checksumText);
    CloudRequest request;
    request.url = apiLink(path);
    request.header = JSON_CONTENT_TYPE_HEADER;
    request.body = frame::json::toStyledText(root);
    request.tag = path;
    return request;
}

bool isLoopbackHttp(const std::string& address) {
    for (std::string_view prefix : {"http://127.0.0.1", "http://localhost"}) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (address.rfind(prefix, 0) != 0) continue;
        std::string_view rest = std::string_view(address).substr(prefix.size());
        if (rest.empty()) return true;
        // A colon and one to five digits: the port stays at or below 99999 and cannot overflow the
        // int.
        if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) return false;
        int port = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') return false;
            port = port * 10 + (c - '0');
        }
        return port >= 1 && port <= 65535;
    }
    return false;
}

}  // namespace

bool canSendDeviceRequest(const std::string& deviceId) {
    return !deviceId.empty();
}

CloudRequest checkDailyBonusRequest(const DailyBonusDevice& device) {
    // Sent as a string, not a JSON boolean, so that the body and the checksum text contain the
    // same word.
    const char* jailBroken = device.jailBroken ? "true" : "false";
    Json::Value root(Json::objectValue);
    root["uuid"] = device.deviceId;
    root["platform"] = device.platform;
    root["appVer"] = device.appVersion;
    root["buildVer"] = device.buildVersion;
    root["os"] = device.osName;
    root["deviceName"] = device.deviceName;
    root["jailBroken"] = jailBroken;
    root["language"] = device.language;
    root["country"] = device.country;
    root["timeZone"] = device.timeZone;
    // The order of these seven values is part of the checksum. Language, country and time zone
    // travel in the body but are not covered by it.
    return make(CHECK_DAILY_BONUS, std::move(root),
                device.deviceId + device.platform + device.appVersion + device.buildVersion +
                    device.osName + device.deviceName + jailBroken);
}

CloudRequest updateRemoteTokenRequest(const std::string& deviceId, const std::string& token) {
    Json::Value root(Json::objectValue);
    root["uuid"] = deviceId;
    root["token"] = token;
    return make(UPDATE_REMOTE_TOKEN, std::move(root), deviceId + token);
}

CloudRequest friendScoresRequest(const std::string& facebookId, int start, int limit) {
    Json::Value root(Json::objectValue);
    root["facebookId"] = facebookId;
    root["start"] = start;
    root["limit"] = limit;
    // For facebookId "42", start 0 and limit 25 the checksum text is "42025".
    return make(GET_FB_FRIEND_SCORES, std::move(root),
                facebookId + std::to_string(start) + std::to_string(limit));
}

CloudRequest friendScoresForLevelRequest(const std::string& facebookId, int level) {
    Json::Value root(Json::objectValue);
    root["facebookId"] = facebookId;
    root["level"] = level;
    return make(GET_FB_FRIEND_SCORES_FOR_LEVEL, std::move(root),
                facebookId + std::to_string(level));
}

CloudRequest friendRequestsRequest(const std::string& facebookId, const std::string& requestId,
                                   const std::vector<std::string>& recipients) {
    Json::Value root(Json::objectValue);
    root["facebookId"] = facebookId;
    root["requestId"] = requestId;
    // Created as an array so that an empty recipient list is written as [] and not as null.
    Json::Value list(Json::arrayValue);
    for (const std::string& recipient : recipients) list.append(recipient);
    root["listRecipients"] = std::move(list);
    return make(SEND_FRIEND_REQUESTS, std::move(root), requestId);
}

std::string apiLink(const std::string& path) {
    const std::string& local = localAddress();
    // Plain concatenation: an accepted local address never ends in a slash, so the path has to
    // bring its own.
    return local.empty() ? GameUtils::getApiLink(path, nullptr) : local + path;
}

std::string apiLink(const std::string& path, const std::map<std::string, std::string>& query) {
    std::string link = apiLink(path);
    // Becomes '&' after the first pair; an empty query leaves the link without a '?'.
    char separator = '?';
    for (const auto& [key, value] : query) {
        link += separator;
        link += percentEncode(key);
        link += '=';
        link += percentEncode(value);
        separator = '&';
    }
    return link;
}

std::string percentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // A plain char may be negative for bytes from 0x80 up, which would index outside HEX; as
        // unsigned, 0xE9 gives "%E9".
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                          byte == '_' || byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0f];
        }
    }
    return encoded;
}

bool useLocalServer(const std::string& baseAddress) {
    if (!isLoopbackHttp(baseAddress)) return false;
    localAddress() = baseAddress;
    return true;
}

void useConfiguredServer() {
    localAddress().clear();
}

// The reference is to the live setting, so a holder sees later switches; copy it to keep the old
// value.
const std::string& localServerAddress() {
    return localAddress();
}

}  // namespace frame::cloud
