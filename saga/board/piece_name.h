#pragma once
// A picture or animation name of a piece, built in place without allocating.
#include <array>
#include <cstddef>
#include <string_view>

namespace Buzzaria {

class PieceName {
public:
    // Longest name kept; longer ones are cut there.
    static constexpr std::size_t CAPACITY = 127;

    PieceName() = default;
    explicit PieceName(std::string_view text) { append(text); }

    PieceName& append(std::string_view part);
    // Appends a number in decimal; a negative one as 0.
    PieceName& appendNumber(int number);

    std::string_view view() const { return {_text.data(), _size}; }
    const char* c_str() const { return _text.data(); }
    bool empty() const { return _size == 0; }
    bool operator==(std::string_view other) const { return view() == other; }

private:
    std::array<char, CAPACITY + 1> _text{};
    std::size_t _size = 0;
};

}  // namespace Buzzaria
