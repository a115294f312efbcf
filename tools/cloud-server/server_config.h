#pragma once
// What the server is told: the checksum salt, the daily-bonus amount and clock, the page size
// and, per endpoint, how to misbehave.
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

namespace cloud_server {

// The endpoint paths, in the order they are documented: the five cloud functions, then the saga
// account's.
const std::vector<std::string>& endpointPaths();
bool isEndpointPath(const std::string& path);
// The offline Facebook account's endpoints.
bool isFacebookPath(const std::string& path);

enum class Fault {
    None,        // answer normally
    HttpStatus,  // answer with `httpStatus` and a plain-text body
    Envelope,    // HTTP 200 with {"status": envelopeStatus, "message": ..., "data": ...}
    Malformed,   // HTTP 200 with `body` verbatim as application/json
    Silent,      // accept the request and never answer (until the server stops)
    Drop,        // send the headers, then close the connection in the middle of the body
    FullPages,   // "/getFbFriendScores" only: every page is full of made-up friends
    DropReply,   // handle the request as usual, then close the connection before the reply
};

// Faults other than None, FullPages and DropReply skip the request entirely: nothing is checked
// or stored.
struct EndpointBehaviour {
    int delayMs = 0;  // before any answer, faulty or not
    Fault fault = Fault::None;
    // The fault hits requests faultAfter + 1 to faultAfter + faultCount of the endpoint (counted
    // from when the behaviour was set); the others are answered as usual. faultCount -1: all.
    int faultAfter = 0;
    int faultCount = -1;
    int httpStatus = 503;
    int envelopeStatus = 1;
    std::string envelopeMessage = "Service error";
    Json::Value envelopeData;                      // null unless given
    std::string body = "{\"status\": 0, \"data\": ";  // the malformed body
    bool dataAsString = false;                     // "data" sent as a JSON string holding its text
};

struct ServerConfig {
    std::string salt;
    int dailyBonusReward = 500;
    std::string dailyBonusMessage;  // empty: the game shows its own text
    int dayOffsetMinutes = 0;       // the bonus day starts at midnight UTC plus this offset
    int maxPageSize = 100;          // "/getFbFriendScores" pages never hold more
    std::map<std::string, EndpointBehaviour> endpoints;

    // The behaviour for `path` (the default when none was given).
    EndpointBehaviour behaviour(const std::string& path) const;
};

// Applies the members found in `root` (see README.md) over `config`. False with a reason when a
// member has the wrong type or an unknown endpoint or fault is named; `config` is then unchanged.
bool applyServerConfig(const Json::Value& root, ServerConfig& config, std::string& error);

// Reads the salt from `settings` at `memberPath`, a member name or a dotted path ("cloud.salt").
// False with a reason when it is missing, not a string or empty.
bool readSalt(const Json::Value& settings, const std::string& memberPath, std::string& salt,
              std::string& error);

// Reads and strictly parses a JSON file.
bool readJsonFile(const std::string& path, Json::Value& out, std::string& error);

const char* faultName(Fault fault);

}  // namespace cloud_server
