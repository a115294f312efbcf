/*
 * Builds short motions as lists of poses in rising time order, from 0 to the given duration. Each
 * pose starts from at(), which sets only the time, so whatever a motion does not change keeps
 * Pose's defaults. Most motions end on such a default pose; vanish does not.
 */
#include "tools/assetgen/saga/motions.h"

namespace assetgen::saga::motion {

namespace {

Pose at(double time) {
    Pose p;
    p.time = time;
    return p;
}

}  // namespace

std::vector<Pose> bob(double duration, double rise) {
    Pose up = at(duration / 2);
    up.y = rise;
    return {at(0), up, at(duration)};
}

std::vector<Pose> sway(double duration, double degrees) {
    Pose left = at(duration / 4), right = at(3 * duration / 4);
    left.angle = degrees;
    right.angle = -degrees;
    return {at(0), left, right, at(duration)};
}

std::vector<Pose> squash(double duration, double amount) {
    Pose down = at(duration / 2);
    down.scaleX = 1 + amount;
    down.scaleY = 1 - amount;
    return {at(0), down, at(duration)};
}

// Each beat adds a peak at its middle and a rest at its end: two beats in 1 s peak at 0.25 and
// 0.75 and rest at 0, 0.5 and 1.
std::vector<Pose> pulse(double duration, double scale, int beats) {
    std::vector<Pose> poses = {at(0)};
    for (int i = 0; i < beats; ++i) {
        Pose big = at(duration * (i + 0.5) / beats);
        big.scaleX = big.scaleY = scale;
        poses.push_back(big);
        poses.push_back(at(duration * (i + 1) / beats));
    }
    return poses;
}

// Swings alternate in sign and fade towards half strength: 3 swings of 12 degrees in 1 s give 12,
// -10 and 8 at 0.25, 0.5 and 0.75.
std::vector<Pose> shake(double duration, double degrees, int swings) {
    std::vector<Pose> poses = {at(0)};
    for (int i = 0; i < swings; ++i) {
        Pose p = at(duration * (i + 1) / (swings + 1));
        p.angle = (i % 2 ? -degrees : degrees) * (1 - 0.5 * i / swings);
        poses.push_back(p);
    }
    poses.push_back(at(duration));
    return poses;
}

// Overshoots to 1.15 halfway, is back at the default size by three quarters and holds it to the
// end.
std::vector<Pose> popIn(double duration) {
    Pose start = at(0), over = at(duration * 0.5), settle = at(duration * 0.75);
    start.scaleX = start.scaleY = 0.2;
    start.alpha = 0;
    over.scaleX = over.scaleY = 1.15;
    return {start, over, settle, at(duration)};
}

// Ends enlarged and transparent, with no pose that brings the picture back.
std::vector<Pose> vanish(double duration) {
    Pose swell = at(duration * 0.4), end = at(duration);
    swell.scaleX = swell.scaleY = 1.15;
    end.scaleX = end.scaleY = 1.4;
    end.alpha = 0;
    return {at(0), swell, end};
}

std::vector<Pose> lunge(double duration, double dx, double dy) {
    Pose out = at(duration * 0.4), back = at(duration * 0.8);
    out.x = dx;
    out.y = dy;
    return {at(0), out, back, at(duration)};
}

// The landing pose at 0.6 comes before the squash at 0.8, so the picture flattens only once it is
// down.
std::vector<Pose> fall(double duration, double height) {
    Pose top = at(0), land = at(duration * 0.6), squashed = at(duration * 0.8);
    top.y = height;
    top.alpha = 0;
    squashed.scaleX = 1.2;
    squashed.scaleY = 0.8;
    return {top, land, squashed, at(duration)};
}

std::vector<Pose> hold(double duration) { return {at(0), at(duration)}; }

}  // namespace assetgen::saga::motion
