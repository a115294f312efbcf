#pragma once
// Hands cloud requests to the engine's HTTP client as POSTs. A request remembers whether its
// sender showed the loading indicator for it, so that only its own reply closes it.
#include "engine/network/http_request.h"
#include "frame/cloud/cloud_request.h"

namespace frame::cloud {

class CloudHttpRequest : public engine::HttpRequest {
public:
    static CloudHttpRequest* create(const CloudRequest& request, bool openedLoadingIndicator);
    bool init(const CloudRequest& request, bool openedLoadingIndicator);

    bool openedLoadingIndicator() const { return _openedLoadingIndicator; }

private:
    bool _openedLoadingIndicator = false;
};

struct SendOptions {
    // The sender showed the loading indicator for this request.
    bool openedLoadingIndicator = false;
    // Seconds; 0 keeps the client's defaults (finite either way).
    double connectTimeout = 0;
    double timeout = 0;
};

// Sends `request`; `callback` runs on the main thread in a later frame with the reply, and
// `target` (may be null) is retained until then. Returns the request sent.
CloudHttpRequest* sendCloudRequest(const CloudRequest& request, engine::Ref* target,
                                   engine::HttpRequest::ResponseCallback callback,
                                   const SendOptions& options = {});

// The same with a member function of the target as the callback, the way a layer passes
// itself and its onHttpRequestCompleted.
template <class Target>
CloudHttpRequest* sendCloudRequest(const CloudRequest& request, Target* target,
                                   void (Target::*callback)(engine::HttpClient*,
                                                            engine::HttpResponse*),
                                   const SendOptions& options = {}) {
    return sendCloudRequest(
        request, target,
        [target, callback](engine::HttpClient* client, engine::HttpResponse* response) {
            (target->*callback)(client, response);
        },
        options);
}

}  // namespace frame::cloud
