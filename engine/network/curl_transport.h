#pragma once
// Performs requests over HTTP and HTTPS with libcurl. Certificates and host names are always
// verified; redirects are not followed (a 3xx comes back as it is).
#include "engine/network/http_transport.h"

namespace engine {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    HttpResult perform(const HttpRequest& request, const std::atomic<bool>& abort) override;

private:
    void* _multi;  // CURLM*, kept so connections are reused between requests
};

}  // namespace engine
