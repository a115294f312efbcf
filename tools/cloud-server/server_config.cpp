/*
 * Reads the configuration and settings JSON and answers lookups on the result. applyServerConfig
 * works on a copy of the current configuration: the read helpers overwrite just the members that
 * are present and check type and range, readBehaviour does the same for one endpoint, and the copy
 * replaces the original after everything has passed. The first problem ends the work with a
 * message that says where it was found. The salt takes a separate route through readSalt and is
 * not touched by applyServerConfig.
 */
#include "tools/cloud-server/server_config.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "tools/cloud-server/json_access.h"

namespace cloud_server {
namespace {

struct FaultName {
    Fault fault;
    const char* name;
};
// Used in both directions: readBehaviour searches it by name and faultName by value. A new Fault
// needs a row here, otherwise it cannot be configured and faultName reports it as "none".
constexpr FaultName kFaultNames[] = {
    {Fault::None, "none"},         {Fault::HttpStatus, "httpStatus"}, {Fault::Envelope, "envelope"},
    {Fault::Malformed, "malformed"}, {Fault::Silent, "silent"},       {Fault::Drop, "drop"},
    {Fault::FullPages, "fullPages"}, {Fault::DropReply, "dropReply"},
};

// Reads an optional member into `out`; false (with `error` set) when present with another type
// or outside [low, high].
bool readInt(const Json::Value& object, const char* name, int low, int high, int& out,
             const std::string& where, std::string& error) {
    const Json::Value* value = json::member(object, name);
    // A missing member is a success that leaves `out` alone, so whatever the caller put there (a
    // default or the current setting) stays in force.
    if (!value) return true;
    std::optional<int> number = json::asInt(value);
    // Both bounds are allowed: with 1 to 10000, the values 1 and 10000 pass while 0 and 10001 are
    // refused.
    if (!number || *number < low || *number > high) {
        error = where + "\"" + name + "\" must be an integer from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    out = *number;
    return true;
}

bool readString(const Json::Value& object, const char* name, std::string& out,
                const std::string& where, std::string& error) {
    const Json::Value* value = json::member(object, name);
    if (!value) return true;
    std::optional<std::string> text = json::asString(value);
    if (!text) {
        error = where + "\"" + name + "\" must be a string";
        return false;
    }
    out = *text;
    return true;
}

bool readBool(const Json::Value& object, const char* name, bool& out, const std::string& where,
              std::string& error) {
    const Json::Value* value = json::member(object, name);
    if (!value) return true;
    std::optional<bool> flag = json::asBool(value);
    if (!flag) {
        error = where + "\"" + name + "\" must be true or false";
        return false;
    }
    out = *flag;
    return true;
}

bool readBehaviour(const std::string& path, const Json::Value& object, EndpointBehaviour& behaviour,
                   std::string& error) {
    // Prefix for each message about this endpoint, for example: endpoints./getPlayer: "delayMs"
    // must be an integer from 0 to 600000.
    std::string where = "endpoints." + path + ": ";
    if (!object.isObject()) {
        error = where + "must be an object";
        return false;
    }
    std::string fault;
    // The chain stops at the first member that fails, when earlier ones may already be stored in
    // `behaviour`. The caller therefore passes a scratch copy and drops it on failure.
    if (!readInt(object, "delayMs", 0, 600000, behaviour.delayMs, where, error) ||
        !readInt(object, "httpStatus", 100, 599, behaviour.httpStatus, where, error) ||
        !readInt(object, "faultAfter", 0, 1000000000, behaviour.faultAfter, where, error) ||
        !readInt(object, "faultCount", -1, 1000000000, behaviour.faultCount, where, error) ||
        !readInt(object, "status", -1000000, 1000000, behaviour.envelopeStatus, where, error) ||
        !readString(object, "message", behaviour.envelopeMessage, where, error) ||
        !readString(object, "body", behaviour.body, where, error) ||
        !readBool(object, "dataAsString", behaviour.dataAsString, where, error) ||
        !readString(object, "fault", fault, where, error))
        return false;
    // Any JSON type is accepted here, including an explicit null, so there is no type check to
    // fail.
    if (const Json::Value* data = json::member(object, "data")) behaviour.envelopeData = *data;
    // Presence is asked again because an empty `fault` string could mean either a missing member
    // or a given "". A missing one keeps the current fault; a given "" matches no table entry and
    // is refused.
    if (json::member(object, "fault")) {
        auto found = std::find_if(std::begin(kFaultNames), std::end(kFaultNames),
                                  [&](const FaultName& entry) { return fault == entry.name; });
        if (found == std::end(kFaultNames)) {
            error = where + "unknown fault \"" + fault + "\"";
            return false;
        }
        if (found->fault == Fault::FullPages && path != "/getFbFriendScores") {
            error = where + "\"fullPages\" applies to /getFbFriendScores only";
            return false;
        }
        behaviour.fault = found->fault;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& endpointPaths() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<std::string> kPaths = {
        "/checkDailyBonus", "/updateRemoteToken", "/getFbFriendScores", "/getFbFriendScoresForLevel",
        "/sendFriendRequests", "/logInDevice", "/getPlayer", "/mergePlayData", "/consumeGold",
        "/addGold", "/getInbox", "/acknowledgeInbox", "/sendLifeBack", "/updateInstalledFriends",
        "/updatePushInfo", "/getFacebookFriends", "/linkFacebook", "/switchFacebookPlayer",
        "/signUpFacebookPlayer"};
    return kPaths;
}

bool isFacebookPath(const std::string& path) {
    return path == "/getFacebookFriends" || path == "/linkFacebook" ||
           path == "/switchFacebookPlayer" || path == "/signUpFacebookPlayer";
}

bool isEndpointPath(const std::string& path) {
    const auto& paths = endpointPaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

const char* faultName(Fault fault) {
    for (const FaultName& entry : kFaultNames)
        if (entry.fault == fault) return entry.name;
    return "none";
}

// Returns a copy, so changing the result does not alter the configuration; applyServerConfig
// relies on this when it edits an endpoint's behaviour before storing it.
EndpointBehaviour ServerConfig::behaviour(const std::string& path) const {
    auto found = endpoints.find(path);
    return found == endpoints.end() ? EndpointBehaviour{} : found->second;
}

bool applyServerConfig(const Json::Value& root, ServerConfig& config, std::string& error) {
    if (!root.isObject()) {
        error = "the configuration must be a JSON object";
        return false;
    }
    // All changes go into this copy. Each early return below leaves `config` as it was, even if
    // the failing member comes after several good ones.
    ServerConfig result = config;
    if (const Json::Value* bonus = json::member(root, "dailyBonus")) {
        if (!bonus->isObject()) {
            error = "\"dailyBonus\" must be an object";
            return false;
        }
        // The offset may shift the start of the day by up to 1440 minutes, one full day, either
        // way.
        if (!readInt(*bonus, "reward", 0, 1000000000, result.dailyBonusReward, "dailyBonus: ", error) ||
            !readString(*bonus, "message", result.dailyBonusMessage, "dailyBonus: ", error) ||
            !readInt(*bonus, "dayOffsetMinutes", -24 * 60, 24 * 60, result.dayOffsetMinutes,
                     "dailyBonus: ", error))
            return false;
    }
    if (!readInt(root, "maxPageSize", 1, 10000, result.maxPageSize, "", error)) return false;
    if (const Json::Value* endpoints = json::member(root, "endpoints")) {
        if (!endpoints->isObject()) {
            error = "\"endpoints\" must be an object";
            return false;
        }
        for (const std::string& path : endpoints->getMemberNames()) {
            if (!isEndpointPath(path)) {
                error = "endpoints: unknown endpoint \"" + path + "\"";
                return false;
            }
            // Starts from the behaviour already set for this endpoint, not from the defaults. If
            // "fault" was set to "drop" earlier, applying only {"delayMs": 100} now keeps the drop
            // and adds the delay; going back to normal takes an explicit "none".
            EndpointBehaviour behaviour = result.behaviour(path);
            if (!readBehaviour(path, (*endpoints)[path], behaviour, error)) return false;
            result.endpoints[path] = behaviour;
        }
    }
    config = std::move(result);
    return true;
}

bool readSalt(const Json::Value& settings, const std::string& memberPath, std::string& salt,
              std::string& error) {
    // Walks one level down per dotted part: "cloud.salt" looks up "cloud" in the settings and then
    // "salt" in that value. A missing part makes `value` null, which ends the loop and is reported
    // below like a wrong type. A member whose own name contains a dot cannot be reached this way.
    const Json::Value* value = &settings;
    std::stringstream parts(memberPath);
    std::string part;
    while (value && std::getline(parts, part, '.')) value = json::member(*value, part.c_str());
    std::optional<std::string> text = json::asString(value);
    if (!text || text->empty()) {
        error = "the settings have no non-empty string \"" + memberPath + "\" for the checksum salt";
        return false;
    }
    salt = *text;
    return true;
}

bool readJsonFile(const std::string& path, Json::Value& out, std::string& error) {
    // Binary mode hands the parser the file's bytes without line-ending translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string reason;
    if (!json::parse(text.str(), out, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace cloud_server
