/*
 * Writes the pose for a given time straight into a skeleton's bones and slots. For each curve
 * timeline it finds the last key reached, eases towards the next one through that key's curve, and
 * combines the result with the bone's setup data or stores it in the slot. Nothing is blended with
 * the pose already there and nothing unkeyed is reset, so a caller that wants the setup pose
 * elsewhere must restore it first.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace engine {
namespace {

// One coordinate of a cubic Bezier whose ends are fixed at 0 and 1, so the term for the start
// point drops out.
float bezier(float s, float p1, float p2) {
    float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

// The last key at or before `time`; -1 when `time` comes before the first key.
template <class Frame>
int frameAt(const std::vector<Frame>& frames, float time) {
    // Finds the first key later than `time`, so of several keys at one time the last wins. Keys at
    // 0, 1 and 2 with time 1.5 give index 1.
    auto after = std::upper_bound(frames.begin(), frames.end(), time,
                                  [](float t, const Frame& frame) { return t < frame.time; });
    return static_cast<int>(after - frames.begin()) - 1;
}

// Brings an angle into -180 to 180. Going from 350 to 10 is a change of -340, which becomes 20.
float wrapDegrees(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return degrees;
}

}  // namespace

float Curve::apply(float percent) const {
    if (percent <= 0) return 0;
    if (percent >= 1) return 1;
    switch (kind) {
        case Kind::Linear:
            return percent;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    // The curve's x grows with its parameter (control x values lie in [0, 1]): bisect for the
    // parameter whose x is `percent`, then read y there.
    float lo = 0, hi = 1, s = percent;
    // Each step halves the interval, so 24 steps narrow it to about 6e-8, near the precision of a
    // float just below 1.
    for (int i = 0; i < 24; ++i) {
        float x = bezier(s, cx1, cx2);
        if (x < percent)
            lo = s;
        else
            hi = s;
        s = (lo + hi) / 2;
    }
    return bezier(s, cy1, cy2);
}

void Animation::apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.bones();
    std::vector<Slot>& slots = skeleton.slots();
    for (const CurveTimeline& timeline : curves) {
        int i = frameAt(timeline.frames, time);
        if (i < 0) continue;
        const CurveFrame& from = timeline.frames[i];
        float v[4] = {from.values[0], from.values[1], from.values[2], from.values[3]};
        // Past the last key there is nothing to move towards, and its values hold.
        if (i + 1 < static_cast<int>(timeline.frames.size())) {
            const CurveFrame& to = timeline.frames[i + 1];
            float span = to.time - from.time;
            // The curve belongs to the earlier key. A stepped one yields 0 right up to the next
            // key, where frameAt picks that key itself.
            float t = from.curve.apply(span > 0 ? (time - from.time) / span : 1);
            for (int k = 0; k < 4; ++k) {
                float change = to.values[k] - from.values[k];
                if (k == 0 && timeline.target == CurveTimeline::Target::Rotate &&
                    timeline.shortestRotation)
                    change = wrapDegrees(change);
                v[k] = from.values[k] + change * t;
            }
        }
        switch (timeline.target) {
            case CurveTimeline::Target::Rotate: {
                Bone& bone = bones[timeline.index];
                bone.rotation = bone.data->rotation + v[0];
                break;
            }
            case CurveTimeline::Target::Translate: {
                Bone& bone = bones[timeline.index];
                bone.x = bone.data->x + v[0];
                bone.y = bone.data->y + v[1];
                break;
            }
            case CurveTimeline::Target::Scale: {
                Bone& bone = bones[timeline.index];
                bone.scaleX = bone.data->scaleX * v[0];
                bone.scaleY = bone.data->scaleY * v[1];
                break;
            }
            case CurveTimeline::Target::Color:
                slots[timeline.index].color = {v[0], v[1], v[2], v[3]};
                break;
        }
    }
    for (const AttachmentTimeline& timeline : attachments) {
        int i = frameAt(timeline.frames, time);
        if (i >= 0) slots[timeline.slot].attachment = timeline.frames[i].attachment;
    }
}

}  // namespace engine
