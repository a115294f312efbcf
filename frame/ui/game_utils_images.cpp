// GameUtils: packed (scrambled) pictures and sprite sheets.
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "frame/storage/scramble.h"
#include "frame/ui/game_utils.h"

// Installed from the settings at start (AppSettings::install).
std::string GameUtils::ENCRYPT_KEY_1;
std::string GameUtils::ENCRYPT_KEY_2;

namespace {

// Joined afresh on each call, so a load uses whatever halves are installed at that moment. While
// both halves are empty the joined key is empty too, and unscramble refuses it with a log line.
std::string classicKey() {
    return GameUtils::ENCRYPT_KEY_1 + GameUtils::ENCRYPT_KEY_2;
}

// The unscrambled bytes of `path`; empty (with one log line) when the name or key is missing
// or the file is missing or empty.
std::vector<std::uint8_t> unscramble(const char* path, const char* key, const char* caller) {
    // The name is checked before the key because the message about a missing key prints the name.
    if (GameUtils::isNullOrEmptyString(path)) {
        engine::log("GameUtils::%s: no file name", caller);
        return {};
    }
    if (GameUtils::isNullOrEmptyString(key)) {
        engine::log("GameUtils::%s: no key for %s", caller, path);
        return {};
    }
    std::vector<std::uint8_t> data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        engine::log("GameUtils::%s: %s is missing or empty", caller, path);
        return {};
    }
    // The XOR works in place on this function's own copy of the bytes and keeps the length.
    // Applying the same key twice restores the input: 0x41 ^ 0x0F is 0x4E, and 0x4E ^ 0x0F is 0x41
    // again.
    frame::xorScramble(data.data(), data.size(), key);
    return data;
}

engine::Image* decodeImage(const char* path, const char* key, const char* caller) {
    std::vector<std::uint8_t> data = unscramble(path, key, caller);
    // An empty result covers a missing name, key or file alike, and unscramble has already logged
    // which one it was.
    if (data.empty()) return nullptr;
    return engine::Image::createWithImageData(data.data(), data.size(), path);
}

}  // namespace

unsigned char* GameUtils::decryptImageFile(const char* path, const char* key, unsigned long* size) {
    // Cleared before any work, so each early return leaves the caller with 0. A null size is
    // allowed and is simply not written.
    if (size) *size = 0;
    std::vector<std::uint8_t> data = unscramble(path, key, "decryptImageFile");
    if (data.empty()) return nullptr;
    // The vector frees its memory on return, so the bytes are copied into an array that the caller
    // then owns.
    auto* buffer = new unsigned char[data.size()];
    std::memcpy(buffer, data.data(), data.size());
    if (size) *size = data.size();
    return buffer;
}

engine::Image* GameUtils::getEncryptedImageFromFile(const char* path, const char* key) {
    return decodeImage(path, key, "getEncryptedImageFromFile");
}

engine::Texture2D* GameUtils::loadEncryptedFrameFile(const char* name) {
    std::string key = classicKey();
    return loadEncryptedFrameFile(name, key.c_str());
}

engine::Texture2D* GameUtils::loadEncryptedFrameFile(const char* name, const char* key) {
    if (isNullOrEmptyString(name)) {
        engine::log("GameUtils::loadEncryptedFrameFile: no sheet name");
        return nullptr;
    }
    std::string picture = std::string(name) + ".png";
    // The file is opened with its ".png" ending, but the texture is cached below under the bare
    // sheet name; code that looks it up in the cache must use the bare name.
    engine::Image* image = decodeImage(picture.c_str(), key, "loadEncryptedFrameFile");
    if (!image) return nullptr;
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->addImage(image, name);
    if (!texture) return nullptr;
    // The frames are registered last because they refer to the texture; when the picture fails to
    // load or decode, the plist is not touched.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(name) + ".plist",
                                                                     texture);
    return texture;
}

engine::Sprite* GameUtils::getSPriteFromEncryptedFile(const char* path) {
    std::string key = classicKey();
    engine::Image* image = decodeImage(path, key.c_str(), "getSPriteFromEncryptedFile");
    if (!image) return nullptr;
    // Here the cache name is the whole path as given, ending included, unlike the sheets above.
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->addImage(image, path);
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}
