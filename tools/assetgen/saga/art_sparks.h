#pragma once
// Frames of the saga's board effects (the "BZParticles/Particles.plist" sheet): scan lines,
// star-gem and hyper-cube pieces, fire, and the energy bar's wave.
#include <memory>

#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

std::unique_ptr<Canvas> scanLine(bool hyper);
std::unique_ptr<Canvas> starGemCircle();
std::unique_ptr<Canvas> starGemLine();
std::unique_ptr<Canvas> starGemVertex();
std::unique_ptr<Canvas> hyperCubeCircle(int ring);
// The beam; `flicker` -1 for the still one, else one of the flicker frames.
std::unique_ptr<Canvas> hyperCubeLighting(int flicker);
std::unique_ptr<Canvas> hyperCubeRainbow();
std::unique_ptr<Canvas> fireDot();
// The top of the energy bar's liquid, frame 0 to 2.
std::unique_ptr<Canvas> wave(int frame);

}  // namespace assetgen::saga
