#pragma once
// Pixel sizes of the map's pictures from their size rows, shared by the map and sheet stages.
#include <string>
#include <utility>

#include "tools/assetgen/common/output.h"

namespace assetgen::saga {

// Width and height in pixels (map units x 2 x IMAGE_SCALE_RATIO); a name without a size row
// fails the stage, naming it.
std::pair<int, int> mapPixels(const std::string& name);
// Level nodes, gates and path dots: frames of "bz_assets", not files.
bool isMapFrame(const std::string& name);

}  // namespace assetgen::saga
