#pragma once
// A generated skeleton: one bone carrying one slot, a set of pictures (regions) the slot
// switches between, and animations made of keyed moves of that bone. Written as the JSON and
// text atlas our skeleton loader reads, with the regions packed on one page picture.
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/output.h"

namespace assetgen::saga {

struct Region {
    std::string name;
    std::unique_ptr<Canvas> picture;
};

// One key of the bone: offsets from the setup pose (x, y in skeleton units, angle in degrees,
// scale factors) and the slot's alpha, at a time in seconds.
struct Pose {
    double time = 0;
    double x = 0, y = 0, angle = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

struct RegionSwitch {
    double time;
    std::string region;
};

struct GeneratedAnimation {
    std::string name;
    std::vector<Pose> poses;             // at least one; the last one's time is the duration
    std::vector<RegionSwitch> regions;   // the first at time 0
};

struct GeneratedSkeleton {
    std::string stem;
    std::string folder;        // under the asset root, e.g. "Buzzaria/AnimationInsect"
    double width = 0;          // attachment size in skeleton units
    double height = 0;
    double boneY = 0;          // the picture's centre above the skeleton's origin
    std::vector<Region> regions;  // all of one pixel size
    std::vector<GeneratedAnimation> animations;
};

// Writes "<stem>_spine.json", "<stem>_spine.atlas" and the page "<stem>_spine.png".
void writeSkeleton(Output& out, const GeneratedSkeleton& skeleton);

}  // namespace assetgen::saga
