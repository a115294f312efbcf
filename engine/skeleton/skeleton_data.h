#pragma once
// A parsed skeleton file: bones, slots, skins of region attachments, events and animations.
// Immutable once loaded and shared by every node that shows it.
#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/animation.h"

namespace engine {

class Atlas;
struct AtlasRegion;

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always an earlier bone
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;                                      // straight alpha
    std::string attachmentName;                         // empty: none
    const RegionAttachment* setupAttachment = nullptr;  // in the default skin
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

// A picture from the atlas placed in its bone's space.
struct RegionAttachment {
    std::string name;
    std::string path;  // the atlas region's name
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    const AtlasRegion* region = nullptr;
    int page = 0;
    // Corners in the bone's space and their texture coordinates, in the order bottom-left,
    // bottom-right, top-right, top-left of the picture: x0, y0, x1, y1, ...
    float offsets[8] = {};
    float uvs[8] = {};
};

struct Skin {
    std::string name;
    // Per slot index: attachments by the name slots and keys use.
    std::vector<std::map<std::string, RegionAttachment>> attachments;

    const RegionAttachment* find(int slot, const std::string& name) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData : public Ref {
public:
    ~SkeletonData() override;
    // Reads `jsonFile` (through the search paths) with the regions of `atlas`, positions and
    // sizes multiplied by `scale`. Null, with one log line naming the file, when the file is
    // missing or broken (bad JSON, a reference to an unknown bone, slot or event, a region the
    // atlas lacks).
    static SkeletonData* createWithFile(const std::string& jsonFile, Atlas* atlas, float scale = 1);
    // Loads the atlas too; a missing or malformed atlas logs its own line.
    static SkeletonData* createWithFiles(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale = 1);
    // Parses skeleton JSON text; `name` labels the log line.
    static SkeletonData* createWithJson(const std::string& json, Atlas* atlas, float scale,
                                        const std::string& name);

    bool initWithJson(const std::string& json, Atlas* atlas, float scale, const std::string& name);

    const std::string& getName() const { return _name; }
    Atlas* getAtlas() const { return _atlas; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<Skin>& skins() const { return _skins; }
    // The skin named "default", else the first one; it is the one drawn.
    const Skin& defaultSkin() const { return _skins[_defaultSkin]; }
    const std::vector<EventData>& events() const { return _events; }
    const std::vector<SkeletonClip>& animations() const { return _animations; }

    // Null when absent.
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    const SkeletonClip* findAnimation(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;

private:
    friend class SkeletonJsonReader;

    std::string _name;
    Atlas* _atlas = nullptr;  // retained
    float _width = 0, _height = 0;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<Skin> _skins;
    std::size_t _defaultSkin = 0;
    std::vector<EventData> _events;
    std::vector<SkeletonClip> _animations;
};

}  // namespace engine
