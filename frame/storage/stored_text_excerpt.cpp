#include "frame/storage/stored_text_excerpt.h"

#include <cstring>

namespace frame {

std::string storedTextExcerpt(const char* text) {
    const std::size_t length = text ? std::strlen(text) : 0;
    std::size_t kept = length < STORED_TEXT_EXCERPT_BYTES ? length : STORED_TEXT_EXCERPT_BYTES;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (kept < length && kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
        --kept;
    std::string excerpt(text ? text : "", kept);
    if (kept < length) excerpt += "...";
    return excerpt + " (" + std::to_string(length) + " bytes)";
}

}  // namespace frame
