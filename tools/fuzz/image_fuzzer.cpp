// libFuzzer target for the picture decoder that downloaded pictures (and every packed picture
// once unscrambled) go through.
#include "engine/graphics/image.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkDecodedImage(data, size);
    return 0;
}
