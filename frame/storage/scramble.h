#pragma once
// The scrambling of packed pictures and sheets: byte i XORed with key byte (i mod key length).
// Applying it twice gives the original bytes, so the same function packs and unpacks.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace frame {

// False, leaving the bytes as they are, for an empty key.
bool xorScramble(std::uint8_t* data, std::size_t size, std::string_view key);

}  // namespace frame
