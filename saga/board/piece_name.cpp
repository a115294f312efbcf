/*
 * Fills a name's fixed buffer part by part, cutting at CAPACITY and terminating the text after
 * each append.
 */
#include "saga/board/piece_name.h"

#include <algorithm>
#include <charconv>

namespace Buzzaria {

PieceName& PieceName::append(std::string_view part) {
    const std::size_t count = std::min(part.size(), CAPACITY - _size);
    std::copy_n(part.data(), count, _text.data() + _size);
    _size += count;
    _text[_size] = '\0';
    return *this;
}

PieceName& PieceName::appendNumber(int number) {
    // A non-negative 32-bit int has at most ten digits, so the conversion fits.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, std::max(number, 0)).ptr;
    return append({digits, static_cast<std::size_t>(end - digits)});
}

}  // namespace Buzzaria
