/*
 * A test builds a request with recordingRequest, sends it through a client and then reads the
 * Delivery that the callback filled in. The callback holds references to the Delivery and the
 * frame flag, so both must outlive its last run. A repeated callback overwrites the earlier
 * results and shows up only in the call count.
 */
#pragma once
// Records what reached a request's callback, and where it ran.
#include <string>
#include <thread>

#include "engine/network/http_client.h"
#include "engine/network/http_request.h"
#include "engine/network/http_response.h"

namespace network_test {

struct Delivery {
    int calls = 0;
    bool onTestThread = false;
    bool inFrame = false;
    bool succeeded = false;
    int code = 0;
    std::string body;
    std::string error;
    std::string replyHeader;  // the value of "X-Reply"
    const engine::HttpRequest* request = nullptr;
    engine::HttpClient* client = nullptr;
};

// A request of `type` to `url` whose callback fills `into`; `inFrame` is read when it runs.
inline engine::HttpRequest* recordingRequest(engine::HttpRequest::Type type, const std::string& url,
                                             Delivery& into, const bool& inFrame,
                                             engine::Ref* target = nullptr) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    // Copied into the callback, so the test thread is whichever thread built the request, not the
    // one that sends it.
    std::thread::id testThread = std::this_thread::get_id();
    request->setResponseCallback(target, [&into, &inFrame, testThread](engine::HttpClient* client,
                                                                       engine::HttpResponse* response) {
        ++into.calls;
        into.onTestThread = std::this_thread::get_id() == testThread;
        into.inFrame = inFrame;
        into.succeeded = response->isSucceeded();
        into.code = response->getResponseCode();
        into.body = response->getResponseDataString();
        into.error = response->getErrorBuffer();
        // Asked for in lower case although the header is spelled X-Reply, so the value is found
        // only if the lookup ignores case.
        into.replyHeader = response->getResponseHeader("x-reply");
        into.request = response->getHttpRequest();
        into.client = client;
    });
    return request;
}

}  // namespace network_test
