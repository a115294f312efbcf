#pragma once
// Reading outside JSON without exceptions: a strict parser and member accessors that check the
// type and report a wrong one instead of converting it.
#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>

namespace cloud_server::json {

// Parses `text` strictly (no comments, nothing after the value, no duplicate members, at most
// 1000 levels deep). False with a reason in `error` when it does not parse.
bool parse(const std::string& text, Json::Value& out, std::string& error);

// The member `name` of `value`, or null when `value` is not an object or has no such member.
const Json::Value* member(const Json::Value& value, const char* name);

// A value of exactly that JSON type; nullopt otherwise. An integer must be written as one
// (25, not 25.0 or "25") and fit an int.
std::optional<std::string> asString(const Json::Value* value);
std::optional<int> asInt(const Json::Value* value);
std::optional<bool> asBool(const Json::Value* value);

// Member shortcuts: nullopt when missing or of another type.
inline std::optional<std::string> stringMember(const Json::Value& object, const char* name) {
    return asString(member(object, name));
}
inline std::optional<int> intMember(const Json::Value& object, const char* name) {
    return asInt(member(object, name));
}
inline std::optional<bool> boolMember(const Json::Value& object, const char* name) {
    return asBool(member(object, name));
}

// Compact text (no spaces or line breaks, members in ascending name order, UTF-8 kept).
std::string write(const Json::Value& value);

}  // namespace cloud_server::json
