/*
 * Wraps JsonCpp so that bad input comes back as false, null or nullopt. parse() builds the value,
 * member() looks up a name in it, and the as...() functions accept the pointer member() returns,
 * null included, so a lookup and its type check chain without a test between them.
 */
#include "tools/cloud-server/json_access.h"

#include <exception>
#include <memory>

namespace cloud_server::json {

bool parse(const std::string& text, Json::Value& out, std::string& error) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // Must follow strictMode(), which resets the settings and would turn strictRoot back on.
    builder["strictRoot"] = false;  // a lone number or string parses; callers check the type
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Parsing into a local leaves `out` untouched when the text is refused.
    Json::Value parsed;
    std::string reason;
    bool parsedOk = false;
    try {
        parsedOk = reader->parse(text.data(), text.data() + text.size(), &parsed, &reason);
    } catch (const std::exception& exception) {  // the reader throws past its nesting limit
        reason = exception.what();
    }
    if (!parsedOk) {
        error = reason.empty() ? "not JSON" : reason;
        return false;
    }
    out = std::move(parsed);
    return true;
}

const Json::Value* member(const Json::Value& value, const char* name) {
    if (!value.isObject()) return nullptr;
    return value.find(name, name + std::char_traits<char>::length(name));
}

std::optional<std::string> asString(const Json::Value* value) {
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

std::optional<int> asInt(const Json::Value* value) {
    if (!value) return std::nullopt;
    // isInt() alone would also accept the real number 25.0, so the stored type is checked first;
    // isInt() then refuses integers outside int, such as 3000000000.
    if (value->type() != Json::intValue && value->type() != Json::uintValue) return std::nullopt;
    if (!value->isInt()) return std::nullopt;
    return value->asInt();
}

std::optional<bool> asBool(const Json::Value* value) {
    if (!value || !value->isBool()) return std::nullopt;
    return value->asBool();
}

std::string write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace cloud_server::json
