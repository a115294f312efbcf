/*
 * Checks how HttpClient behaves on top of a FakeTransport, which answers from a table of replies,
 * from a responder function, or with a failure when it has neither. A test fills the transport
 * first and then hands it to the client, keeping at most a raw pointer for later questions.
 * Requests sent through the client are answered away from the frame loop, and their callbacks run
 * when the headless driver steps a frame. Tests therefore either wait for the replies and step
 * once, or step until the callback has been counted.
 */
#include "engine/network/fake_transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/network/http_client.h"
#include "engine/scene/node.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/network/http_delivery.h"
#include "tests/engine/network/network_test_support.h"

namespace engine {
namespace {

using network_test::Delivery;
using network_test::recordingRequest;
using network_test::stepUntil;
using Type = HttpRequest::Type;

// The client is a singleton, so it is destroyed before and after each test to keep transports and
// waiting replies from leaking into the next. The driver is a member and so outlives the client
// destroyed in TearDown.
class FakeTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::destroyInstance();
        client = HttpClient::getInstance();
    }
    void TearDown() override { HttpClient::destroyInstance(); }

    // Installs `transport` and keeps a pointer to it (the client owns it).
    FakeTransport* install(std::unique_ptr<FakeTransport> transport) {
        // Taken before the move, which leaves the unique_ptr null. The pointer is good only as
        // long as the client keeps this transport.
        FakeTransport* raw = transport.get();
        client->setTransport(std::move(transport));
        return raw;
    }

    testing::HeadlessDriver driver;
    HttpClient* client = nullptr;
    bool inFrame = false;
};

// One request and what its callback must report. A reply with an error status still carries its
// code and body, as the 503 row shows, whereas a transport failure has code -1.
struct AnswerCase {
    const char* name;
    Type type;
    const char* url;
    int code;
    bool succeeded;
    const char* body;
    const char* replyHeader;
    const char* errorContains;
};

const AnswerCase ANSWER_CASES[] = {
    {"table, GET", Type::Get, "https://api.test/level?id=3", 200, true, "level 3", "one", ""},
    {"table, same URL by POST", Type::Post, "https://api.test/level?id=3", 201, true, "made", "", ""},
    {"table, other query", Type::Get, "https://api.test/level?id=4", 503, false, "busy", "", "HTTP 503"},
    {"responder", Type::Put, "https://api.test/save", 204, true, "", "", ""},
    {"responder, failure", Type::Delete, "https://api.test/save", -1, false, "", "", "offline"},
};

TEST_F(FakeTransportTest, TableThenResponderAnswerOnTheMainThreadInTheNextFrame) {
    // The responder would answer a GET or POST with 204, so the other codes expected in the table
    // rows prove that the table is asked first.
    auto transport = std::make_unique<FakeTransport>([](const HttpRequest& request) {
        if (request.getRequestType() == Type::Delete) return FakeTransport::failure("offline");
        return FakeTransport::reply(204);
    });
    // The row for this reply expects "one": the spaces around the value are dropped, and the
    // second header, spelled in lower case, doesn't replace the first.
    transport->addReply(Type::Get, "https://api.test/level?id=3",
                        FakeTransport::reply(200, "level 3", {"Content-Type: text/plain", "X-Reply:  one ", "x-reply: two"}));
    // Same URL as the GET above but another reply, so the request type is part of what the table
    // matches.
    transport->addReply(Type::Post, "https://api.test/level?id=3", FakeTransport::reply(201, "made"));
    transport->addReply(Type::Get, "https://api.test/level?id=4", FakeTransport::reply(500));
    // A second reply for the same type and URL takes the place of the first: the row expects 503,
    // not 500.
    transport->addReply(Type::Get, "https://api.test/level?id=4", FakeTransport::reply(503, "busy"));
    install(std::move(transport));

    for (const auto& c : ANSWER_CASES) {
        SCOPED_TRACE(c.name);
        Delivery delivery;
        client->send(recordingRequest(c.type, c.url, delivery, inFrame));
        ASSERT_TRUE(client->waitForReplies(5));
        // The reply is ready by now, yet the callback must wait for a frame.
        EXPECT_EQ(delivery.calls, 0);
        // Raised only around the step, so a delivery that saw it set ran inside that frame.
        inFrame = true;
        driver.step();
        inFrame = false;
        ASSERT_EQ(delivery.calls, 1);
        EXPECT_TRUE(delivery.onTestThread);
        EXPECT_TRUE(delivery.inFrame);
        EXPECT_EQ(delivery.code, c.code);
        EXPECT_EQ(delivery.succeeded, c.succeeded);
        EXPECT_EQ(delivery.body, c.body);
        EXPECT_EQ(delivery.replyHeader, c.replyHeader);
        EXPECT_NE(delivery.error.find(c.errorContains), std::string::npos) << delivery.error;
    }
}

