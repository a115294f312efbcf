#pragma once
// A node showing an animated skeleton: region attachments drawn as quads in slot order with
// the bones' world transforms, animations played on track 0 with start, complete, end and
// event notifications.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    using EntryListener = std::function<void(int trackIndex, TrackEntry* entry)>;
    using EventListener =
        std::function<void(int trackIndex, TrackEntry* entry, const AnimationEvent& event)>;

    ~SkeletonAnimation() override;
    // Null, with one log line naming the broken file, when either file is missing or broken.
    static SkeletonAnimation* createWithFile(const std::string& jsonFile,
                                             const std::string& atlasFile, float scale = 1);
    // Shares `data` with every other node made from it. Null when data is null.
    static SkeletonAnimation* createWithData(SkeletonData* data);

    bool initWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    bool initWithData(SkeletonData* data);

    SkeletonData* getSkeletonData() const { return _skeleton->getData(); }
    Skeleton& getSkeleton() { return *_skeleton; }
    const Skeleton& getSkeleton() const { return *_skeleton; }
    Bone* findBone(const std::string& name) { return _skeleton->findBone(name); }
    Slot* findSlot(const std::string& name) { return _skeleton->findSlot(name); }
    bool setAttachment(const std::string& slot, const std::string& attachment) {
        return _skeleton->setAttachment(slot, attachment);
    }
    // Back to the setup pose, world transforms included.
    void setToSetupPose();
    void updateWorldTransform() { _skeleton->updateWorldTransform(); }

    // Mirrors the skeleton around its origin (the node's position).
    void setSkeletonFlippedX(bool flipped);
    void setSkeletonFlippedY(bool flipped);
    bool isSkeletonFlippedX() const { return _skeleton->getFlipX(); }
    bool isSkeletonFlippedY() const { return _skeleton->getFlipY(); }

    // Animations, on track 0 only. A missing name (or another track) logs one line and
    // returns null, leaving what plays as it is. Changes show from the next update on.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks() { _state.clear(); }
    // The animation's length in seconds, or -1 when there is none of that name.
    float getAnimationDuration(const std::string& name) const;
    bool hasAnimation(const std::string& name) const;
    // Speed of play; 1 is as authored.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Called during the node's update, after the frame's pose is applied, in the order things
    // happened. A listener may change the animation or remove the node.
    void setStartListener(EntryListener listener);
    void setEndListener(EntryListener listener);
    void setCompleteListener(EntryListener listener);
    void setEventListener(EventListener listener);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    // The animation `name` on a track that plays; null with a log line otherwise.
    const SkeletonClip* playableAnimation(int trackIndex, const std::string& name) const;
    void deliverNotices();

    std::unique_ptr<Skeleton> _skeleton;
    AnimationState _state;
    float _timeScale = 1;
    // Held by pointer so that a listener may replace itself while running.
    std::shared_ptr<EntryListener> _startListener, _endListener, _completeListener;
    std::shared_ptr<EventListener> _eventListener;
    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
};

}  // namespace engine
