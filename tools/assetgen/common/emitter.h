#pragma once
// Particle emitter files: the property list of an emitter's settings, the soft round particle
// most emitters use, and the classic game's two emitters, which the saga folder carries too
// (the saga folders come first in the search paths, so its copies must match byte for byte).
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/output.h"

namespace assetgen {

using EmitterValues = std::vector<std::pair<std::string, double>>;

// The emitter file text: the values sorted by key (a key given twice takes its later value),
// then the texture's file name.
std::string emitterPlist(const EmitterValues& values, const std::string& texture);
// "<prefix>Red", "Green", "Blue", "Alpha".
EmitterValues emitterColours(const char* prefix, double r, double g, double b, double a);
void appendValues(EmitterValues& to, const EmitterValues& more);

// A soft round particle: white core fading out; `hardness` in (0, 1) is where the fall starts.
void softDot(Canvas& canvas, double hardness);

// "ExplodingRing.plist" with "particle_ring.png" and "LavaFlow.plist" with
// "particle_lava.png", written into `folder`.
void writeRingAndLavaEmitters(Output& out, const std::string& folder);

}  // namespace assetgen
