// libFuzzer target for packed pictures: the unscrambler with the development key pieces, then
// the picture decoder. The seeds are the scrambled sheets the asset generator writes.
#include <string>
#include <vector>

#include "frame/storage/app_settings.h"
#include "frame/storage/scramble.h"
#include "tools/fuzz/fuzz_support.h"

namespace {
std::string classicKey;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    AppSettings settings;
    fuzz::check(settings.loadFromFile(fuzz::developmentSettingsFile()));
    classicKey = settings.getEncryptKey1() + settings.getEncryptKey2();
    fuzz::check(!classicKey.empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    fuzz::check(frame::xorScramble(bytes.data(), bytes.size(), classicKey));
    fuzz::checkDecodedImage(bytes.data(), bytes.size());
    // Scrambling twice gives the bytes back.
    fuzz::check(frame::xorScramble(bytes.data(), bytes.size(), classicKey));
    fuzz::check(std::equal(bytes.begin(), bytes.end(), data));
    return 0;
}
