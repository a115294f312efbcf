#pragma once
// What one reply of the saga account's server says: lost on the way, a refusal or failure, or
// the envelope's data.
#include <json/json.h>

#include <string>

namespace engine {
class HttpResponse;
}

namespace desktop {

struct AccountReply {
    enum Kind {
        Lost,     // no HTTP reply: refused connection, time-out, dropped connection
        Failed,   // a reply that is not a success envelope: an HTTP error, not JSON, status 1
        Refused,  // an envelope with status 2 (the server will not take this request)
        Success,  // an envelope with status 0
    };
    Kind kind = Lost;
    std::string message;  // the envelope's message
    Json::Value data;     // Success: the envelope's data, as it came
};

// An envelope is a JSON object with an integer "status", a string "message" and a "data".
AccountReply readAccountReply(const engine::HttpResponse* response);
AccountReply readAccountReply(int httpStatus, const std::string& body);

// The data as text for the game: a string's own text, anything else compact.
std::string dataText(const Json::Value& data);

}  // namespace desktop
