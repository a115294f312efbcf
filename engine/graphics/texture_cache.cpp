/*
 * Keeps textures alive under string keys, so that a path loaded once is decoded and uploaded once
 * while it stays cached. Loading by path goes through the image overload, which does the upload
 * and the insertion.
 */
#include "engine/graphics/texture_cache.h"

#include <vector>

#include "engine/graphics/image.h"

namespace engine {

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = _textures.at(path)) return cached;
    Image* image = Image::createWithImageFile(path);
    if (!image) return nullptr;
    return addImage(image, path);
}

// The insertion waits for a successful upload, so a failure keeps the texture already cached under
// `key`.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture) _textures.insert(key, texture);
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (texture) _textures.insert(key, texture);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const { return _textures.at(key); }

// A linear search by pointer. A texture cached under several keys yields just the first one met.
std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [key, value] : _textures)
        if (value == texture) return key;
    return {};
}

void TextureCache::removeTextureForKey(const std::string& key) { _textures.erase(key); }

// Drops one key per call, even if the texture is cached under others.
void TextureCache::removeTexture(Texture2D* texture) {
    std::string key = getKeyForTexture(texture);
    if (!key.empty()) _textures.erase(key);
}

void TextureCache::removeUnusedTextures() {
    // Keys are gathered first because erasing would disturb the running loop. A count of 1 is the
    // cache's own reference; a texture under two keys counts 2 and stays.
    std::vector<std::string> unused;
    for (const auto& [key, value] : _textures)
        if (value->referenceCount() == 1) unused.push_back(key);
    for (const std::string& key : unused) _textures.erase(key);
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
