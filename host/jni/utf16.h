#pragma once
// Text between the game (UTF-8) and Java strings (UTF-16). Both directions replace what does
// not decode with U+FFFD: a malformed or truncated UTF-8 sequence, an unpaired surrogate.
#include <cstddef>
#include <string>
#include <string_view>

namespace jni {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(const char16_t* units, std::size_t count);

}  // namespace jni
