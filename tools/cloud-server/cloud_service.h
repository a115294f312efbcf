#pragma once
// The five cloud-function endpoints and the saga account's as a function from (path,
// Content-Type, body) to a reply, over the store. Every reply body is the envelope {"status", "message", "data"}: status 0 with
// the endpoint's data on success; status 2 with a reason when the request is refused (wrong
// checksum, body not a JSON object, a member missing or of the wrong type). Thread-safe.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tools/cloud-server/server_config.h"
#include "tools/cloud-server/storage.h"

namespace cloud_server {

// Seconds since 1970-01-01 UTC.
using Clock = std::function<std::int64_t()>;
std::int64_t systemClock();

constexpr int kStatusSuccess = 0;
constexpr int kStatusServerError = 1;  // the store failed (sent with HTTP 500)
constexpr int kStatusRefused = 2;

constexpr const char* kInvalidChecksumMessage = "Invalid checksum";

struct Reply {
    int httpStatus = 200;
    std::string body;
};

// The compact envelope text; with `dataAsString` the data goes as a JSON string holding its text.
std::string envelope(int status, const std::string& message, const Json::Value& data,
                     bool dataAsString = false);

// Reads a world document {"players": [...], "scores": [...]} (see README.md).
bool parseWorld(const Json::Value& value, World& world, std::string& error);

class CloudService {
public:
    CloudService(std::unique_ptr<Storage> storage, ServerConfig config, Clock clock = systemClock);

    // One endpoint request. An unknown path answers 404.
    Reply handle(const std::string& path, const std::string& contentType, const std::string& body);

    // Adds the world's players, friendships and scores: status 0 with the counts, or 2.
    Reply seedWorld(const std::string& body);
    bool seedWorld(const Json::Value& world, std::string& error);
    // {"requests": [{"requestId", "facebookId", "listRecipients", "receivedAt"}]} in arrival order.
    Reply listFriendRequests();
    // {"userId", "facebookId", "facebookName"}: gives a saga player a Facebook account.
    Reply bindFacebook(const std::string& body);

    // The behaviour for the next request of `path`, with its fault only when the request falls
    // in the behaviour's fault window (counted per endpoint since the behaviour was set).
    EndpointBehaviour behaviourForRequest(const std::string& path);

    ServerConfig config() const;
    void setConfig(ServerConfig config);
    EndpointBehaviour behaviour(const std::string& path) const;
    void setBehaviour(const std::string& path, const EndpointBehaviour& behaviour);
    void setClock(Clock clock);

    // Runs `work(Storage&)` serialised with the requests.
    template <class Work>
    auto withStorage(Work&& work) {
        std::lock_guard<std::mutex> lock(_mutex);
        return work(*_storage);
    }

private:
    Reply checkDailyBonus(const Json::Value& request, bool dataAsString);
    Reply updateRemoteToken(const Json::Value& request, bool dataAsString);
    Reply getFriendScores(const Json::Value& request, const EndpointBehaviour& behaviour);
    Reply getFriendScoresForLevel(const Json::Value& request, bool dataAsString);
    Reply sendFriendRequests(const Json::Value& request, bool dataAsString);
    // The saga account (cloud_service_account.cpp).
    Reply handleAccount(const std::string& path, const Json::Value& request, bool dataAsString);
    Reply logInDevice(const Json::Value& request, bool dataAsString);
    Reply getPlayer(const Json::Value& request, bool dataAsString);
    Reply mergePlayData(const Json::Value& request, bool dataAsString);
    Reply changeGold(const Json::Value& request, GoldOperation operation, bool dataAsString);
    Reply getInbox(const Json::Value& request, bool dataAsString);
    Reply acknowledgeInbox(const Json::Value& request, bool dataAsString);
    Reply sendLifeBack(const Json::Value& request, bool dataAsString);
    Reply updateInstalledFriends(const Json::Value& request, bool dataAsString);
    Reply updatePushInfo(const Json::Value& request, bool dataAsString);
    Reply playerReply(const std::string& userId, bool dataAsString);
    // The offline Facebook account's (cloud_service_facebook.cpp).
    Reply handleFacebook(const std::string& path, const Json::Value& request, bool dataAsString);
    Reply getFacebookFriends(const Json::Value& request, bool dataAsString);
    Reply linkFacebook(const Json::Value& request, bool dataAsString);
    Reply switchFacebookPlayer(const Json::Value& request, bool dataAsString);
    Reply signUpFacebookPlayer(const Json::Value& request, bool dataAsString);
    // A type-1 message (a life asked for) to each recipient of a recorded friend request.
    bool giveFriendRequestMessages(const FriendRequest& request);
    bool checksumMatches(const std::string& text, const std::string& given) const;

    mutable std::mutex _mutex;
    std::unique_ptr<Storage> _storage;
    ServerConfig _config;
    Clock _clock;
    std::map<std::string, int> _requestsSeen;  // per endpoint, since its behaviour was set
};

}  // namespace cloud_server
