// libFuzzer target for the settings file (settings.json: secrets and addresses).
#include <string>

#include "frame/storage/app_settings.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AppSettings settings;
    if (settings.loadFromText(std::string(fuzz::asText(data, size)), "fuzz")) {
        // Accepted settings keep the rules the crypto code relies on.
        fuzz::check(settings.getDefaultBlowFishKey().size() == 32);
        fuzz::check(settings.getCheckSumSalt().size() == 12);
        std::size_t classicKey = settings.getEncryptKey1().size() + settings.getEncryptKey2().size();
        fuzz::check(classicKey >= 1 && classicKey <= 64);
    }
    return 0;
}
