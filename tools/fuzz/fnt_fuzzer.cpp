// libFuzzer target for bitmap font descriptions in the text ".fnt" format.
#include <string>

#include "engine/text/bm_font_config.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::BMFontConfig* font =
        engine::BMFontConfig::parse(std::string(fuzz::asText(data, size)), "fuzz.fnt", &error);
    if (!font) {
        fuzz::check(!error.empty());
        fuzz::drainAutoreleasePool();
        return 0;
    }
    // Glyphs and kerning pairs of the bytes seen, as a label laying out the input would ask.
    for (std::size_t i = 0; i < size && i < 64; ++i) {
        font->glyph(data[i]);
        if (i > 0) font->kerning(data[i - 1], data[i]);
    }
    fuzz::drainAutoreleasePool();
    return 0;
}
