#pragma once
// The cloud server in-process for tests: an in-memory store, served on a free 127.0.0.1 port
// from a thread of its own until stop() or destruction.
//
//     cloud_server::ServerConfig config;
//     config.salt = "...";
//     cloud_server::TestServer server(config);
//     ASSERT_TRUE(server.start());
//     client.setBaseAddress(server.baseAddress());   // "http://127.0.0.1:PORT"
#include <memory>
#include <string>
#include <thread>

#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/http_server.h"

namespace cloud_server {

class TestServer {
public:
    explicit TestServer(ServerConfig config, Clock clock = systemClock);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Binds a free loopback port and serves; false when the store or the port fails.
    bool start();
    // Ends pending delays and silent answers, stops serving and joins the thread.
    void stop();

    int port() const;
    std::string baseAddress() const;

    // Settings, clock and store can be changed while serving.
    CloudService& service() { return *_service; }

private:
    std::unique_ptr<CloudService> _service;
    std::unique_ptr<HttpServer> _http;
    std::thread _thread;
    int _port = -1;
};

}  // namespace cloud_server
