#pragma once
// The one way JSON is read in the frame and the games: parsing that never throws, and member
// accessors that return the caller's default for a missing member or one of another type.
#include <json/json.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace frame::json {

// Parses `text` (comments allowed). False, with `out` set to null, when it does not parse;
// no exception escapes, whatever the bytes (nesting too deep included).
bool parse(std::string_view text, Json::Value& out);

// The member `name` of `object`, or null when `object` is not an object or lacks it.
const Json::Value* find(const Json::Value& object, const char* name);

// Typed members. Integers must be JSON integers that fit the type (JsonCpp counts a real with
// an integral value as one); reals accept any JSON number (a float one within float range).
int getInt(const Json::Value& object, const char* name, int fallback);
std::int64_t getInt64(const Json::Value& object, const char* name, std::int64_t fallback);
unsigned int getUInt(const Json::Value& object, const char* name, unsigned int fallback);
float getFloat(const Json::Value& object, const char* name, float fallback);
double getDouble(const Json::Value& object, const char* name, double fallback);
bool getBool(const Json::Value& object, const char* name, bool fallback);
std::string getString(const Json::Value& object, const char* name,
                      const std::string& fallback = "");

// `value` as an int within low..high: a number beyond the range takes the nearer bound, a real
// is cut toward zero; anything that is not a number is `fallback`.
int clampedInt(const Json::Value& value, int low, int high, int fallback);
// The same for the member `name` of `object` (`fallback` when it is missing).
int getClampedInt(const Json::Value& object, const char* name, int low, int high, int fallback);

// The member when it is an object (an array), else a shared null value.
const Json::Value& getObject(const Json::Value& object, const char* name);
const Json::Value& getArray(const Json::Value& object, const char* name);

// The one member of `object` (its name in `name`), or null unless `object` is an object with
// exactly one member.
const Json::Value* soleMember(const Json::Value& object, std::string& name);

// JsonCpp's styled text (tab indentation, one member per line, members in name order).
std::string toStyledText(const Json::Value& value);

}  // namespace frame::json
