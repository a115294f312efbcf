/*
 * XORs a buffer in place against a repeating key.
 */
#include "frame/storage/scramble.h"

namespace frame {

bool xorScramble(std::uint8_t* data, std::size_t size, std::string_view key) {
    if (key.empty()) return false;
    for (std::size_t i = 0, k = 0; i < size; ++i) {
        data[i] ^= static_cast<std::uint8_t>(key[k]);
        // With a 3-byte key, k runs 0, 1, 2, 0.
        if (++k == key.size()) k = 0;
    }
    return true;
}

}  // namespace frame
