#pragma once
// Font atlases shared by every label, one per font file, pixel size and outline width.
#include <string>

#include "engine/base/ref_map.h"
#include "engine/text/font_atlas.h"

namespace engine {

class FontAtlasCache {
public:
    static FontAtlasCache* getInstance();
    static void destroyInstance();

    // The atlas for a font file (full path), made on first use; null, with *error, as
    // FontAtlas::create. Logs nothing.
    FontAtlas* atlas(const std::string& fullPath, int pixelSize, int outlinePixels,
                     std::string* error);
    // Drops the atlases no label holds.
    void removeUnusedAtlases();
    std::size_t size() const { return _atlases.size(); }

private:
    RefMap<FontAtlas> _atlases;
};

}  // namespace engine
