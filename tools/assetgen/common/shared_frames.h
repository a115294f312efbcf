#pragma once
// Sheet frames both games name alike. Loading a sheet replaces frames of the same name in the
// frame cache, so each game's sheet must carry these exact pictures.
#include <memory>

#include "tools/assetgen/common/canvas.h"

namespace assetgen {

std::unique_ptr<Canvas> selectingIcon();
std::unique_ptr<Canvas> starGemEffect();
std::unique_ptr<Canvas> flameGemFire();
std::unique_ptr<Canvas> smallFire();
std::unique_ptr<Canvas> fireRing();

}  // namespace assetgen
