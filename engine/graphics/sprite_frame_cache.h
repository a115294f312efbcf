#pragma once
// Sprite frames by name, loaded from sheet descriptions (property lists in the formats 0 to 3
// that sheet packers write) or added one by one.
#include <map>
#include <string>
#include <vector>

#include "engine/base/ref_map.h"
#include "engine/base/ref_vector.h"
#include "engine/graphics/sprite_frame.h"

namespace engine {

class PlistValue;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame and the instance (director teardown, tests).
    static void destroyInstance();

    // Loads the frames of a sheet. The texture is the metadata's textureFileName (beside the
    // sheet) or the sheet's name with ".png", taken from the texture cache under that name.
    // A sheet already loaded is not read again. A missing or broken sheet or texture adds
    // nothing, logs one line naming the file and returns false.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Replaces any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, with one log line naming the frame, when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return _frames.at(name) != nullptr; }
    std::size_t size() const { return _frames.size(); }

    void removeSpriteFrames();
    // The frames the sheet added that are still the ones it added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);

private:
    // What a sheet added: names[i] got frames[i].
    struct Sheet {
        std::vector<std::string> names;
        RefVector<SpriteFrame> frames;
    };

    SpriteFrameCache() = default;
    bool load(const std::string& plist, Texture2D* texture, const std::string& textureFile);
    bool isLoadedWhole(const std::string& plist) const;

    RefMap<SpriteFrame> _frames;
    std::map<std::string, Sheet> _sheets;
};

}  // namespace engine
