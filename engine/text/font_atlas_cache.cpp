/*
 * Keeps one atlas per path, pixel size and outline width, so labels with the same font share
 * pages; failures are not stored, and a later request tries again.
 */
#include "engine/text/font_atlas_cache.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

std::unique_ptr<FontAtlasCache>& instanceSlot() {
    static std::unique_ptr<FontAtlasCache> instance;
    return instance;
}

}  // namespace

FontAtlasCache* FontAtlasCache::getInstance() {
    std::unique_ptr<FontAtlasCache>& slot = instanceSlot();
    if (!slot) slot = std::make_unique<FontAtlasCache>();
    return slot.get();
}

void FontAtlasCache::destroyInstance() {
    instanceSlot().reset();
}

FontAtlas* FontAtlasCache::atlas(const std::string& fullPath, int pixelSize, int outlinePixels,
                                 std::string* error) {
    std::string key =
        fullPath + "|" + std::to_string(pixelSize) + "|" + std::to_string(outlinePixels);
    if (FontAtlas* cached = _atlases.at(key)) return cached;
    FontAtlas* made = FontAtlas::create(fullPath, pixelSize, outlinePixels, error);
    if (made) _atlases.insert(key, made);
    return made;
}

void FontAtlasCache::removeUnusedAtlases() {
    std::vector<std::string> unused;
    // A count of 1 means that only this map holds the atlas. Keys are collected first because
    // erasing inside the loop would invalidate its iterator.
    for (const auto& [key, atlas] : _atlases)
        if (atlas->referenceCount() == 1) unused.push_back(key);
    for (const std::string& key : unused) _atlases.erase(key);
}

}  // namespace engine
