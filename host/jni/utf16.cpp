/*
 * Converts text between UTF-8 and UTF-16 by way of whole code points. Towards UTF-16, the engine
 * decodes the bytes and utf8ToUtf16 splits large code points into surrogate pairs. Towards UTF-8,
 * utf16ToUtf8 joins the pairs again and hands each code point to appendUtf8, with U+FFFD in place
 * of a lone surrogate.
 */
#include "host/jni/utf16.h"

#include "engine/text/utf8.h"

namespace jni {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Picks the length from the value's range and puts the leftover high bits in the lead byte. U+20AC
// takes three bytes: E2 82 AC. Surrogates are not tested here, so the caller must have joined or
// replaced them.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    // The engine's decoder already replaces every malformed sequence.
    std::u32string codePoints = engine::utf8ToUtf32(std::string(utf8));
    std::u16string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600 after the subtraction; its upper ten bits give 0xD83D and its
            // lower ten 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* units, std::size_t count) {
    std::string out;
    // A lower bound: no unit yields less than one byte on average, and non-ASCII text makes the
    // string grow.
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t unit = units[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired.
        if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            // Steps over the low half; otherwise the next pass would see it as unpaired and add a
            // U+FFFD.
            char32_t low = units[++i];
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Just this unit is replaced. A high surrogate followed by 'A' gives U+FFFD, and 'A'
            // is handled on the next pass.
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace jni
