#pragma once
// Property lists in the XML form: dictionaries, arrays, strings, numbers, booleans, data.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PlistValue {
public:
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;

    PlistValue() = default;
    explicit PlistValue(bool b) : _value(b) {}
    explicit PlistValue(std::int64_t i) : _value(i) {}
    explicit PlistValue(double d) : _value(d) {}
    explicit PlistValue(std::string s) : _value(std::move(s)) {}
    explicit PlistValue(Array a) : _value(std::move(a)) {}
    explicit PlistValue(Dict d) : _value(std::move(d)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool isDict() const { return std::holds_alternative<Dict>(_value); }
    bool isArray() const { return std::holds_alternative<Array>(_value); }
    bool isString() const { return std::holds_alternative<std::string>(_value); }

    // Lenient reads: numbers from integers, reals, booleans or numeric strings; `fallback`
    // when the value has another kind.
    double asDouble(double fallback = 0) const;
    // Numbers beyond the type's range clamp to it; NaN gives `fallback`.
    float asFloat(float fallback = 0) const;
    // Truncated toward zero; `fallback` also when the number does not fit an int.
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Strings as they are, numbers printed; empty for containers.
    std::string asString() const;
    // Empty containers when the value is of another kind.
    const Dict& asDict() const;
    const Array& asArray() const;

    // Member of a dictionary, or a null value.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dict> _value;
};

// The root value of an XML property list; a null value and `error` set when it does not parse.
PlistValue parsePlist(const std::string& xml, std::string* error = nullptr);
// Reads a file through the search paths; a null value with one log line when it is missing
// or broken.
PlistValue readPlistFile(const std::string& path);

}  // namespace engine
