/*
 * Runs HttpClient against a real HTTP server on the loopback interface and checks delivery,
 * failures, logging, target lifetime, cancelling and shutdown. A request is sent from the test
 * thread, performed on the client's worker and reported to its callback in a later frame, which
 * the headless driver steps. The /slow route holds a transfer open, so a test can remove, cancel
 * or destroy things while it is known to be in flight. Upper time limits then show that the client
 * didn't sit out the server's delay. Probe nodes tell when the client has let go of a request's
 * target.
 */
#include "engine/network/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/network/http_request.h"
#include "engine/network/http_response.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/network/http_delivery.h"
#include "tests/engine/network/network_test_support.h"

namespace engine {
namespace {

using network_test::Delivery;
using network_test::LoopbackServer;
using network_test::recordingRequest;
using network_test::RefusingPort;
using network_test::stepUntil;
using Type = HttpRequest::Type;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time can't upset the limits checked with it.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A node that notes when it is freed.
class ProbeNode : public Node {
public:
    // The flag belongs to the test and is written from the destructor, so it has to outlive the
    // node.
    explicit ProbeNode(bool* freed) : _freed(freed) {}
    ~ProbeNode() override { *_freed = true; }

private:
    bool* _freed;
};

// A loopback server with:
//   POST /score  records the body and Content-Type, answers 200 with JSON and "X-Reply: yes";
//   GET  /ok     answers 200 "fine";
//   GET  /slow   hangs until released (at most 5 s), then answers 200;
//   anything else: 404 "nothing here".
class HttpClientTest : public ::testing::Test {
protected:
    // Routes are registered before the server starts. If it can't start, the fatal assertion keeps
    // the test body from running, while TearDown still does its work.
    void SetUp() override {
        HttpClient::destroyInstance();
        server.server().Post("/score", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the server's threads and the test reads these strings from its own,
            // so both sides take the mutex.
            std::lock_guard<std::mutex> lock(receivedMutex);
            receivedBody = request.body;
            receivedContentType = request.get_header_value("Content-Type");
            response.set_header("X-Reply", "yes");
            response.set_content("{\"rank\":3}", "application/json");
        });
        server.server().Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("fine", "text/plain");
        });
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            server.hang(5);
            response.set_content("late", "text/plain");
        });
        // The handler is called for other error statuses too; only a 404 gets this body.
        server.server().set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.status == 404) response.set_content("nothing here", "text/plain");
        });
        ASSERT_TRUE(server.start());
        client = HttpClient::getInstance();
    }
    void TearDown() override {
        // The client goes first, so that its worker has ended any transfer before the server is
        // stopped.
        HttpClient::destroyInstance();
        server.stop();
    }

    // Handing over inFrame lets the callback record that it ran within a step. Returns false when
    // the callback hasn't run within the given seconds.
    bool stepUntilCalled(const Delivery& delivery, double seconds = 5) {
        return stepUntil(driver, [&] { return delivery.calls > 0; }, seconds, &inFrame);
    }

    testing::HeadlessDriver driver;
    LoopbackServer server;
    HttpClient* client = nullptr;
    bool inFrame = false;
    std::mutex receivedMutex;
    std::string receivedBody;
    std::string receivedContentType;
};

TEST_F(HttpClientTest, PostReachesTheServerAndItsReplyTheCallbackInTheNextFrame) {
    Delivery delivery;
    HttpRequest* request = recordingRequest(Type::Post, server.url("/score"), delivery, inFrame);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    // The name holds a character outside ASCII, so the comparison on the server's side also shows
    // that the body's bytes arrive unchanged.
    request->setRequestData(R"({"score":1200,"name":"Zoë"})");
    request->setTag("submit score");
    client->send(request);

    // Performed on the worker; the reply waits for a frame.
    ASSERT_TRUE(client->waitForReplies(5));
    // The reply is already there, but no frame has been stepped since, so the callback may not
    // have run.
    EXPECT_EQ(delivery.calls, 0);
    inFrame = true;
    driver.step();
    inFrame = false;

    ASSERT_EQ(delivery.calls, 1);
    EXPECT_TRUE(delivery.onTestThread);
    EXPECT_TRUE(delivery.inFrame);
    EXPECT_TRUE(delivery.succeeded);
    EXPECT_EQ(delivery.code, 200);
    EXPECT_EQ(delivery.body, "{\"rank\":3}");
    EXPECT_EQ(delivery.replyHeader, "yes");
    EXPECT_EQ(delivery.error, "");
    EXPECT_EQ(delivery.request, request);
    EXPECT_EQ(delivery.client, client);
    {
        std::lock_guard<std::mutex> lock(receivedMutex);
        EXPECT_EQ(receivedBody, R"({"score":1200,"name":"Zoë"})");
        EXPECT_EQ(receivedContentType, "application/json; charset=utf-8");
    }
    // A request that succeeds leaves no trace in the log.
    EXPECT_TRUE(driver.logLines().empty());
    EXPECT_EQ(client->pendingCount(), 0u);

    // Further frames must not deliver the same reply again.
    driver.steps(3);
    EXPECT_EQ(delivery.calls, 1);
}

