// libFuzzer target for everything a stored text goes through when it is read back: Base64
// decoding, Blowfish deciphering and unpadding (GameUtils::blowFishDecrypt is this with the key
// resolved) and the classic envelope's reading rules. The first byte picks what the rest is.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/storage/blowfish.h"
#include "frame/storage/game_data_envelope.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

const frame::EnvelopeBinding BINDING{"fuzz-device", "fuzz-verify", "fuzz-classic-key"};

// Results are either nothing or a name and a non-empty value text.
void checkEnvelopeResult(const std::vector<std::string>& read) {
    fuzz::check(read.empty() || (read.size() == 2 && !read[1].empty()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            // A stored text as the host hands it back.
            std::string plain = frame::blowfishDecryptFromBase64(rest, BINDING.blowFishKey);
            std::string cipher;
            if (frame::base64Decode(rest, cipher))
                fuzz::check(plain.size() <= cipher.size());
            else
                fuzz::check(plain.empty());
            checkEnvelopeResult(frame::readGameDataEnvelope(std::string(rest), BINDING));
            break;
        }
        case 1: {
            // A decrypted text: encrypting it first lets the JSON reader and the envelope rules
            // see the fuzzer's bytes, and checks the round trip.
            std::string text = frame::blowfishEncryptToBase64(rest, BINDING.blowFishKey);
            std::size_t padded = rest.empty() ? 0 : (rest.size() / 8 + 1) * 8;
            fuzz::check(text.size() == (padded + 2) / 3 * 4);
            fuzz::check(frame::blowfishDecryptFromBase64(text, BINDING.blowFishKey) == rest);
            checkEnvelopeResult(frame::readGameDataEnvelope(text, BINDING));
            break;
        }
        default: {
            // Any key with any cipher text.
            std::size_t keyLength = rest.empty() ? 0 : static_cast<unsigned char>(rest[0]) % 80;
            rest.remove_prefix(rest.empty() ? 0 : 1);
            keyLength = std::min(keyLength, rest.size());
            std::string_view key = rest.substr(0, keyLength);
            std::string_view cipher = rest.substr(keyLength);
            std::string deciphered = frame::blowfishDecipher(cipher, key);
            fuzz::check(key.empty() ? deciphered.empty() : deciphered.size() == cipher.size());
            if (!key.empty()) fuzz::check(frame::blowfishEncipher(deciphered, key) == cipher);
            frame::blowfishDecryptFromBase64(cipher, key);
            break;
        }
    }
    return 0;
}
