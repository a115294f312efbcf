/*
 * Runs one HTTP request to its end on the calling thread. Each call sets up a fresh easy handle,
 * attaches it to the long-lived multi handle and drives it until it finishes, fails or the abort
 * flag is set, while the callbacks gather headers and body. The multi handle holds the connections
 * between calls, and libcurl does not allow two threads to use it at once, so calls on one
 * transport must not overlap.
 */
#include "engine/network/curl_transport.h"

#include <curl/curl.h>

#include <cctype>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/network/http_request.h"

namespace engine {
namespace {

// Between checks of the abort flag while waiting for the network.
constexpr int POLL_MILLISECONDS = 20;

struct Transfer {
    HttpResult result;
};

// Called for each piece of the body as it arrives, so it appends. Returning any other number of
// bytes would make curl fail the transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->result.body.insert(transfer->result.body.end(), data, data + size * count);
    return size * count;
}

// Gets one header line per call, line ending included. The blank line that closes the headers is
// empty after trimming and is dropped.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new status line (after "100 Continue"): only the final reply's headers count.
        transfer->result.headers.clear();
    } else if (!line.empty()) {
        transfer->result.headers.emplace_back(line);
    }
    return size * count;
}

// Rounds up so that a tiny positive limit does not become 0, which libcurl does not treat as an
// immediate timeout: 0.0004 seconds gives 1.
long milliseconds(double seconds) { return static_cast<long>(std::ceil(seconds * 1000)); }

// `name` must be in lower case, since only the header's characters are lowered.
bool hasHeader(const std::vector<std::string>& headers, std::string_view name) {
    for (const std::string& header : headers) {
        if (header.size() < name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(header[i])) == name[i];
        // The name must end here: "Expect: x" matches "expect", "Expectation: x" does not.
        if (same && (header.size() == name.size() || header[name.size()] == ':')) return true;
    }
    return false;
}

HttpResult failure(std::string error) {
    HttpResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

CurlTransport::CurlTransport() {
    // Global setup runs once per process, before the first handle is made; a constructor on
    // another thread waits for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

HttpResult CurlTransport::perform(const HttpRequest& request, const std::atomic<bool>& abort) {
    auto* multi = static_cast<CURLM*>(_multi);
    if (!multi) return failure("cannot start libcurl");
    for (const std::string& header : request.getHeaders()) {
        // A line break would end the header early and start another line in the request. Checked
        // before anything is allocated, so this return has nothing to free.
        if (header.find_first_of("\r\n") != std::string::npos) return failure("header with a line break");
    }
    CURL* easy = curl_easy_init();
    if (!easy) return failure("cannot start libcurl");

    // curl writes to this and to errorText through plain pointers, so both must outlive the easy
    // handle.
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    // The append copies the text, but the list itself must last until the transfer is over.
    for (const std::string& header : request.getHeaders()) headers = curl_slist_append(headers, header.c_str());
    // Without this curl waits for "100 Continue" before sending a large body.
    if (!hasHeader(request.getHeaders(), "expect")) headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would be unsuitable off the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request.getConnectTimeout()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(request.getTimeout()));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

    const std::vector<char>& body = request.getRequestData();
    switch (request.getRequestType()) {
        case HttpRequest::Type::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::Post:
        case HttpRequest::Type::Put:
        case HttpRequest::Type::Delete:
            // Setting post fields makes curl send a POST; this changes only the method word, to
            // PUT or DELETE.
            if (request.getRequestType() != HttpRequest::Type::Post)
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, httpMethodName(request.getRequestType()));
            // POST and PUT send a body even when it is empty, with length 0; a DELETE without data
            // sends none.
            if (request.getRequestType() != HttpRequest::Type::Delete || !body.empty()) {
                // The explicit size lets the body contain zero bytes. curl does not copy the data,
                // so the request must stay unchanged during the transfer.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
            }
            break;
    }

    CURLcode outcome = CURLE_OK;
    bool aborted = false;
    curl_multi_add_handle(multi, easy);
    for (;;) {
        int running = 0;
        CURLMcode status = curl_multi_perform(multi, &running);
        if (status != CURLM_OK) {
            // A failure of the multi handle has no result for the transfer, so it is reported
            // under a general code.
            outcome = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int queued = 0;
            // The transfer's own result comes only through this queue, and has to be read before
            // the handle is removed.
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy) outcome = message->data.result;
            }
            break;
        }
        // Tested after the finished case, so a reply that is already complete is returned despite
        // an abort.
        if (abort) {
            aborted = true;
            break;
        }
        // Wakes on network activity or after 20 milliseconds, which bounds how long an abort goes
        // unnoticed during the wait.
        curl_multi_poll(multi, nullptr, 0, POLL_MILLISECONDS, nullptr);
    }
    // Read while the easy handle still exists. The handle is then detached before its cleanup, and
    // the header list is freed once nothing uses it.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);

    // Comes first because `outcome` is still CURLE_OK after an abort.
    if (aborted) return failure("cancelled");
    if (outcome != CURLE_OK) {
        // The error buffer says more than the code's text when curl filled it.
        return failure(errorText[0] ? errorText : curl_easy_strerror(outcome));
    }
    // Any completed reply counts as success here, so a 404 arrives as a response code with an
    // empty error.
    transfer.result.responseCode = static_cast<int>(status);
    // A member is not moved implicitly on return; without the move the whole body would be copied.
    return std::move(transfer.result);
}

}  // namespace engine
