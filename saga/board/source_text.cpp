/*
 * Cuts readable source text into numbered lines of tokens, and turns single tokens into numbers
 * and floats back into text. Tokens are views into the caller's text, so splitting copies no
 * characters. The parsers answer a malformed token with an empty optional and leave the wording of
 * the error to the caller. The range parser hands both halves to the integer parser, so the same
 * sign and whole-token rules hold there.
 */
#include "saga/board/source_text.h"

#include <charconv>

namespace Buzzaria {

std::vector<SourceLine> splitSourceLines(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    std::size_t start = 0;
    // With <=, empty text or text ending in a newline still gets one pass for its empty last line,
    // which yields no tokens and is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before blank and comment lines are dropped, so the number stays the line's place
        // in the text.
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        SourceLine parsed{number, {}};
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            if (j > i) parsed.tokens.push_back(line.substr(i, j - i));
            i = j;
        }
        if (!parsed.tokens.empty()) lines.push_back(std::move(parsed));
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

std::optional<int> parseSourceInt(std::string_view token) {
    int value = 0;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // std::from_chars accepts a leading minus but not a plus.
    if (first != last && *first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    if (first == last || result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

std::optional<float> parseSourceFloat(std::string_view token) {
    float value = 0;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    const auto result = std::from_chars(first, last, value);
    if (first == last || result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> parseSourceRange(std::string_view token) {
    // The search starts at 1 so that a leading minus stays with the low bound: "-3-5" splits at
    // index 2 into -3 and 5.
    const std::size_t dash = token.find('-', 1);
    if (dash == std::string_view::npos) return std::nullopt;
    const std::optional<int> low = parseSourceInt(token.substr(0, dash));
    const std::optional<int> high = parseSourceInt(token.substr(dash + 1));
    if (!low || !high || *low > *high) return std::nullopt;
    return std::make_pair(*low, *high);
}

std::string formatSourceFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace Buzzaria
