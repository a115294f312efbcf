/*
 * Runs a CloudService over an in-memory store behind an HttpServer on a thread of its own; start()
 * binds the port before launching that thread, and stop() keeps _http, so one instance can be
 * started only once.
 */
#include "tools/cloud-server/test_server.h"

#include <chrono>
#include <utility>

namespace cloud_server {

TestServer::TestServer(ServerConfig config, Clock clock) {
    std::string error;
    std::unique_ptr<Storage> storage = Storage::open(":memory:", error);
    if (storage) _service = std::make_unique<CloudService>(std::move(storage), std::move(config), std::move(clock));
}

TestServer::~TestServer() { stop(); }

bool TestServer::start() {
    if (!_service || _http) return false;
    _http = std::make_unique<HttpServer>(*_service);
    _port = _http->bind(0);
    if (_port <= 0) return false;
    _thread = std::thread([this] { _http->run(); });
    if (_http->waitUntilRunning(std::chrono::seconds(5))) return true;
    stop();
    return false;
}

void TestServer::stop() {
    if (!_http) return;
    _http->stop();
    // The thread is not joinable when bind() failed or an earlier stop() already joined it, and
    // join() would then throw.
    if (_thread.joinable()) _thread.join();
}

int TestServer::port() const { return _port; }

std::string TestServer::baseAddress() const {
    return std::string("http://") + kLoopbackHost + ":" + std::to_string(_port);
}

}  // namespace cloud_server
