#pragma once
// printf-style formatting into a string.
#include <cstdarg>
#include <string>

namespace engine {

// Formats with the arguments of a va_list (left for the caller to end); a bad format gives "".
std::string formatText(const char* format, va_list args);

}  // namespace engine