TEST_F(FakeTransportTest, WithoutAnAnswerTheRequestFails) {
    install(std::make_unique<FakeTransport>());
    Delivery delivery;
    HttpRequest* request = recordingRequest(Type::Get, "https://api.test/news?since=5", delivery, inFrame);
    request->setTag("news");
    client->send(request);
    ASSERT_TRUE(stepUntil(driver, [&] { return delivery.calls > 0; }));
    EXPECT_EQ(delivery.code, -1);
    EXPECT_FALSE(delivery.succeeded);
    // The logged URL ends before "?since=5": the query is left out of the log line.
    EXPECT_TRUE(driver.hasLogLine("HttpClient: request \"news\" to https://api.test/news failed: "
                                  "FakeTransport: no reply for this GET"));
}

// One request object is changed and sent twice. Each send must take its own copy of URL, headers
// and body, or the first transfer could go out with the second one's values.
TEST_F(FakeTransportTest, EachSendCarriesTheRequestAsItWasWhenSent) {
    // Echoes the URL, so the collected bodies show which request each reply belongs to and that
    // replies arrive in the order of sending.
    FakeTransport* transport = install(std::make_unique<FakeTransport>(
        [](const HttpRequest& request) { return FakeTransport::reply(200, request.getUrl()); }));
    int calls = 0;
    std::string bodies;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(Type::Post);
    request->setUrl("https://api.test/first");
    request->setHeaders({"X-Attempt: 1"});
    request->setRequestData("one");
    request->setTag("retry");
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        ++calls;
        bodies += response->getResponseDataString() + ";";
    });
    client->send(request);
    request->setUrl("https://api.test/second");
    request->setHeaders({"X-Attempt: 2"});
    request->setRequestData("two");
    client->send(request);
    // Both callbacks write to locals of this test, so it waits for the two of them before it looks
    // at the results.
    ASSERT_TRUE(stepUntil(driver, [&] { return calls == 2; }));

    EXPECT_EQ(bodies, "https://api.test/first;https://api.test/second;");
    auto received = transport->received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type, Type::Post);
    EXPECT_EQ(received[0].url, "https://api.test/first");
    EXPECT_EQ(received[0].headers, std::vector<std::string>{"X-Attempt: 1"});
    EXPECT_EQ(received[0].body, "one");
    EXPECT_EQ(received[0].tag, "retry");
    EXPECT_EQ(received[1].url, "https://api.test/second");
    EXPECT_EQ(received[1].headers, std::vector<std::string>{"X-Attempt: 2"});
    EXPECT_EQ(received[1].body, "two");
}

TEST_F(FakeTransportTest, CancellingCutsTheLatencyShort) {
    FakeTransport* transport = install(std::make_unique<FakeTransport>());
    // Far longer than the waits below, so the test can pass only if cancelling interrupts the
    // delay.
    transport->setLatency(30);
    transport->addReply(Type::Get, "https://api.test/slow", FakeTransport::reply(200));
    Delivery delivery;
    Node* target = Node::create();
    client->send(recordingRequest(Type::Get, "https://api.test/slow", delivery, inFrame, target));
    driver.steps(3);
    EXPECT_EQ(delivery.calls, 0);

    auto start = std::chrono::steady_clock::now();
    client->cancelRequestsForTarget(target);
    ASSERT_TRUE(client->waitForReplies(5));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    driver.steps(2);
    EXPECT_EQ(delivery.calls, 0);
    // A cancelled request must also leave the client's count, not just stay silent.
    EXPECT_EQ(client->pendingCount(), 0u);
}

}  // namespace
}  // namespace engine
