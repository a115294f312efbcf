#pragma once
// Answers requests without a network, for tests of code that talks to a server. Replies
// still come through HttpClient's worker and the next frame, as real ones do.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/network/http_request.h"
#include "engine/network/http_transport.h"

namespace engine {

class FakeTransport : public HttpTransport {
public:
    // Runs on the worker thread.
    using Responder = std::function<HttpResult(const HttpRequest&)>;

    // A copy of what a request carried.
    struct Received {
        HttpRequest::Type type;
        std::string url;
        std::vector<std::string> headers;
        std::string body;
        std::string tag;
    };

    // `responder` answers what the table does not; without one such requests get -1.
    explicit FakeTransport(Responder responder = nullptr) : _responder(std::move(responder)) {}

    // A status with a body and optional "Name: value" headers.
    static HttpResult reply(int responseCode, std::string_view body = {}, std::vector<std::string> headers = {});
    // No reply: code -1 with `error`.
    static HttpResult failure(std::string error);

    // The answer to `type` on exactly `url` (query included); replaces an earlier one.
    void addReply(HttpRequest::Type type, const std::string& url, HttpResult result);
    // Wall-clock seconds each request takes; an abort cuts the wait short.
    void setLatency(double seconds);
    // Every request performed so far, oldest first.
    std::vector<Received> received() const;

    HttpResult perform(const HttpRequest& request, const std::atomic<bool>& abort) override;

private:
    mutable std::mutex _mutex;
    Responder _responder;
    std::map<std::pair<HttpRequest::Type, std::string>, HttpResult> _replies;
    std::vector<Received> _received;
    double _latency = 0;
};

}  // namespace engine
