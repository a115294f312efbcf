#pragma once
// How a stored text (an encrypted record of the host's storage) appears in the log: never whole.
#include <cstddef>
#include <string>

namespace frame {

inline constexpr std::size_t STORED_TEXT_EXCERPT_BYTES = 32;

// The first 32 bytes of `text` (fewer where a UTF-8 character would be cut), "..." when
// something was left out, and the whole length: "U2FsdGVk... (1024 bytes)". Null reads as "".
std::string storedTextExcerpt(const char* text);

}  // namespace frame
