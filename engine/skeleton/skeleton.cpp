/*
 * Turns local bone values into world transforms. Bones and slots run parallel to the lists in the
 * shared SkeletonData: element i here points at element i there and holds the values that change.
 * A frame goes in a fixed order: reset to the setup pose, change local values, then
 * updateWorldTransform. Until that last call, world transforms still show the earlier pose.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180;
constexpr float RAD_TO_DEG = 180 / std::numbers::pi_v<float>;

}  // namespace

float Bone::worldRotation() const {
    // The angle is read off the transformed x axis, so flips count: an unrotated root bone under
    // flipX reads 180, not 0.
    return std::atan2(world.b, world.a) * RAD_TO_DEG;
}
float Bone::worldScaleX() const {
    // A length, so the sign is lost: a scaleX of -2 reads as 2.
    return std::hypot(world.a, world.b);
}
float Bone::worldScaleY() const {
    return std::hypot(world.c, world.d);
}

Skeleton::Skeleton(SkeletonData* data) : _data(data) {
    // The reference keeps alive the BoneData and SlotData that the raw pointers set below refer
    // to.
    _data->retain();
    _bones.resize(_data->bones().size());
    for (std::size_t i = 0; i < _bones.size(); ++i) _bones[i].data = &_data->bones()[i];
    _slots.resize(_data->slots().size());
    for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i].data = &_data->slots()[i];
    setToSetupPose();
    updateWorldTransform();
}

Skeleton::~Skeleton() {
    _data->release();
}

Bone* Skeleton::findBone(const std::string& name) {
    for (Bone& bone : _bones)
        if (bone.data->name == name) return &bone;
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    for (Slot& slot : _slots)
        if (slot.data->name == name) return &slot;
    return nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : _bones) {
        const BoneData& d = *bone.data;
        bone.x = d.x;
        bone.y = d.y;
        bone.rotation = d.rotation;
        bone.scaleX = d.scaleX;
        bone.scaleY = d.scaleY;
        bone.shearX = d.shearX;
        bone.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (Slot& slot : _slots) {
        slot.color = slot.data->color;
        slot.attachment = slot.data->setupAttachment;
    }
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachment) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachment.empty()) {
        slot->attachment = nullptr;
        return true;
    }
    const RegionAttachment* found = _data->defaultSkin().find(slot->data->index, attachment);
    if (!found) return false;
    slot->attachment = found;
    return true;
}

void Skeleton::updateWorldTransform() {
    const AffineTransform root{_flipX ? -1.0f : 1.0f, 0, 0, _flipY ? -1.0f : 1.0f, 0, 0};
    for (Bone& bone : _bones) {
        float rx = (bone.rotation + bone.shearX) * DEG_TO_RAD;
        float cosX = std::cos(rx), sinX = std::sin(rx);
        // The y axis a quarter turn from the x axis unless the shears differ.
        float cosY = -sinX, sinY = cosX;
        // With equal shears the y axis is the x axis turned 90 degrees, which saves two
        // trigonometric calls. At rotation 90 the axes are (0, 1) and (-1, 0).
        if (bone.shearY != bone.shearX) {
            float ry = (bone.rotation + 90 + bone.shearY) * DEG_TO_RAD;
            cosY = std::cos(ry);
            sinY = std::sin(ry);
        }
        AffineTransform local{cosX * bone.scaleX,
                              sinX * bone.scaleX,
                              cosY * bone.scaleY,
                              sinY * bone.scaleY,
                              bone.x,
                              bone.y};
        // One forward pass is enough because the loader puts parents before their children, so the
        // parent's world is already this pass's. Flips enter through root and reach children by
        // inheritance.
        const AffineTransform& parent =
            bone.data->parent < 0 ? root : _bones[bone.data->parent].world;
        bone.world = parent.concat(local);
    }
}

}  // namespace engine
