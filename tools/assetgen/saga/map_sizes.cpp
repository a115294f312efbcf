/*
 * Converts a map picture's size row to whole pixels and tells by name which pictures are sheet
 * frames.
 */
#include "tools/assetgen/saga/map_sizes.h"

#include <cmath>

#include "app/resource_template.h"
#include "app/screen_metrics.h"
#include "saga/map_picture_sizes.h"

namespace assetgen::saga {

std::pair<int, int> mapPixels(const std::string& name) {
    // A map unit is IMAGE_SCALE_RATIO design units, a design unit two pixels.
    constexpr double PIXELS_PER_MAP_UNIT = 2.0 * DESIGN_WIDTH / RESOURCE_IPAD.size.width;
    const Buzzaria::MapPictureSize* size = Buzzaria::findMapPictureSize(name);
    if (!size) fail("the map picture " + name + " has no size row");
    // Each side is rounded on its own to the nearest pixel: at 0.8333, 100 units give 83.
    return {static_cast<int>(std::lround(size->width * PIXELS_PER_MAP_UNIT)),
            static_cast<int>(std::lround(size->height * PIXELS_PER_MAP_UNIT))};
}

bool isMapFrame(const std::string& name) {
    // Searching at position 0 only makes this a prefix test.
    return name == "map_node" || name == "map_barrier" || name.rfind("small_node", 0) == 0;
}

}  // namespace assetgen::saga
