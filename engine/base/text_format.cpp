/*
 * Formats in two passes, first measuring the text, then writing it into a string of that size.
 */
#include "engine/base/text_format.h"

#include <cstdio>

namespace engine {

std::string formatText(const char* format, va_list args) {
    if (!format) return {};
    va_list measure;
    // Measuring uses up a va_list, so it works on a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    return text;
}

}  // namespace engine
