#pragma once
// Helpers for tests that talk HTTP: a loopback server on an ephemeral port run on its own
// thread, a port where nothing listens, and stepping frames until something happened.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/testing/headless_driver.h"

namespace network_test {

// Register handlers on server() before start(). Plain HTTP unless given a TLS server.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {
        // One request per connection, so that stopping never waits on an idle keep-alive.
        _server->set_keep_alive_max_count(1);
    }
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *_server; }

    bool start() {
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server->listen_after_bind(); });
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server->is_running() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return _server->is_running();
    }

    void stop() {
        releaseHangingHandlers();
        if (!_thread.joinable()) return;
        _server->stop();
        _thread.join();
    }

    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port) + path;
    }
    int port() const { return _port; }

    // For a handler: notes that it started, then blocks until released or `seconds` pass.
    void hang(double seconds) {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_hanging;
        _changed.notify_all();
        _changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _released; });
    }
    // Waits until a handler has entered hang(); false after `seconds`.
    bool waitForHangingHandler(double seconds) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _hanging > 0; });
    }
    void releaseHangingHandlers() {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _hanging = 0;
    bool _released = false;
};

// A loopback port bound but not listening: connections to it are refused.
class RefusingPort {
public:
    RefusingPort() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot bind a loopback port";
            return;
        }
        _port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (_socket >= 0) ::close(_socket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    int _socket = -1;
    int _port = 0;
};

// Steps frames until `done()` holds or `seconds` of wall time pass; true when done. `inFrame`
// (when given) is true exactly while a frame runs.
inline bool stepUntil(engine::testing::HeadlessDriver& driver, const std::function<bool()>& done,
                      double seconds = 5, bool* inFrame = nullptr) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (inFrame) *inFrame = true;
        driver.step();
        if (inFrame) *inFrame = false;
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace network_test
