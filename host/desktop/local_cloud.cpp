/*
 * Runs the cloud server inside the process: start() opens the storage, builds the service and the
 * HTTP server on it, binds a port, runs the server on its own thread and may then point the game's
 * requests at it. The destructor undoes these steps in reverse, and also cleans up after a start
 * that fails halfway.
 */
#include "host/desktop/local_cloud.h"

#include <chrono>
#include <utility>

#include "frame/cloud/cloud_request.h"
#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/http_server.h"

namespace desktop {

std::unique_ptr<LocalCloud> LocalCloud::start(const std::string& salt,
                                              const std::string& databasePath, std::string& error,
                                              bool takeCloudRequests) {
    cloud_server::ServerConfig config;
    config.salt = salt;
    return start(std::move(config), databasePath, error, takeCloudRequests);
}

bool LocalCloud::readBehaviour(const std::string& path, cloud_server::ServerConfig& config,
                               std::string& error) {
    Json::Value behaviour;
    if (!cloud_server::readJsonFile(path, behaviour, error)) return false;
    if (!cloud_server::applyServerConfig(behaviour, config, error)) {
        // Only this error gets the path put in front; the one from readJsonFile is passed on as it
        // came.
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::unique_ptr<LocalCloud> LocalCloud::start(cloud_server::ServerConfig config,
                                              const std::string& databasePath, std::string& error,
                                              bool takeCloudRequests) {
    if (config.salt.empty()) {
        error = "the game's settings have no checksum salt";
        return nullptr;
    }
    std::unique_ptr<cloud_server::Storage> storage =
        cloud_server::Storage::open(databasePath, error);
    if (!storage) return nullptr;

    // From here on the object owns whatever has been started, so each early return below runs the
    // destructor.
    std::unique_ptr<LocalCloud> cloud(new LocalCloud());
    cloud->_service = std::make_unique<cloud_server::CloudService>(std::move(storage), config);
    // The server refers to the service, so _service is declared before _http and is destroyed
    // after it.
    cloud->_http = std::make_unique<cloud_server::HttpServer>(*cloud->_service);
    // Port 0 lets the system pick a free one; the result is the port actually bound.
    const int port = cloud->_http->bind(0);
    if (port <= 0) {
        error = std::string("cannot listen on ") + cloud_server::kLoopbackHost;
        return nullptr;
    }
    cloud->_thread = std::thread([server = cloud->_http.get()] { server->run(); });
    if (!cloud->_http->waitUntilRunning(std::chrono::seconds(5))) {
        error = "the server did not start";
        return nullptr;  // the destructor stops and joins the thread
    }
    // Set before useLocalServer, since the destructor recognises its own redirection by this
    // address.
    cloud->_baseAddress =
        std::string("http://") + cloud_server::kLoopbackHost + ":" + std::to_string(port);
    if (takeCloudRequests && !frame::cloud::useLocalServer(cloud->_baseAddress)) {
        error = "the game refused the address " + cloud->_baseAddress;
        return nullptr;
    }
    return cloud;
}

LocalCloud::~LocalCloud() {
    // Requests that now go to some other address are left as they are.
    if (!_baseAddress.empty() && frame::cloud::localServerAddress() == _baseAddress)
        frame::cloud::useConfiguredServer();
    // stop() comes before join(), which waits for run() to return. The thread is not joinable if
    // start() failed before creating it.
    if (_http) _http->stop();
    if (_thread.joinable()) _thread.join();
}

bool LocalCloud::seedWorld(const Json::Value& world, std::string& error) {
    return _service->seedWorld(world, error);
}

}  // namespace desktop
