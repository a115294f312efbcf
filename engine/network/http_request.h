#pragma once
// One HTTP request: method, URL, headers, body, time-outs, and whom to tell when the reply
// comes. Main thread only; HttpClient::send copies what the worker needs, so the request may
// be changed or sent again (a retry) while its reply is on its way.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post, Put, Delete };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    static constexpr double DEFAULT_CONNECT_TIMEOUT = 10;
    static constexpr double DEFAULT_TIMEOUT = 30;

    HttpRequest() = default;
    ~HttpRequest() override;
    static HttpRequest* create();
    bool init() { return true; }

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(std::string url) { _url = std::move(url); }
    const std::string& getUrl() const { return _url; }
    // Each entry is one "Name: value" line.
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setRequestData(const void* data, std::size_t size);
    void setRequestData(std::string_view data) { setRequestData(data.data(), data.size()); }
    const std::vector<char>& getRequestData() const { return _body; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    const std::string& getTag() const { return _tag; }
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    // Seconds; a value that is not positive restores the default.
    void setConnectTimeout(double seconds);
    double getConnectTimeout() const { return _connectTimeout; }
    // The whole exchange, connection included.
    void setTimeout(double seconds);
    double getTimeout() const { return _timeout; }

    // `target` (may be null) is retained by the request and by each send of it until that
    // reply has been delivered or cancelled, so an object that has left the screen still
    // receives its reply. A send uses the callback set at the time of sending.
    void setResponseCallback(Ref* target, ResponseCallback callback);
    void setResponseCallback(ResponseCallback callback) { setResponseCallback(nullptr, std::move(callback)); }
    Ref* getTarget() const { return _target; }
    const ResponseCallback& getResponseCallback() const { return _callback; }

private:
    friend class HttpClient;

    // A copy without callback or target, for the worker thread.
    HttpRequest* cloneForTransport() const;
    Type _type = Type::Get;
    std::string _url;
    std::vector<std::string> _headers;
    std::vector<char> _body;
    std::string _tag;
    void* _userData = nullptr;
    double _connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    double _timeout = DEFAULT_TIMEOUT;
    ResponseCallback _callback;
    Ref* _target = nullptr;  // retained
};

// "GET", "POST", "PUT" or "DELETE".
const char* httpMethodName(HttpRequest::Type type);

}  // namespace engine
