/*
 * Plays animations on a skeleton and draws it as batches of textured quads. An update advances the
 * animation state, rebuilds the pose if there is one to take, recomputes the world transforms and
 * only then calls the listeners. Drawing reads those transforms and the slots, fills the vertex
 * list anew and reuses one index list built at init. One of the init methods must have succeeded
 * before anything else is called, since the other methods use the skeleton without testing for
 * null.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/skeleton/atlas.h"

namespace engine {
namespace {

// Quads per draw call: indices are 16-bit.
constexpr std::size_t MAX_QUADS_PER_DRAW = 65536 / 4 - 1;

// Clamping first keeps the result in 0 to 255, so the cast cannot wrap. For example, 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                     const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithFile(jsonFile, atlasFile, scale)) {
        // Deleted directly, because the node is not handed to the autorelease pool until init has
        // succeeded.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    auto* node = new SkeletonAnimation();
    if (!node->initWithData(data)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SkeletonAnimation::initWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                     float scale) {
    // A failed load passes null on, which initWithData turns into false.
    return initWithData(SkeletonData::createWithFiles(jsonFile, atlasFile, scale));
}

bool SkeletonAnimation::initWithData(SkeletonData* data) {
    if (!data || !Node::init()) return false;
    _skeleton = std::make_unique<Skeleton>(data);
    // Indices cover one draw call at most: 16383 quads use 65532 vertices, so the highest index is
    // 65531 and fits 16 bits. A skeleton with more slots is split over several calls by draw.
    std::size_t quads = std::min(data->slots().size(), MAX_QUADS_PER_DRAW);
    _vertices.reserve(data->slots().size() * 4);
    _indices.resize(quads * 6);
    for (std::size_t q = 0; q < quads; ++q) {
        auto base = static_cast<std::uint16_t>(q * 4);
        // Two triangles that share the diagonal from corner 0 to corner 2. Quad 1 gives 4, 5, 6
        // and 4, 6, 7.
        const std::uint16_t quad[6] = {
            base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
            base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)};
        std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setToSetupPose() {
    _skeleton->setToSetupPose();
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setSkeletonFlippedX(bool flipped) {
    _skeleton->setFlipX(flipped);
    // Recomputed at once, because update does so only when there is a pose to take, and a skeleton
    // with nothing playing would otherwise keep its old facing.
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setSkeletonFlippedY(bool flipped) {
    _skeleton->setFlipY(flipped);
    _skeleton->updateWorldTransform();
}

const SkeletonClip* SkeletonAnimation::playableAnimation(int trackIndex, const std::string& name) const {
    if (trackIndex != 0) {
        log("SkeletonAnimation: only track 0 plays (asked for track %d, %s)", trackIndex, name.c_str());
        return nullptr;
    }
    const SkeletonClip* animation = getSkeletonData()->findAnimation(name);
    if (!animation)
        log("SkeletonAnimation: %s has no animation %s", getSkeletonData()->getName().c_str(), name.c_str());
    return animation;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    // The name is resolved before the state is touched, so a failed request cannot disturb what is
    // playing.
    const SkeletonClip* animation = playableAnimation(trackIndex, name);
    return animation ? _state.setAnimation(animation, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const SkeletonClip* animation = playableAnimation(trackIndex, name);
    return animation ? _state.addAnimation(animation, loop, delay) : nullptr;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    return trackIndex == 0 ? _state.getCurrent() : nullptr;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const SkeletonClip* animation = getSkeletonData()->findAnimation(name);
    return animation ? animation->duration : -1;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return getSkeletonData()->findAnimation(name) != nullptr;
}

void SkeletonAnimation::setStartListener(EntryListener listener) {
    // A new object is made instead of assigning into the old one, so a listener that is running
    // keeps its own function. An empty function switches the notices off: deliverNotices tests the
    // function as well as the pointer.
    _startListener = std::make_shared<EntryListener>(std::move(listener));
}

void SkeletonAnimation::setEndListener(EntryListener listener) {
    _endListener = std::make_shared<EntryListener>(std::move(listener));
}

void SkeletonAnimation::setCompleteListener(EntryListener listener) {
    _completeListener = std::make_shared<EntryListener>(std::move(listener));
}

void SkeletonAnimation::setEventListener(EventListener listener) {
    _eventListener = std::make_shared<EventListener>(std::move(listener));
}

void SkeletonAnimation::update(float dt) {
    // A listener may remove this node; keep it alive until the notices are out.
    retain();
    _state.update(static_cast<double>(dt) * _timeScale);
    const SkeletonClip* animation = nullptr;
    float time = 0;
    bool entryStarted = false;
    // With no pose to take, the bones keep their values, including those set by hand.
    if (_state.takePose(animation, time, entryStarted)) {
        // Bones start each frame from the setup pose; slots only when a new entry starts, so
        // attachments set by hand stay until then where the animation does not key them.
        _skeleton->setBonesToSetupPose();
        if (entryStarted) _skeleton->setSlotsToSetupPose();
        // Keys go on top of the setup values, and the world transforms follow, so listeners called
        // below already see this frame's bones.
        animation->apply(*_skeleton, time);
        _skeleton->updateWorldTransform();
    }
    deliverNotices();
    // May destroy the node if a listener removed it, so no member may be used after this.
    release();
}

void SkeletonAnimation::deliverNotices() {
    AnimationState::Notice notice;
    // Notices are fetched one at a time, as a listener may change the animation state between two
    // of them.
    while (_state.nextNotice(notice)) {
        switch (notice.type) {
            case AnimationState::NoticeType::Start:
                // The local copy of the pointer keeps the function alive during the call, even if
                // the listener replaces itself.
                if (std::shared_ptr<EntryListener> listener = _startListener; listener && *listener)
                    (*listener)(0, notice.entry);
                break;
            case AnimationState::NoticeType::Complete:
                if (std::shared_ptr<EntryListener> listener = _completeListener;
                    listener && *listener)
                    (*listener)(0, notice.entry);
                break;
            case AnimationState::NoticeType::End:
                if (std::shared_ptr<EntryListener> listener = _endListener; listener && *listener)
                    (*listener)(0, notice.entry);
                break;
            case AnimationState::NoticeType::Event:
                if (std::shared_ptr<EventListener> listener = _eventListener; listener && *listener)
                    (*listener)(0, notice.entry, *notice.event);
                break;
        }
        // Gives back the reference the notice holds on its entry. This comes after the listener
        // has used the entry, and happens with no listener set too.
        notice.entry->release();
    }
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    float opacity = getOpacity() / 255.0f;
    if (opacity <= 0) return;
    const Color3B& tint = getColor();
    const float tintR = tint.r / 255.0f, tintG = tint.g / 255.0f, tintB = tint.b / 255.0f;
    Atlas* atlas = getSkeletonData()->getAtlas();
    const std::vector<Bone>& bones = _skeleton->bones();

    _vertices.clear();
    std::size_t runStart = 0;
    TextureHandle runTexture = 0;
    BlendFunc runBlend;
    // Draws the vertices added since runStart. The vertex pointer moves to the run's start, so
    // indices count from 0 in each run: 3 quads are 12 vertices and 18 indices.
    auto flush = [&] {
        std::size_t count = _vertices.size() - runStart;
        if (count)
            renderer.drawTriangles(runTexture, _vertices.data() + runStart, count, _indices.data(),
                                   count / 4 * 6, runBlend);
        runStart = _vertices.size();
    };
    for (const Slot& slot : _skeleton->slots()) {
        const RegionAttachment* attachment = slot.attachment;
        if (!attachment) continue;
        Texture2D* texture = atlas->pageTexture(attachment->page);
        TextureHandle handle = texture ? texture->getHandle() : 0;
        if (!handle) continue;
        const Color4F& a = attachment->color;
        float alpha = opacity * slot.color.a * a.a;
        if (alpha <= 0) continue;
        // Premultiplied by alpha, like the texture.
        Color4B color{toByte(tintR * slot.color.r * a.r * alpha),
                      toByte(tintG * slot.color.g * a.g * alpha),
                      toByte(tintB * slot.color.b * a.b * alpha), toByte(alpha)};
        BlendFunc blend = slot.data->blend;
        std::size_t runQuads = (_vertices.size() - runStart) / 4;
        // Only neighbouring slots are joined, since slot order is draw order. Slots with textures
        // A, A, B, A take three draws. The runQuads test avoids flushing before the first quad.
        if (runQuads &&
            (handle != runTexture || blend != runBlend || runQuads >= MAX_QUADS_PER_DRAW))
            flush();
        runTexture = handle;
        runBlend = blend;
        // Corner offsets are in bone space, so the bone's transform applies first and the node's
        // second.
        AffineTransform toWorld = nodeToWorld.concat(bones[slot.data->bone].world);
        for (int k = 0; k < 8; k += 2) {
            Vec2 p = toWorld.apply(Vec2(attachment->offsets[k], attachment->offsets[k + 1]));
            _vertices.push_back({p.x, p.y, attachment->uvs[k], attachment->uvs[k + 1], color});
        }
    }
    // The last run has no later slot to trigger its flush.
    flush();
}

}  // namespace engine
