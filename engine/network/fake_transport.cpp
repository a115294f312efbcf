/*
 * Answers requests from a table keyed by method and URL, then from the responder, then with an
 * error. One mutex guards the table, the log of received requests and the latency, so a test can
 * change or read them while another thread performs requests.
 */
#include "engine/network/fake_transport.h"

#include <chrono>
#include <thread>

namespace engine {

HttpResult FakeTransport::reply(int responseCode, std::string_view body, std::vector<std::string> headers) {
    HttpResult result;
    result.responseCode = responseCode;
    result.body.assign(body.begin(), body.end());
    result.headers = std::move(headers);
    return result;
}

HttpResult FakeTransport::failure(std::string error) {
    HttpResult result;
    result.error = std::move(error);
    return result;
}

void FakeTransport::addReply(HttpRequest::Type type, const std::string& url, HttpResult result) {
    std::lock_guard<std::mutex> lock(_mutex);
    _replies[{type, url}] = std::move(result);
}

void FakeTransport::setLatency(double seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Negative values, and NaN since it compares false, become 0.
    _latency = seconds > 0 ? seconds : 0;
}

std::vector<FakeTransport::Received> FakeTransport::received() const {
    // Returns a copy, because perform may append as soon as the lock is released.
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

HttpResult FakeTransport::perform(const HttpRequest& request, const std::atomic<bool>& abort) {
    double latency;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto& body = request.getRequestData();
        // Recorded before the wait, so requests that end up cancelled are listed too.
        _received.push_back({request.getRequestType(), request.getUrl(), request.getHeaders(),
                             std::string(body.begin(), body.end()), request.getTag()});
        latency = _latency;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(latency);
    // Waits unlocked, in steps of a millisecond so that an abort is noticed soon. With zero
    // latency the flag is not looked at.
    while (std::chrono::steady_clock::now() < until) {
        if (abort) return failure("cancelled");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Looked up after the wait, so a reply added meanwhile counts. The entry is copied and
        // stays for the next request.
        auto found = _replies.find({request.getRequestType(), request.getUrl()});
        if (found != _replies.end()) return found->second;
    }
    // Called unlocked: a responder may take its time or add replies.
    if (_responder) return _responder(request);
    return failure(std::string("FakeTransport: no reply for this ") + httpMethodName(request.getRequestType()));
}

}  // namespace engine