// The URL is a std::string because it is put together at run time from the server's address; the
// other texts are literals.
struct FailureCase {
    const char* name;
    std::string url;
    double timeout;
    int code;
    const char* errorContains;
    const char* body;
};

// A 404 is an answer from the server, so its code and body reach the callback. A refused
// connection and a time-out have no status and report -1.
TEST_F(HttpClientTest, FailuresReachTheCallbackWithTheirCodeAndOneLogLine) {
    RefusingPort refusing;
    const FailureCase cases[] = {
        {"not found", server.url("/missing"), 5, 404, "HTTP 404", "nothing here"},
        {"refused", refusing.url("/score"), 5, -1, "connect", ""},
        {"time-out", server.url("/slow"), 0.2, -1, "timed out", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line counts at the end are per case, so lines of the previous case have to go.
        driver.clearLog();
        Delivery delivery;
        HttpRequest* request = recordingRequest(Type::Get, c.url, delivery, inFrame);
        request->setTimeout(c.timeout);
        request->setTag(c.name);
        auto start = Clock::now();
        client->send(request);
        ASSERT_TRUE(stepUntilCalled(delivery));
        // For the time-out row this separates the request's own limit of 0.2 s from the 5 s for
        // which the server may hang.
        EXPECT_LT(secondsSince(start), 3.0);
        EXPECT_EQ(delivery.calls, 1);
        EXPECT_TRUE(delivery.onTestThread);
        EXPECT_TRUE(delivery.inFrame);
        EXPECT_FALSE(delivery.succeeded);
        EXPECT_EQ(delivery.code, c.code);
        EXPECT_NE(delivery.error.find(c.errorContains), std::string::npos) << delivery.error;
        EXPECT_EQ(delivery.body, c.body);
        EXPECT_EQ(driver.countLogLines("HttpClient"), 1u);
        // The tag is looked for in its quotes, so the single line has to name the request that
        // failed.
        EXPECT_EQ(driver.countLogLines(std::string("\"") + c.name + "\""), 1u);
    }
}

TEST_F(HttpClientTest, LogLineNamesTheUrlWithoutQueryCredentialsHeadersOrBody) {
    Delivery delivery;
    std::string url = server.url("/missing");
    // Puts a user name and password in front of the host, the form in which a URL carries
    // credentials.
    url.insert(url.find("127."), "player:hunter2@");
    // The markers are numbered by place: 1 in the query, 2 in the fragment, 3 in a header, 4 in
    // the body. One search for their common part covers all four.
    HttpRequest* request = recordingRequest(Type::Post, url + "?token=SECRET1#SECRET2", delivery, inFrame);
    request->setHeaders({"Authorization: Bearer SECRET3"});
    request->setRequestData("password=SECRET4");
    request->setTag("login");
    client->send(request);
    ASSERT_TRUE(stepUntilCalled(delivery));

    EXPECT_EQ(delivery.code, 404);
    ASSERT_EQ(driver.logLines().size(), 1u);
    const std::string& line = driver.logLines()[0];
    EXPECT_NE(line.find("\"login\""), std::string::npos) << line;
    // The path must be followed directly by " failed", which leaves no room for a query or
    // fragment.
    EXPECT_NE(line.find(server.url("/missing") + " failed: HTTP 404"), std::string::npos) << line;
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

TEST_F(HttpClientTest, RemovedTargetIsKeptUntilItsReplyAndFreedAfter) {
    Scene* scene = Scene::create();
    driver.run(scene);
    bool freed = false;
    auto* layer = new ProbeNode(&freed);
    layer->init();
    // Gives up the reference from new at the end of a frame, so that the scene and the request are
    // the ones left holding the layer.
    layer->autorelease();
    scene->addChild(layer);

    Delivery delivery;
    bool layerAliveInCallback = false;
    HttpRequest* request = recordingRequest(Type::Get, server.url("/slow"), delivery, inFrame, layer);
    // The recording callback is fetched before it is replaced, and the new one holds a copy of it,
    // so delivery is still recorded along with the layer's state.
    auto record = request->getResponseCallback();
    request->setResponseCallback(layer, [&, record](HttpClient* c, HttpResponse* response) {
        layerAliveInCallback = !freed;
        record(c, response);
    });
    client->send(request);
    // Makes sure that the transfer is under way before the layer is removed.
    ASSERT_TRUE(server.waitForHangingHandler(5));

    // The layer leaves the screen, cleaned up; only the request holds it now.
    layer->removeFromParent();
    // Gives the autorelease pool time to drop its reference; if the request didn't hold the layer,
    // it would be freed here.
    driver.steps(3);
    EXPECT_FALSE(freed);
    EXPECT_EQ(delivery.calls, 0);

    server.releaseHangingHandlers();
    ASSERT_TRUE(stepUntilCalled(delivery));
    EXPECT_TRUE(layerAliveInCallback);
    EXPECT_EQ(delivery.body, "late");
    // The request lets go of the layer once the callback is done, so it is gone by the end of that
    // step.
    EXPECT_TRUE(freed);
}

TEST_F(HttpClientTest, CancelledTargetGetsNothingAndItsTransferStops) {
    bool cancelledFreed = false;
    bool keptFreed = false;
    auto* cancelled = new ProbeNode(&cancelledFreed);
    auto* kept = new ProbeNode(&keptFreed);

    Delivery slowDelivery;
    Delivery okDelivery;
    client->send(recordingRequest(Type::Get, server.url("/slow"), slowDelivery, inFrame, cancelled));
    client->send(recordingRequest(Type::Get, server.url("/ok"), okDelivery, inFrame, kept));
    // Drops the references from new, which leaves each node to its request alone. The pointer can
    // still be used for cancelling because that request is pending.
    cancelled->release();
    kept->release();
    // Cancelling has to hit a running transfer here, not one that is still queued.
    ASSERT_TRUE(server.waitForHangingHandler(5));

    auto start = Clock::now();
    client->cancelRequestsForTarget(cancelled);
    // The hanging transfer is abandoned, so the next request is performed long before the
    // server would have answered.
    ASSERT_TRUE(client->waitForReplies(3));
    EXPECT_LT(secondsSince(start), 3.0);
    ASSERT_TRUE(stepUntilCalled(okDelivery));
    driver.steps(3);

    EXPECT_EQ(slowDelivery.calls, 0);
    EXPECT_EQ(okDelivery.calls, 1);
    EXPECT_EQ(okDelivery.body, "fine");
    EXPECT_TRUE(cancelledFreed);
    EXPECT_TRUE(keptFreed);
    // Cancelling is no failure, so it isn't logged as one.
    EXPECT_EQ(driver.countLogLines("HttpClient"), 0u);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, DestroyWithARequestInFlightReturnsPromptlyAndDeliversNothing) {
    bool freed = false;
    auto* target = new ProbeNode(&freed);
    Delivery delivery;
    client->send(recordingRequest(Type::Get, server.url("/slow"), delivery, inFrame, target));
    target->release();
    ASSERT_TRUE(server.waitForHangingHandler(5));

    auto start = Clock::now();
    HttpClient::destroyInstance();
    // Well below the 5 s hang, so destroying the client has to break off the transfer instead of
    // waiting for it.
    EXPECT_LT(secondsSince(start), 2.0);
    // The client pointer is stale from here on; stepping the driver shows that no callback was
    // left behind for a later frame.
    driver.steps(3);
    EXPECT_EQ(delivery.calls, 0);
    EXPECT_TRUE(freed);
}

TEST_F(HttpClientTest, ReplyPostedBeforeDestroyIsNotDeliveredToTheNextClient) {
    Delivery delivery;
    client->send(recordingRequest(Type::Get, server.url("/ok"), delivery, inFrame));
    // The reply now waits for a frame, and the client is destroyed before one is stepped.
    ASSERT_TRUE(client->waitForReplies(5));
    HttpClient::destroyInstance();

    HttpClient* next = HttpClient::getInstance();
    Delivery nextDelivery;
    next->send(recordingRequest(Type::Get, server.url("/ok"), nextDelivery, inFrame));
    ASSERT_TRUE(stepUntilCalled(nextDelivery));
    // Two more frames, so that a leftover reply of the first client would have had its chance to
    // show up.
    driver.steps(2);
    EXPECT_EQ(delivery.calls, 0);
    EXPECT_EQ(nextDelivery.calls, 1);
}

}  // namespace
}  // namespace engine
