#pragma once
// Keyed moves of a skeleton's bone that the saga skeletons are built from. Offsets are in
// skeleton units, angles in degrees, times in seconds; every move ends where it began unless
// its name says otherwise.
#include <vector>

#include "tools/assetgen/saga/skeleton_writer.h"

namespace assetgen::saga::motion {

std::vector<Pose> bob(double duration, double rise);
std::vector<Pose> sway(double duration, double degrees);
std::vector<Pose> squash(double duration, double amount);
std::vector<Pose> pulse(double duration, double scale, int beats);
std::vector<Pose> shake(double duration, double degrees, int swings);
// From nothing up to full size with an overshoot, then held.
std::vector<Pose> popIn(double duration);
// Growing while fading out; ends invisible.
std::vector<Pose> vanish(double duration);
// Out by (dx, dy) and back.
std::vector<Pose> lunge(double duration, double dx, double dy);
// Dropping in from (0, height) and landing with a squash.
std::vector<Pose> fall(double duration, double height);
// Held still.
std::vector<Pose> hold(double duration);

}  // namespace assetgen::saga::motion
