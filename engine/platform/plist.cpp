/*
 * Turns XML property lists into a tree of PlistValue nodes and reads that tree leniently. pugixml
 * builds the document, parsePlist picks the root element, and convert recurses from there through
 * dictionaries and arrays. Failure travels as an error string that is empty while all goes well,
 * so it is tested after each nested conversion and discards the whole tree once set. The accessors
 * work without errors: a wrong kind or a missing key yields the caller's fallback or a shared
 * empty object.
 */
#include "engine/platform/plist.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

// Accessors return references, so a failed lookup needs an object that outlives the call. A
// missing key gives NULL_VALUE, whose asDict() is EMPTY_DICT, so a chain such as root["a"]["b"]
// ends in a null value at whichever step fails.
const PlistValue NULL_VALUE;
const PlistValue::Dict EMPTY_DICT;
const PlistValue::Array EMPTY_ARRAY;

// The whole text must be one number, with blanks allowed around it: "12 " gives 12, while "12px"
// and "" fail. `out` is written even on failure ("12px" leaves 12 there), so use it only after
// true. strtod also takes "nan", and "1e999" succeeds as infinity; callers that need a finite
// value test for it themselves.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    out = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

// Doubles in [-2^63, 2^63) convert to a 64-bit integer; both bounds are exact doubles.
constexpr double INT64_LOW = -9223372036854775808.0;
constexpr double INT64_END = 9223372036854775808.0;

// An <integer>: a whole decimal number read exactly, or another number truncated; false with
// `error` set when the text is no number or its value does not fit 64 bits.
bool parseInteger(const std::string& text, std::int64_t& out, std::string& error) {
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // from_chars takes a '-' but no '+'.
    if (end - begin > 1 && *begin == '+' && std::isdigit(static_cast<unsigned char>(begin[1])))
        ++begin;
    auto [stop, ec] = std::from_chars(begin, end, out);
    // Success needs the whole text consumed: "42" ends here, while "3.7" stops at the point and
    // goes on to parseNumber, which leads to 3. "1e3" takes the same way and becomes 1000.
    if (stop == end && ec == std::errc()) return true;
    // Whole numbers too long for 64 bits must stop here. As a double, "-9223372036854775809" would
    // round to -2^63, pass the range test below and be accepted with the wrong value.
    if (stop == end && ec == std::errc::result_out_of_range) {
        error = "integer out of range: " + text;
        return false;
    }
    double number = 0;
    if (!parseNumber(text, number)) {
        error = "not a number: " + text;
        return false;
    }
    // Written as a negated test so that NaN, which fails both comparisons, is rejected too. The
    // cast below is undefined for anything outside the range.
    if (!(number >= INT64_LOW && number < INT64_END)) {
        error = "integer out of range: " + text;
        return false;
    }
    out = static_cast<std::int64_t>(number);
    return true;
}

// `error` must be empty on entry, since a nested call is judged by whether it is still empty
// afterwards. On failure the result is null and containers built so far are dropped.
PlistValue convert(const pugi::xml_node& node, std::string& error) {
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) {
        PlistValue::Dict dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("a dictionary entry without a key: <") + child.name() + ">";
                return {};
            }
            // Keys and values are sibling elements in turn; comments between them are skipped.
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) {
                error = std::string("the key ") + child.text().get() + " has no value";
                return {};
            }
            PlistValue converted = convert(value, error);
            if (!error.empty()) return {};
            // A repeated key keeps its last value.
            dict[child.text().get()] = std::move(converted);
            // Moves on to the value, so the loop's next_sibling() reaches the following key.
            // Without this the value would itself be checked as a key and fail.
            child = value;
        }
        return PlistValue(std::move(dict));
    }
    if (!std::strcmp(name, "array")) {
        PlistValue::Array array;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            array.push_back(convert(child, error));
            if (!error.empty()) return {};
        }
        return PlistValue(std::move(array));
    }
    // Data and dates stay as the text in the file; nothing is decoded here.
    if (!std::strcmp(name, "string") || !std::strcmp(name, "data") || !std::strcmp(name, "date"))
        return PlistValue(std::string(node.text().get()));
    if (!std::strcmp(name, "integer")) {
        std::int64_t number = 0;
        if (!parseInteger(node.text().get(), number, error)) return {};
        return PlistValue(number);
    }
    if (!std::strcmp(name, "real")) {
        double number = 0;
        if (!parseNumber(node.text().get(), number)) {
            error = std::string("not a number: ") + node.text().get();
            return {};
        }
        return PlistValue(number);
    }
    if (!std::strcmp(name, "true")) return PlistValue(true);
    if (!std::strcmp(name, "false")) return PlistValue(false);
    // One unknown element anywhere makes the whole list fail, because each enclosing level returns
    // as soon as `error` is set.
    error = std::string("unknown element <") + name + ">";
    return {};
}

}  // namespace

