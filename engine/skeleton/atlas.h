#pragma once
// Texture atlases in the line-based text format: page blocks (picture file, size, format,
// filter, repeat, pma) each followed by region blocks (name, rotate, xy/size/orig/offset or
// bounds/offsets, index). Page pictures load through the director's texture cache.
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/ref_vector.h"
#include "engine/graphics/texture2d.h"

namespace engine {

struct AtlasPage {
    std::string name;           // the picture's file name as written in the atlas
    std::string path;           // the picture's path the texture was loaded from
    int width = 0, height = 0;  // pixel size UVs are measured against
    bool premultiplied = false;
    bool smooth = true;            // false for nearest filtering
    Texture2D* texture = nullptr;  // held by the atlas
};

struct AtlasRegion {
    std::string name;
    int page = 0;  // index into Atlas::pages()
    int index = -1;
    // Position of the packed picture's top-left corner in page pixels, and its size before
    // rotation (a rotated region covers height x width page pixels).
    int x = 0, y = 0, width = 0, height = 0;
    // The picture before whitespace was stripped, and where the packed part sits in it
    // (pixels from the left and from the bottom).
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    // Packed rotated 90 degrees counter-clockwise.
    bool rotated = false;
    // Page texture coordinates of the covered page rectangle; v = 0 is the top row.
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas : public Ref {
public:
    ~Atlas() override;
    // Reads `file` (resolved through the search paths) and loads its pages' pictures from the
    // atlas file's folder. Null, with one log line naming the file, when the atlas is missing
    // or malformed or a page picture cannot be loaded (that line comes from the image loader).
    static Atlas* createWithFile(const std::string& file);
    // Parses atlas text; page pictures are looked up relative to `folder` (may be empty).
    // `name` labels the log line.
    static Atlas* createWithText(const std::string& text, const std::string& folder,
                                 const std::string& name);

    bool initWithText(const std::string& text, const std::string& folder, const std::string& name);

    const std::vector<AtlasPage>& pages() const { return _pages; }
    const std::vector<AtlasRegion>& regions() const { return _regions; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;
    Texture2D* pageTexture(int page) const;

private:
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
    RefVector<Texture2D> _textures;
};

}  // namespace engine
