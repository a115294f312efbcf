// libFuzzer target for skeleton JSON over a fixed atlas (regions body, arm and gem on
// "page.png"), then every animation posed across its duration.
#include <string>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

// The regions differ on purpose in layout: body is plain, arm is rotated (its 32 x 8 takes 8 x 32
// on the page), and gem is trimmed, 12 x 10 kept of 16 x 16.
const char* const ATLAS = R"(
page.png
size: 64,32
format: RGBA8888
filter: Nearest,Nearest
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 16, 32
  orig: 16, 32
  offset: 0, 0
  index: -1
arm
  rotate: true
  xy: 16, 0
  size: 32, 8
  orig: 32, 8
  offset: 0, 0
  index: -1
gem
  rotate: false
  xy: 32, 0
  size: 12, 10
  orig: 16, 16
  offset: 1, 2
  index: 3
)";

engine::Atlas* atlas = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    // Must come before the atlas is read, since its page picture is in this folder.
    std::string folder = fuzz::useHeadlessDirectorWithPage();
    atlas = new engine::Atlas();  // kept for the whole run
    fuzz::check(atlas->initWithText(ATLAS, folder, "fuzz.atlas"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto* skeleton = new engine::SkeletonData();
    if (skeleton->initWithJson(std::string(fuzz::asText(data, size)), atlas, 1, "fuzz.json")) {
        // Scoped to this block, so the posed skeleton is gone before the data it was built from is
        // released below.
        engine::Skeleton posed(skeleton);
        for (const engine::SkeletonClip& animation : skeleton->animations()) {
            // Both ends and the quarters between: a duration of 2 is posed at 0, 0.5, 1, 1.5 and
            // 2.
            for (int step = 0; step <= 4; ++step) {
                // Starts each pose from the setup pose, not from what the previous step or
                // animation left.
                posed.setToSetupPose();
                animation.apply(posed, animation.duration * static_cast<float>(step) / 4);
                posed.updateWorldTransform();
            }
        }
    }
    skeleton->release();
    fuzz::drainAutoreleasePool();
    return 0;
}
