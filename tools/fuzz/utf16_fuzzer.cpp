// libFuzzer target for the text conversion between the game (UTF-8) and Java strings (UTF-16).
// The first byte picks the direction.
#include <string>

#include "host/jni/utf16.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view rest = fuzz::asText(data + 1, size - 1);
    if (data[0] & 1) {
        // Game text to Java and back: always well formed, and unchanged when it was.
        std::u16string units = jni::utf8ToUtf16(rest);
        std::string back = jni::utf16ToUtf8(units.data(), units.size());
        fuzz::check(fuzz::isWellFormedUtf8(back));
        if (fuzz::isWellFormedUtf8(rest)) fuzz::check(back == rest);
        fuzz::check(jni::utf8ToUtf16(back) == units);
    } else {
        // Java text (any units, unpaired surrogates too) to the game.
        std::u16string units(rest.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(rest[2 * i]) |
                                             static_cast<unsigned char>(rest[2 * i + 1]) << 8);
        std::string text = jni::utf16ToUtf8(units.data(), units.size());
        fuzz::check(fuzz::isWellFormedUtf8(text));
    }
    return 0;
}
