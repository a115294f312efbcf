// GameUtils: Blowfish for stored texts and the request checksum.
#include <cstring>

#include "engine/base/log.h"
#include "frame/storage/app_settings.h"
#include "frame/storage/blowfish.h"
#include "frame/storage/hash.h"
#include "frame/ui/game_utils.h"

namespace {

// The given key, or the built-in one for null.
std::string_view keyOrDefault(const char* key) {
    // The result is a view of the caller's own characters, not a copy, so a passed key has to stay
    // alive until the cipher call returns.
    if (key) return key;
    return AppSettings::current().getDefaultBlowFishKey();
}

}  // namespace

std::string GameUtils::blowFishEncrypt(const std::string& plain, const char* key) {
    // Empty text is answered before the key is looked up, so it returns empty without a log line
    // even when no key is set.
    if (plain.empty()) return {};
    std::string_view used = keyOrDefault(key);
    // Only a null key falls back to the built-in one; an empty string is taken as given and ends
    // up here.
    if (used.empty()) {
        engine::log("GameUtils::blowFishEncrypt: no key");
        return {};
    }
    return frame::blowfishEncryptToBase64(plain, used);
}

std::string GameUtils::blowFishDecrypt(const std::string& base64, const char* key) {
    if (base64.empty()) return {};
    std::string_view used = keyOrDefault(key);
    if (used.empty()) {
        engine::log("GameUtils::blowFishDecrypt: no key");
        return {};
    }
    return frame::blowfishDecryptFromBase64(base64, used);
}

// Salt and text go into one running hash, so the result equals the MD5 of the two joined. The salt
// must go in first: swapping the two calls would change the checksums.
std::string GameUtils::getCheckSum(const std::string& text) {
    MD5 md5;
    const std::string& salt = AppSettings::current().getCheckSumSalt();
    md5.add(salt.data(), salt.size());
    md5.add(text.data(), text.size());
    return md5.getHash();
}
