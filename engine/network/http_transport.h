#pragma once
// How HttpClient's worker performs a request: over the network (CurlTransport) or from canned
// answers in tests (FakeTransport).
#include <atomic>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// What came back: an HTTP status with its body and headers, or -1 with the reason when no
// reply arrived (time-out, no network, refused, unreachable, TLS failure, cancelled).
struct HttpResult {
    int responseCode = -1;
    std::vector<char> body;
    std::vector<std::string> headers;  // "Name: value" lines as received
    std::string error;                 // empty when a reply arrived
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Called on the worker thread, one request at a time. `abort` turns true when the reply is
    // no longer wanted (cancelled, or the client is shutting down); a transfer in progress
    // should then give up soon.
    virtual HttpResult perform(const HttpRequest& request, const std::atomic<bool>& abort) = 0;
};

}  // namespace engine
