/*
 * Runs a cloud server inside the test process and talks to it over real HTTP. The fixture starts a
 * new server for each test with a fixed salt and a clock read from `now`, so checksums and
 * calendar days are reproducible. Requests pass through the free functions post() and get(), which
 * turn an HTTP result into an Answer; seed() uses the same route to load players and scores.
 */
#pragma once
// A cloud server on a loopback port with a fixed salt and a settable clock, and a plain HTTP
// client to talk to it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/cloud-server/checksum.h"
#include "tools/cloud-server/test_server.h"

namespace cloud_test {

constexpr const char* kSalt = "Tk7vQ2mZp9Lx";
constexpr std::int64_t kMarch5At10 = 1709632800;  // 2024-03-05 10:00:00 UTC
constexpr const char* kJsonType = "application/json; charset=utf-8";

// When `arrived` is false, status and body keep their defaults, so a test of a lost reply has to
// look at `arrived` first.
struct Answer {
    bool arrived = false;  // false: no HTTP reply (time-out, dropped, refused)
    int status = 0;
    std::string body;
    double seconds = 0;  // how long the request took
};

inline Answer post(int port, const std::string& path, const std::string& body,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5),
                   const std::string& contentType = kJsonType) {
    // A new client per call means no connection or timeout setting carries over from one request
    // to the next.
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    auto started = std::chrono::steady_clock::now();
    httplib::Result result = client.Post(path.c_str(), body, contentType.c_str());
    Answer answer;
    // Measured before the result is examined, so failed and timed-out requests have a duration
    // too.
    answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (result) {
        answer.arrived = true;
        answer.status = result->status;
        answer.body = result->body;
    }
    return answer;
}

inline Answer get(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(5));
    httplib::Result result = client.Get(path.c_str());
    Answer answer;
    if (result) {
        answer.arrived = true;
        answer.status = result->status;
        answer.body = result->body;
    }
    return answer;
}

inline std::string sum(const std::string& text) { return cloud_server::checksum(kSalt, text); }

// A started server with kSalt, the clock at kMarch5At10 (change `now`), an in-memory store.
class CloudServerTest : public ::testing::Test {
protected:
    // The salt must be the one sum() uses, or the checksums that the tests compute would be
    // refused.
    void SetUp() override {
        cloud_server::ServerConfig config;
        config.salt = kSalt;
        config.dailyBonusReward = 500;
        // The clock is a callback, so assigning `now` affects later requests without a restart.
        server = std::make_unique<cloud_server::TestServer>(config, [this] { return now.load(); });
        ASSERT_TRUE(server->start());
    }
    void TearDown() override { server->stop(); }

    // Hides the free function of the same name inside the fixture, which is why the calls here are
    // qualified with cloud_test.
    Answer post(const std::string& path, const std::string& body,
                std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return cloud_test::post(server->port(), path, body, timeout);
    }
    void setBehaviour(const std::string& path, const cloud_server::EndpointBehaviour& behaviour) {
        server->service().setBehaviour(path, behaviour);
    }
    // Checks the envelope as well as the HTTP status, because a refused request can still arrive
    // as HTTP 200.
    void seed(const std::string& world) {
        Answer answer = cloud_test::post(server->port(), "/admin/world", world);
        ASSERT_EQ(answer.status, 200) << answer.body;
        ASSERT_NE(answer.body.find("\"status\":0"), std::string::npos) << answer.body;
    }

    // Atomic because the server can read it while the test changes it. Declared before the server,
    // it is destroyed after it, so the clock callback does not outlive its value.
    std::atomic<std::int64_t> now{kMarch5At10};
    std::unique_ptr<cloud_server::TestServer> server;
};

}  // namespace cloud_test
