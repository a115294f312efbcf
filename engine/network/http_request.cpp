/*
 * Holds the parts of a request that need care: the reference to the target, the time-out checks
 * and the copy that HttpClient gives its worker.
 */
#include "engine/network/http_request.h"

#include <cmath>

namespace engine {

HttpRequest::~HttpRequest() {
    if (_target) _target->release();
}

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

void HttpRequest::setRequestData(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    _body.assign(bytes, bytes + size);
}

void HttpRequest::setConnectTimeout(double seconds) {
    // Infinity passes the first test, so isfinite is needed as well; NaN already fails the
    // comparison.
    _connectTimeout = seconds > 0 && std::isfinite(seconds) ? seconds : DEFAULT_CONNECT_TIMEOUT;
}

void HttpRequest::setTimeout(double seconds) {
    _timeout = seconds > 0 && std::isfinite(seconds) ? seconds : DEFAULT_TIMEOUT;
}

void HttpRequest::setResponseCallback(Ref* target, ResponseCallback callback) {
    assignRetained(_target, target);
    _callback = std::move(callback);
}

HttpRequest* HttpRequest::cloneForTransport() const {
    // Not autoreleased: the caller owns this one reference and must release it. Leaving _target
    // out means that dropping the copy does not touch the target's reference count.
    auto* copy = new HttpRequest();
    copy->_type = _type;
    copy->_url = _url;
    copy->_headers = _headers;
    copy->_body = _body;
    copy->_tag = _tag;
    copy->_userData = _userData;
    copy->_connectTimeout = _connectTimeout;
    copy->_timeout = _timeout;
    return copy;
}

const char* httpMethodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::Get: return "GET";
        case HttpRequest::Type::Post: return "POST";
        case HttpRequest::Type::Put: return "PUT";
        case HttpRequest::Type::Delete: return "DELETE";
    }
    // Reached only by a value cast from outside the enum.
    return "GET";
}

}  // namespace engine
