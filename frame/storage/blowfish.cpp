/*
 * Enciphers and deciphers stored texts with Nettle's Blowfish and carries them as Base64. Both
 * directions go through transform, which swaps the byte order around Nettle's block function. The
 * text functions add padding before enciphering and strip it after deciphering, and they report
 * failure only as an empty result.
 */
#include "frame/storage/blowfish.h"

#include <nettle/base64.h>
#include <nettle/blowfish.h>

#include <algorithm>
#include <cstdint>

namespace frame {
namespace {

// Nettle reads each half big-endian; reversing the bytes of every 32-bit word before and
// after the block function gives the little-endian halves.
void reverseWords(std::uint8_t* data, std::size_t length) {
    // Bytes 1 2 3 4 become 4 3 2 1. Applying it twice restores the input, which is why one
    // function serves both before and after.
    for (std::size_t i = 0; i + 4 <= length; i += 4) {
        std::swap(data[i], data[i + 3]);
        std::swap(data[i + 1], data[i + 2]);
    }
}

std::string transform(std::string_view data, std::string_view key, bool encipher) {
    if (key.empty()) return {};
    blowfish_ctx context;
    // The result only flags weak keys; the schedule is complete either way and stored data
    // does not depend on the flag.
    (void)blowfish_set_key(&context, std::min<std::size_t>(key.size(), 72),
                           reinterpret_cast<const std::uint8_t*>(key.data()));
    std::string out(data);
    // Rounds down to whole blocks: 20 bytes give 16, and the last 4 stay as they were copied.
    std::size_t whole = out.size() / BLOWFISH_BLOCK * BLOWFISH_BLOCK;
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    reverseWords(bytes, whole);
    if (encipher)
        blowfish_encrypt(&context, whole, bytes, bytes);
    else
        blowfish_decrypt(&context, whole, bytes, bytes);
    reverseWords(bytes, whole);
    return out;
}

}  // namespace

std::string blowfishEncipher(std::string_view data, std::string_view key) {
    return transform(data, key, true);
}

std::string blowfishDecipher(std::string_view data, std::string_view key) {
    return transform(data, key, false);
}

std::string blowfishEncryptToBase64(std::string_view plain, std::string_view key) {
    if (plain.empty() || key.empty()) return {};
    // Always 1 to 8: a 5-byte text gets 3 bytes of value 3, and an 8-byte text gets a whole extra
    // block, so the last byte can always be read as a count.
    std::size_t padding = BLOWFISH_BLOCK - plain.size() % BLOWFISH_BLOCK;
    std::string padded(plain);
    padded.append(padding, static_cast<char>(padding));
    return base64Encode(blowfishEncipher(padded, key));
}

std::string blowfishDecryptFromBase64(std::string_view base64, std::string_view key) {
    if (base64.empty() || key.empty()) return {};
    std::string cipher;
    if (!base64Decode(base64, cipher)) return {};
    std::string plain = blowfishDecipher(cipher, key);
    // White space alone decodes to no bytes, and back() must not be called on an empty string.
    if (!plain.empty()) {
        // A last byte of 3 counts as padding only if the last three bytes are all 3.
        auto n = static_cast<unsigned char>(plain.back());
        if (n >= 1 && n <= BLOWFISH_BLOCK && n <= plain.size() &&
            std::all_of(plain.end() - n, plain.end(),
                        [n](char c) { return static_cast<unsigned char>(c) == n; }))
            plain.resize(plain.size() - n);
    }
    return plain;
}

std::string base64Encode(std::string_view bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(),
                      reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

bool base64Decode(std::string_view text, std::string& out) {
    // This macro gives an upper bound, so the text is cut to the decoded length at the end. `out`
    // is overwritten before `text` is read, so `text` must not view it.
    out.assign(BASE64_DECODE_LENGTH(text.size()), '\0');
    base64_decode_ctx context;
    base64_decode_init(&context);
    std::size_t length = out.size();
    // The final call refuses input that stops in the middle of a Base64 group.
    if (!base64_decode_update(&context, &length, reinterpret_cast<std::uint8_t*>(out.data()),
                              text.size(), text.data()) ||
        !base64_decode_final(&context)) {
        out.clear();
        return false;
    }
    out.resize(length);
    return true;
}

}  // namespace frame
