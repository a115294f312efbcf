#pragma once
// Line and token splitting shared by the readers of levels.txt and map.txt.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Buzzaria {

// The tokens of one non-empty line; '#' starts a comment that runs to the end of the line.
struct SourceLine {
    int number;  // from 1
    std::vector<std::string_view> tokens;
};

// Views into `text`, which must outlive the result.
std::vector<SourceLine> splitSourceLines(std::string_view text);

// Whole-token numbers only: "12x" and "" are not numbers.
std::optional<int> parseSourceInt(std::string_view token);
std::optional<float> parseSourceFloat(std::string_view token);
// "a-b" with a <= b.
std::optional<std::pair<int, int>> parseSourceRange(std::string_view token);

// Shortest text that reads back as the same float ("-0.2981", "50").
std::string formatSourceFloat(float value);

}  // namespace Buzzaria
