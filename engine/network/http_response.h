#pragma once
// The reply to an HttpRequest, handed to its callback on the main thread.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/network/http_transport.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    HttpResponse() = default;
    ~HttpResponse() override;
    // Retains `request`. A result without an error whose status is not 2xx gets "HTTP <code>".
    static HttpResponse* create(HttpRequest* request, HttpResult result);
    bool init(HttpRequest* request, HttpResult result);

    HttpRequest* getHttpRequest() const { return _request; }
    // A reply with a 2xx status arrived.
    bool isSucceeded() const { return _succeeded; }
    // The HTTP status, or -1 when no reply arrived.
    int getResponseCode() const { return _result.responseCode; }
    const std::vector<char>& getResponseData() const { return _result.body; }
    std::string getResponseDataString() const { return {_result.body.begin(), _result.body.end()}; }
    const std::vector<std::string>& getResponseHeaders() const { return _result.headers; }
    // The value of the first header called `name` (any case), without surrounding blanks; ""
    // when absent.
    std::string getResponseHeader(std::string_view name) const;
    // Why the request failed; empty on success.
    const std::string& getErrorBuffer() const { return _result.error; }

private:
    HttpRequest* _request = nullptr;  // retained
    HttpResult _result;
    bool _succeeded = false;
};

}  // namespace engine
