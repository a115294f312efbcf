#pragma once
// UTF-8 decoding for text drawing.
#include <string>

namespace engine {

// Code points of `text`; each malformed or truncated sequence becomes U+FFFD.
std::u32string utf8ToUtf32(const std::string& text);
// The same into `out`, reusing its storage.
void utf8ToUtf32(const std::string& text, std::u32string& out);

}  // namespace engine
