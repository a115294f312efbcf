#pragma once
// Skeletal animations: keyed bone rotation, translation and scale, slot colour and attachment,
// and event keys. Values between keys follow each key's curve.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/skeleton/curve.h"

namespace engine {

class Skeleton;
struct RegionAttachment;

// A key of up to four values (an angle; x and y; or r, g, b, a).
struct CurveFrame {
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    Curve curve;
    // A Bezier curve's points in the timeline's samples; none until sampled.
    std::uint32_t firstPoint = 0, pointCount = 0;
};

struct CurveTimeline {
    enum class Target : std::uint8_t { Rotate, Translate, Scale, Color };
    Target target = Target::Rotate;
    int index = 0;  // the bone (or, for Color, the slot)
    // Angles turn the short way round between keys (older exports); otherwise as keyed.
    bool shortestRotation = true;
    std::vector<CurveFrame> frames;   // by time
    std::vector<CurvePoint> samples;  // of every Bezier key, by sampleCurves

    // Samples the Bezier curve of every key; called once the keys are in place.
    void sampleCurves();
};

struct AttachmentFrame {
    float time = 0;
    std::string name;                              // empty: no attachment
    const RegionAttachment* attachment = nullptr;  // in the default skin; null when not drawn
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentFrame> frames;  // by time
};

// A key of the event timeline: the event's name and its values (the event's defaults unless
// the key overrides them).
struct AnimationEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonClip {
public:
    std::string name;
    float duration = 0;  // the time of the last key
    std::vector<CurveTimeline> curves;
    std::vector<AttachmentTimeline> attachments;
    std::vector<AnimationEvent> events;  // by time

    // Poses the keyed bones and slots of `skeleton` at `time`: keyed angles and offsets are
    // added to the setup pose, keyed scales multiply it, colours and attachments replace it.
    // A timeline whose first key lies after `time` leaves its bone or slot as it is.
    void apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine
