#pragma once
// Textures by key: a file name as given, a URL, or any name a caller chooses.
#include <string>

#include "engine/base/ref_map.h"
#include "engine/graphics/texture2d.h"

namespace engine {

class Image;

class TextureCache {
public:
    // The cached texture under `path`, else the file loaded and cached under `path`; null
    // (with one log line naming the file) when it is missing or does not decode.
    Texture2D* addImage(const std::string& path);
    // Uploads `image` under `key`, replacing any texture cached there.
    Texture2D* addImage(Image* image, const std::string& key);
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a texture is cached under, or empty.
    std::string getKeyForTexture(const Texture2D* texture) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return _textures.size(); }

private:
    RefMap<Texture2D> _textures;
};

}  // namespace engine
