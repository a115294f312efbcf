/*
 * Turns a transport's raw result into the reply a callback sees: init settles success and fills in
 * a missing error text, and header values are looked up on demand in the received lines.
 */
#include "engine/network/http_response.h"

#include <cctype>

#include "engine/network/http_request.h"

namespace engine {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char above 127 can be,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

HttpResponse* HttpResponse::create(HttpRequest* request, HttpResult result) {
    return createAutoreleased<HttpResponse>(request, std::move(result));
}

bool HttpResponse::init(HttpRequest* request, HttpResult result) {
    assignRetained(_request, request);
    _result = std::move(result);
    int code = _result.responseCode;
    // Status 204 succeeds, 404 without an error becomes "HTTP 404", and -1 without one becomes "no
    // reply". An error from the transport is kept and means failure even with a 2xx status.
    _succeeded = _result.error.empty() && code >= 200 && code < 300;
    if (!_succeeded && _result.error.empty()) {
        _result.error = code < 0 ? "no reply" : "HTTP " + std::to_string(code);
    }
    return true;
}

std::string HttpResponse::getResponseHeader(std::string_view name) const {
    for (const std::string& line : _result.headers) {
        std::string_view view(line);
        std::size_t colon = view.find(':');
        // A line without a colon, such as the status line, is no header.
        if (colon == std::string_view::npos) continue;
        if (equalsIgnoringCase(trimmed(view.substr(0, colon)), name))
            return std::string(trimmed(view.substr(colon + 1)));
    }
    return {};
}

}  // namespace engine
