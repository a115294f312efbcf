#pragma once
// Blowfish as the stored data uses it: the standard key schedule and 16 rounds in ECB mode,
// each 8-byte block read as two 32-bit words with their bytes in little-endian order (bytes 0
// to 3 the left half, byte 0 least significant) and written back the same way. Texts are
// padded PKCS#5-style and carried as standard Base64.
#include <string>
#include <string_view>

namespace frame {

constexpr std::size_t BLOWFISH_BLOCK = 8;

// Every whole block enciphered (deciphered); a trailing partial block is copied unchanged.
// Empty for an empty key. Keys longer than 72 bytes use their first 72.
std::string blowfishEncipher(std::string_view data, std::string_view key);
std::string blowfishDecipher(std::string_view data, std::string_view key);

// Padding (n bytes of value n, n = 8 - length mod 8), enciphering, Base64. Empty for an empty
// text or an empty key.
std::string blowfishEncryptToBase64(std::string_view plain, std::string_view key);
// Base64 decoding, deciphering, and removal of a valid padding run (else every byte is kept).
// Empty for an empty input, an empty key or a text that is not Base64.
std::string blowfishDecryptFromBase64(std::string_view base64, std::string_view key);

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string base64Encode(std::string_view bytes);
// False, with `out` empty, when `text` is not Base64 (white space is skipped).
bool base64Decode(std::string_view text, std::string& out);

}  // namespace frame
