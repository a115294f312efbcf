/*
 * Turns request members into plain C++ values and builds the replies around them. A Fields object
 * wraps one request; its reads carry on past a bad member and hand back an empty or zero value, so
 * the values mean something only once ok() is true. When it is false, error() holds the text for
 * badRequest(), which answers HTTP 200 with the refusal inside the envelope, whereas serverError()
 * answers HTTP 500.
 */
#pragma once
// What the endpoints share: reading request members with their JSON types checked (the first
// problem is the refusal's reason) and the replies they make.
#include <json/json.h>

#include <string>
#include <vector>

#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/json_access.h"

namespace cloud_server {

inline Reply refused(const std::string& reason) { return {200, envelope(kStatusRefused, reason, Json::Value())}; }
inline Reply badRequest(const std::string& reason) { return refused("Bad request: " + reason); }
inline Reply serverError() { return {500, envelope(kStatusServerError, "Internal error", Json::Value())}; }
inline Reply success(const Json::Value& data, bool dataAsString) {
    return {200, envelope(kStatusSuccess, "", data, dataAsString)};
}


// Reads request members, keeping the first problem.
class Fields {
public:
    explicit Fields(const Json::Value& object) : _object(object) {}

    std::string text(const char* name, bool nonEmpty = false) {
        std::optional<std::string> value = json::stringMember(_object, name);
        if (!value) {
            fail(name, "must be a string");
            return {};
        }
        if (nonEmpty && value->empty()) fail(name, "must not be empty");
        return *value;
    }
    int integer(const char* name) {
        std::optional<int> value = json::intMember(_object, name);
        if (!value) fail(name, "must be an integer");
        return value.value_or(0);
    }
    // One element of another type empties the whole list: ["a", 5] collects "a", stops at 5,
    // records the problem and returns nothing. An empty array is valid.
    std::vector<std::string> texts(const char* name) {
        std::vector<std::string> out;
        const Json::Value* value = json::member(_object, name);
        bool valid = value && value->isArray();
        for (Json::ArrayIndex i = 0; valid && i < value->size(); ++i) {
            std::optional<std::string> item = json::asString(&(*value)[i]);
            valid = item.has_value();
            if (item) out.push_back(*item);
        }
        if (!valid) {
            fail(name, "must be an array of strings");
            out.clear();
        }
        return out;
    }
    void fail(const char* name, const char* problem) {
        // Later problems are dropped, so the order of the reads decides which one is reported.
        if (_error.empty()) _error = std::string("\"") + name + "\" " + problem;
    }
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

private:
    // Held by reference, so the request object must outlive this reader.
    const Json::Value& _object;
    std::string _error;
};

}  // namespace cloud_server
