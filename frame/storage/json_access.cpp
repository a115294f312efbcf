/*
 * Turns JSON text into JsonCpp values and picks typed members out of them. The accessors look a
 * member up through find, then test its type before converting, so a wrong type gives the caller's
 * fallback and JsonCpp's throwing conversions are not reached. The clamped readers bring a number
 * beyond the range to a bound instead.
 */
#include "frame/storage/json_access.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

namespace frame::json {
namespace {

// One null value shared by getObject and getArray, static so that the reference they return stays
// valid. A further lookup in it finds nothing, so calls can be chained.
const Json::Value& nullValue() {
    static const Json::Value value;
    return value;
}

}  // namespace

bool parse(std::string_view text, Json::Value& out) {
    out = Json::Value();
    try {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // Built aside and moved out only on success, so a text that fails halfway leaves no
        // partial tree with the caller.
        Json::Value parsed;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) return false;
        out = std::move(parsed);
        return true;
    } catch (const std::exception&) {
        out = Json::Value();
        return false;
    }
}

const Json::Value* find(const Json::Value& object, const char* name) {
    if (!name || !object.isObject()) return nullptr;
    return object.find(name, name + std::char_traits<char>::length(name));
}

int getInt(const Json::Value& object, const char* name, int fallback) {
    const Json::Value* member = find(object, name);
    return member && member->isInt() ? member->asInt() : fallback;
}

std::int64_t getInt64(const Json::Value& object, const char* name, std::int64_t fallback) {
    const Json::Value* member = find(object, name);
    return member && member->isInt64() ? member->asInt64() : fallback;
}

unsigned int getUInt(const Json::Value& object, const char* name, unsigned int fallback) {
    const Json::Value* member = find(object, name);
    return member && member->isUInt() ? member->asUInt() : fallback;
}

float getFloat(const Json::Value& object, const char* name, float fallback) {
    const Json::Value* member = find(object, name);
    if (!member || !member->isNumeric()) return fallback;
    double value = member->asDouble();
    // The negated range test also catches NaN, which fails every comparison. 1e39 fits a double
    // but exceeds the float maximum of about 3.4e38, so it takes the fallback and never reaches
    // the cast.
    if (!(value >= -std::numeric_limits<float>::max() &&
          value <= std::numeric_limits<float>::max()))
        return fallback;
    return static_cast<float>(value);
}

double getDouble(const Json::Value& object, const char* name, double fallback) {
    const Json::Value* member = find(object, name);
    return member && member->isNumeric() ? member->asDouble() : fallback;
}

bool getBool(const Json::Value& object, const char* name, bool fallback) {
    const Json::Value* member = find(object, name);
    return member && member->isBool() ? member->asBool() : fallback;
}

std::string getString(const Json::Value& object, const char* name, const std::string& fallback) {
    const Json::Value* member = find(object, name);
    return member && member->isString() ? member->asString() : fallback;
}

int clampedInt(const Json::Value& value, int low, int high, int fallback) {
    if (value.isInt64())
        return static_cast<int>(std::clamp<std::int64_t>(value.asInt64(), low, high));
    if (value.isUInt64()) return high;  // above every int64
    if (!value.isDouble()) return fallback;
    const double real = value.asDouble();
    if (!std::isfinite(real)) return fallback;
    if (real <= low) return low;
    if (real >= high) return high;
    return static_cast<int>(real);
}

int getClampedInt(const Json::Value& object, const char* name, int low, int high, int fallback) {
    const Json::Value* member = find(object, name);
    return member ? clampedInt(*member, low, high, fallback) : fallback;
}

const Json::Value& getObject(const Json::Value& object, const char* name) {
    const Json::Value* member = find(object, name);
    return member && member->isObject() ? *member : nullValue();
}

const Json::Value& getArray(const Json::Value& object, const char* name) {
    const Json::Value* member = find(object, name);
    return member && member->isArray() ? *member : nullValue();
}

// The name is written only on success. The pointer refers into the object, so it lasts only while
// the object stays unchanged.
const Json::Value* soleMember(const Json::Value& object, std::string& name) {
    if (!object.isObject() || object.size() != 1) return nullptr;
    auto member = object.begin();
    name = member.name();
    return &*member;
}

std::string toStyledText(const Json::Value& value) {
    return value.toStyledString();
}

}  // namespace frame::json
