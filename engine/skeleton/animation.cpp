/*
 * Turns a clip's keyed timelines into bone and slot values at one moment. Once the keys are in
 * place, sampleCurves flattens each timeline's Bezier curves into one shared point array. After
 * that, apply finds the key in force for each timeline, blends towards the next key and writes the
 * result over the setup pose. Results are computed from setup values rather than from the previous
 * pose, so applying the same time twice gives the same pose.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace engine {
namespace {

// The last key at or before `time`; -1 when `time` comes before the first key.
template <class Frame>
int frameAt(const std::vector<Frame>& frames, float time) {
    // Needs keys sorted by time. Of keys sharing a time the last wins: for keys at 0, 1, 1, 2 and
    // time 1, the search stops at index 3 and the result is 2.
    auto after = std::upper_bound(frames.begin(), frames.end(), time,
                                  [](float t, const Frame& frame) { return t < frame.time; });
    return static_cast<int>(after - frames.begin()) - 1;
}

// Values a key of `target` holds.
int keyedValues(CurveTimeline::Target target) {
    switch (target) {
        case CurveTimeline::Target::Rotate:
            return 1;
        case CurveTimeline::Target::Translate:
        case CurveTimeline::Target::Scale:
            return 2;
        case CurveTimeline::Target::Color:
            break;
    }
    return 4;
}

// Brings an angle into -180..180, so 350 becomes -10 and -190 becomes 170. fmod keeps the sign and
// leaves less than a full turn, so one correction is enough.
float wrapDegrees(float degrees) {
    if (degrees >= -180 && degrees <= 180) return degrees;
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return degrees;
}

}  // namespace

void CurveTimeline::sampleCurves() {
    samples.clear();
    for (CurveFrame& frame : frames) {
        // An index rather than a pointer, because samples may reallocate as later keys append to
        // it.
        frame.firstPoint = static_cast<std::uint32_t>(samples.size());
        frame.pointCount =
            frame.curve.kind == Curve::Kind::Bezier ? sampleCurve(frame.curve, samples) : 0;
    }
}

void SkeletonClip::apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.bones();
    std::vector<Slot>& slots = skeleton.slots();
    for (const CurveTimeline& timeline : curves) {
        int i = frameAt(timeline.frames, time);
        if (i < 0) continue;
        const CurveFrame& from = timeline.frames[i];
        float v[4] = {from.values[0], from.values[1], from.values[2], from.values[3]};
        // Past the last key there is nothing to blend towards, so its values hold.
        if (i + 1 < static_cast<int>(timeline.frames.size())) {
            const CurveFrame& to = timeline.frames[i + 1];
            float span = to.time - from.time;
            float percent = span > 0 ? (time - from.time) / span : 1;
            // A point count of 0 sends the key to its curve directly; that covers every kind but
            // Bezier.
            float t = from.pointCount ? lookUpCurve(&timeline.samples[from.firstPoint],
                                                    from.pointCount, percent)
                                      : from.curve.apply(percent);
            for (int k = 0, keyed = keyedValues(timeline.target); k < keyed; ++k) {
                float change = to.values[k] - from.values[k];
                // From 170 to -170 the raw change is -340; wrapped it is 20, so the bone passes
                // through 180 instead of swinging back through 0.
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
    // Attachments switch at their key and hold until the next one, without blending.
    for (const AttachmentTimeline& timeline : attachments) {
        int i = frameAt(timeline.frames, time);
        if (i >= 0) slots[timeline.slot].attachment = timeline.frames[i].attachment;
    }
}

}  // namespace engine
