#pragma once
// Skeletal animations: keyed bone rotation, translation and scale, slot colour and attachment,
// and event keys. Values between keys follow each key's curve.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace engine {

class Skeleton;
struct RegionAttachment;

// How a key moves on to the next one: straight, held until the next key, or along a cubic
// Bezier from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2).
struct Curve {
    enum class Kind : std::uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Maps the fraction of time between two keys to the fraction of the change.
    float apply(float percent) const;
};

// A key of up to four values (an angle; x and y; or r, g, b, a).
struct CurveFrame {
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    Curve curve;
};

struct CurveTimeline {
    enum class Target : std::uint8_t { Rotate, Translate, Scale, Color };
    Target target = Target::Rotate;
    int index = 0;  // the bone (or, for Color, the slot)
    // Angles turn the short way round between keys (older exports); otherwise as keyed.
    bool shortestRotation = true;
    std::vector<CurveFrame> frames;  // by time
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

class Animation {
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
