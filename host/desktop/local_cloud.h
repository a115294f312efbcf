#pragma once
// The local cloud server inside the desktop game: the cloud-function and saga account endpoints
// on a free 127.0.0.1 port, served from a thread of their own; the game's cloud-function
// requests are sent there too, unless told otherwise, for as long as it runs.
#include <json/json.h>

#include <memory>
#include <string>
#include <thread>

#include "tools/cloud-server/server_config.h"

namespace cloud_server {
class CloudService;
class HttpServer;
}  // namespace cloud_server

namespace desktop {

class LocalCloud {
public:
    // The store's file in the desktop host's data folder: bonus days, tokens, players and
    // requests are kept between runs.
    static constexpr const char* DATABASE_FILE = "local-cloud.sqlite";

    // Serves with `salt` (the game's checksum salt) over the SQLite store at `databasePath`
    // (":memory:" keeps nothing) and, with `takeCloudRequests`, sends the game's cloud-function
    // requests to it. Null with the reason in `error` when the salt is empty or the store or
    // the port cannot be opened.
    static std::unique_ptr<LocalCloud> start(const std::string& salt,
                                             const std::string& databasePath, std::string& error,
                                             bool takeCloudRequests = true);
    // The same with the behaviour of `config` (its salt included).
    static std::unique_ptr<LocalCloud> start(cloud_server::ServerConfig config,
                                             const std::string& databasePath, std::string& error,
                                             bool takeCloudRequests = true);
    // Applies the behaviour settings file `path` (daily bonus, page size, faults per endpoint;
    // tools/cloud-server/README.md) over `config`. False with "path: reason" otherwise.
    static bool readBehaviour(const std::string& path, cloud_server::ServerConfig& config,
                              std::string& error);
    // Sends cloud-function requests to the configured service again, then stops serving.
    ~LocalCloud();
    LocalCloud(const LocalCloud&) = delete;
    LocalCloud& operator=(const LocalCloud&) = delete;

    // Adds the world's players, friendships and scores (tools/cloud-server/README.md); false
    // with the reason when the document is refused.
    bool seedWorld(const Json::Value& world, std::string& error);

    // "http://127.0.0.1:PORT".
    const std::string& baseAddress() const { return _baseAddress; }

private:
    LocalCloud() = default;

    std::unique_ptr<cloud_server::CloudService> _service;
    std::unique_ptr<cloud_server::HttpServer> _http;
    std::thread _thread;
    std::string _baseAddress;
};

}  // namespace desktop
