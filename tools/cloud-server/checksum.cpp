/*
 * Hashes the salt and text as one contiguous buffer through OpenSSL and spells the digest as hex,
 * giving an empty string when hashing fails.
 */
#include "tools/cloud-server/checksum.h"

#include <openssl/evp.h>

namespace cloud_server {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first, so byte 0x4f becomes "4f" and 0x07 keeps its leading zero.
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0f];
    }
    return text;
}

std::string checksum(std::string_view salt, std::string_view text) {
    std::string salted;
    salted.reserve(salt.size() + text.size());
    salted.append(salt);
    salted.append(text);
    return md5Hex(salted);
}

}  // namespace cloud_server
