#pragma once
// The cloud-function requests as plain data: address, the one header, the JSON body with its
// "checksum", and the tag that routes and mutes the reply. Building a request sends nothing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace frame::cloud {

// Paths, which are also the requests' tags.
inline constexpr const char* CHECK_DAILY_BONUS = "/checkDailyBonus";
inline constexpr const char* UPDATE_REMOTE_TOKEN = "/updateRemoteToken";
inline constexpr const char* GET_FB_FRIEND_SCORES = "/getFbFriendScores";
inline constexpr const char* GET_FB_FRIEND_SCORES_FOR_LEVEL = "/getFbFriendScoresForLevel";
inline constexpr const char* SEND_FRIEND_REQUESTS = "/sendFriendRequests";

inline constexpr const char* JSON_CONTENT_TYPE_HEADER =
    "Content-Type: application/json; charset=utf-8";

// The first page of friends' levels asked after the installed friends are known.
inline constexpr int FRIEND_SCORES_PAGE_SIZE = 25;

struct CloudRequest {
    std::string url;
    std::string header;  // exactly one "Name: value" line
    std::string body;    // styled JSON, members in name order
    std::string tag;
};

// What "/checkDailyBonus" reports about the device.
struct DailyBonusDevice {
    std::string deviceId;
    std::string platform;
    std::string appVersion;
    std::string buildVersion;
    std::string osName;
    std::string deviceName;
    bool jailBroken = false;
    std::string language;
    std::string country;
    int timeZone = 0;
};

// The device-bound requests (daily bonus, push token) go out only for a known device.
bool canSendDeviceRequest(const std::string& deviceId);

CloudRequest checkDailyBonusRequest(const DailyBonusDevice& device);
CloudRequest updateRemoteTokenRequest(const std::string& deviceId, const std::string& token);
CloudRequest friendScoresRequest(const std::string& facebookId, int start, int limit);
CloudRequest friendScoresForLevelRequest(const std::string& facebookId, int level);
CloudRequest friendRequestsRequest(const std::string& facebookId, const std::string& requestId,
                                   const std::vector<std::string>& recipients);

// Where requests go: the configured service address followed by `path`, or the local server's
// address when one is in use.
std::string apiLink(const std::string& path);
// As apiLink, then "?k=v&..." in key order with every key and value percent-encoded.
std::string apiLink(const std::string& path, const std::map<std::string, std::string>& query);
// Every byte but the unreserved ones (letters, digits, "-._~") as %XX in capitals.
std::string percentEncode(std::string_view text);

// Sends requests to a local server instead of the configured service. Accepted only for plain
// HTTP on the loopback host with an optional port and nothing after it
// ("http://127.0.0.1:8080", "http://localhost:8080"); false, changing nothing, otherwise.
bool useLocalServer(const std::string& baseAddress);
// Back to the configured service.
void useConfiguredServer();
// The local server's address, or empty.
const std::string& localServerAddress();

}  // namespace frame::cloud
