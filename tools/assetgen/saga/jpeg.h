#pragma once
// Opaque pictures as baseline JPEG (stb's writer), the same bytes for the same pixels.
#include <cstdint>
#include <vector>

#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

std::vector<std::uint8_t> jpegBytes(Canvas& canvas, int quality = 90);

}  // namespace assetgen::saga
