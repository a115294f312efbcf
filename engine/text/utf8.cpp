/*
 * Decodes UTF-8 one sequence at a time, putting U+FFFD in place of each sequence that fails the
 * checks.
 */
#include "engine/text/utf8.h"

namespace engine {

std::u32string utf8ToUtf32(const std::string& text) {
    std::u32string out;
    utf8ToUtf32(text, out);
    return out;
}

void utf8ToUtf32(const std::string& text, std::u32string& out) {
    constexpr char32_t REPLACEMENT = 0xFFFD;
    out.clear();
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end) {
        unsigned char lead = *p;
        int extra;
        char32_t cp;
        if (lead < 0x80) {
            out.push_back(lead);
            ++p;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(REPLACEMENT);
            ++p;
            continue;
        }
        const unsigned char* q = p + 1;
        int taken = 0;
        // Stops at the first byte that is not a continuation, which is then decoded as a new lead.
        while (taken < extra && q < end && (*q & 0xC0) == 0x80) {
            cp = (cp << 6) | (*q & 0x3F);
            ++q;
            ++taken;
        }
        // Smallest value for each length; overlong forms fail, as C0 80 gives 0, below 0x80.
        static constexpr char32_t MINIMUM[4] = {0, 0x80, 0x800, 0x10000};
        bool valid = taken == extra && cp >= MINIMUM[extra] && cp <= 0x10FFFF &&
                     !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : REPLACEMENT);
        // At least the lead is consumed, so the loop ends.
        p = q;
    }
}

}  // namespace engine