double PlistValue::asDouble(double fallback) const {
    if (auto* i = std::get_if<std::int64_t>(&_value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&_value)) return *d;
    if (auto* b = std::get_if<bool>(&_value)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&_value)) {
        double number = 0;
        if (parseNumber(*s, number)) return number;
    }
    return fallback;
}

float PlistValue::asFloat(float fallback) const {
    double number = asDouble(fallback);
    // Only NaN differs from itself. It has to go before the clamp, which needs ordered values.
    if (number != number) return fallback;
    constexpr double MAX = std::numeric_limits<float>::max();
    // Finite values are clamped while still double, as converting one beyond float's range is
    // undefined: 1e300 becomes the largest float. Infinity passes through unchanged.
    return static_cast<float>(std::isinf(number) ? number : std::clamp(number, -MAX, MAX));
}

int PlistValue::asInt(int fallback) const {
    if (auto* i = std::get_if<std::int64_t>(&_value))
        return *i >= INT_MIN && *i <= INT_MAX ? static_cast<int>(*i) : fallback;
    // NaN stands for "no number" and fails the range test below. The bounds there are one wider
    // than int because truncation comes after: 2147483647.9 still fits as 2147483647.
    const double number = asDouble(NAN);
    // Truncated toward zero; NaN and values beyond int fail the test.
    return number > INT_MIN - 1.0 && number < INT_MAX + 1.0 ? static_cast<int>(number) : fallback;
}

bool PlistValue::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&_value)) return *b;
    if (auto* s = std::get_if<std::string>(&_value)) {
        if (*s == "true") return true;
        if (*s == "false") return false;
    }
    // Other strings go through the numeric reading: "0" is false, "2" is true, and "yes" gives the
    // fallback.
    double number = asDouble(NAN);
    return number == number ? number != 0 : fallback;
}

std::string PlistValue::asString() const {
    if (auto* s = std::get_if<std::string>(&_value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&_value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&_value)) {
        char buffer[32];
        // %g keeps six significant digits, so 1234567.0 prints as 1.23457e+06. Use asDouble()
        // where precision matters.
        std::snprintf(buffer, sizeof buffer, "%g", *d);
        return buffer;
    }
    if (auto* b = std::get_if<bool>(&_value)) return *b ? "true" : "false";
    return {};
}

const PlistValue::Dict& PlistValue::asDict() const {
    auto* d = std::get_if<Dict>(&_value);
    return d ? *d : EMPTY_DICT;
}

const PlistValue::Array& PlistValue::asArray() const {
    auto* a = std::get_if<Array>(&_value);
    return a ? *a : EMPTY_ARRAY;
}

// Unlike std::map's operator[], this inserts nothing. The reference points into this value and
// lives no longer than it does, except for NULL_VALUE.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    const Dict& dict = asDict();
    auto it = dict.find(key);
    return it == dict.end() ? NULL_VALUE : it->second;
}

bool PlistValue::has(const std::string& key) const { return asDict().count(key) > 0; }

PlistValue parsePlist(const std::string& xml, std::string* error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    std::string problem;
    PlistValue root;
    if (!parsed) {
        problem = parsed.description();
    } else {
        pugi::xml_node top = document.child("plist");
        // Without a <plist> wrapper the document's own children are searched, so a bare <dict> is
        // accepted.
        if (!top) top = document;
        pugi::xml_node first;
        for (pugi::xml_node child : top.children())
            if (child.type() == pugi::node_element) {
                first = child;
                break;
            }
        if (!first) problem = "no value";
        else root = convert(first, problem);
    }
    if (!problem.empty()) root = PlistValue();
    // Written on success as well, which clears an older message in the caller's string.
    if (error) *error = problem;
    return root;
}

PlistValue readPlistFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("Plist: cannot find %s", path.c_str());
        return {};
    }
    std::string error;
    PlistValue root = parsePlist(files->getStringFromFile(full), &error);
    if (!error.empty()) log("Plist: %s is broken: %s", path.c_str(), error.c_str());
    return root;
}

}  // namespace engine
