#pragma once
// The request checksum: lowercase hex MD5 of the salt immediately followed by the text.
#include <string>
#include <string_view>

namespace cloud_server {

// 32 lowercase hexadecimal characters of the MD5 digest of `bytes`.
std::string md5Hex(std::string_view bytes);

// md5Hex(salt + text).
std::string checksum(std::string_view salt, std::string_view text);

}  // namespace cloud_server
