// GameUtils: text and number helpers.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/base/random.h"
#include "engine/base/text_format.h"
#include "frame/storage/app_settings.h"
#include "frame/storage/validation.h"
#include "frame/ui/game_utils.h"

std::string GameUtils::format(const char* fmt, ...) {
    // A null format returns before va_start, so the argument list is opened only on the path that
    // also reaches va_end.
    if (!fmt) return {};
    va_list args;
    va_start(args, fmt);
    std::string out = engine::formatText(fmt, args);
    va_end(args);
    return out;
}

bool GameUtils::isNullOrEmptyString(const char* text) {
    return !text || !*text;
}

// On failure `value` keeps what the caller had in it, because it is written only after the whole
// text has passed. Empty text fails; leading zeros are accepted, so "007" gives 7.
bool GameUtils::tryConvertStringToUInt(const std::string& text, unsigned int& value) {
    if (text.empty()) return false;
    std::uint64_t result = 0;
    for (char c : text) {
        if (!Validation::isNumber(c)) return false;
        result = result * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps `result` small enough that the next multiplication by 10
        // cannot overflow 64 bits. With a 32-bit unsigned int, "4294967296" fails here on its last
        // digit.
        if (result > std::numeric_limits<unsigned int>::max()) return false;
    }
    value = static_cast<unsigned int>(result);
    return true;
}

// Zero stands for both "0" and unusable text; callers that must tell them apart need
// tryConvertStringToUInt.
unsigned int GameUtils::convertStringToUInt(const std::string& text) {
    unsigned int value = 0;
    return tryConvertStringToUInt(text, value) ? value : 0;
}

std::string GameUtils::convertNumberToString(long number) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    unsigned long magnitude =
        number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    std::string digits = std::to_string(magnitude);
    std::string out = number < 0 ? "-" : "";
    // The leading group takes the one to three digits left over, so no comma comes first: 1234567
    // has 7 digits, 7 % 3 = 1, giving "1", ",234", ",567"; 123456 starts with a full "123".
    std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += ',';
        out.append(digits, i, 3);
    }
    return out;
}

// `high` itself is never returned, and an empty or reversed range gives `low`. For 3 and 7 the
// span is 4, so a draw of 10 gives 3 + 10 % 4 = 5.
int GameUtils::getRandomNumber(int low, int high) {
    if (high <= low) return low;
    // Widened first, since high - low can exceed an int when the bounds have opposite signs.
    auto span = static_cast<std::int64_t>(high) - low;
    auto r = static_cast<std::int64_t>(engine::RandomSource::gameplay().next());
    return static_cast<int>(low + r % span);
}

std::string GameUtils::getImageNameFromUrl(const char* url) {
    return url ? url : "";
}

std::string GameUtils::ReplaceAll(std::string text, const std::string& from,
                                  const std::string& to) {
    // An empty pattern matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search resumes after the inserted text, so a replacement containing the pattern is not
    // expanded again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool GameUtils::isNumber(char c) {
    return Validation::isNumber(c);
}

bool GameUtils::isNumberString(const char* text) {
    return Validation::isNumberString(text);
}

// Parameters come out in the map's key order, the first after '?' and the rest after '&': a=1 and
// b=2 append "?a=1&b=2". A null or empty query adds nothing, not even the '?'.
std::string GameUtils::getApiLink(const std::string& path,
                                  const std::map<std::string, std::string>* query) {
    std::string link = AppSettings::current().getApiBaseUrl() + path;
    if (query && !query->empty()) {
        char separator = '?';
        for (const auto& [key, value] : *query) {
            link += separator;
            link += key;
            link += '=';
            link += value;
            separator = '&';
        }
    }
    return link;
}
