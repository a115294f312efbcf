#pragma once
// One posed instance of a SkeletonData: bone values and world transforms, slot colours and
// attachments. World space here is the skeleton's own (the owning node's content space).
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // Bone space to skeleton space, valid after Skeleton::updateWorldTransform.
    AffineTransform world;

    Vec2 worldPosition() const { return {world.tx, world.ty}; }
    // Direction of the bone's x axis in degrees, counter-clockwise.
    float worldRotation() const;
    float worldScaleX() const;
    float worldScaleY() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    const RegionAttachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);  // retains the data
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* getData() const { return _data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    // In draw order.
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Shows `attachment` (from the default skin; empty hides the slot). False when the slot
    // or the attachment is unknown.
    bool setAttachment(const std::string& slot, const std::string& attachment);

    // Mirrors the skeleton around its origin.
    void setFlipX(bool flip) { _flipX = flip; }
    void setFlipY(bool flip) { _flipY = flip; }
    bool getFlipX() const { return _flipX; }
    bool getFlipY() const { return _flipY; }

    // Recomputes every bone's world transform from its local values, parents first.
    void updateWorldTransform();

private:
    SkeletonData* _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    bool _flipX = false, _flipY = false;
};

}  // namespace engine
