#pragma once
// Serves a CloudService over plain HTTP on 127.0.0.1 only, applying each endpoint's configured
// misbehaviour, plus the loopback admin requests (see README.md).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "tools/cloud-server/cloud_service.h"

namespace httplib {
class Server;
class Request;
class Response;
}  // namespace httplib

namespace cloud_server {

constexpr const char* kLoopbackHost = "127.0.0.1";

class HttpServer {
public:
    explicit HttpServer(CloudService& service);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1:`port`, or a free port when `port` is 0. The bound port, or -1.
    int bind(int port);
    // Serves until stop(); call once after bind(), usually on a thread of its own. Ignores
    // SIGPIPE process-wide.
    bool run();
    // Ends waiting delays and silent answers and stops serving. Any thread, any number of times.
    void stop();
    bool isRunning() const;
    // Waits until run() serves; false after `timeout`.
    bool waitUntilRunning(std::chrono::milliseconds timeout) const;
    int port() const { return _port; }

    // Called on a server thread when POST /admin/shutdown arrives (after its answer is built).
    void setShutdownHandler(std::function<void()> handler);

private:
    void serveEndpoint(const std::string& path, const httplib::Request& request,
                       httplib::Response& response);
    void serveAdmin(const httplib::Request& request, httplib::Response& response,
                    const std::function<Reply()>& work);
    // Waits up to `milliseconds` (forever when negative); false when stopped meanwhile.
    bool pause(int milliseconds);

    CloudService& _service;
    std::unique_ptr<httplib::Server> _server;
    int _port = -1;
    std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::function<void()> _shutdownHandler;
};

}  // namespace cloud_server
