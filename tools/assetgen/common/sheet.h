#pragma once
// A simple shelf packer: frames laid out in rows on one texture, their edges extruded into
// the padding so filtering never samples a neighbour, and the frame list as a property list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/common/canvas.h"

namespace assetgen {

struct SheetFrame {
    std::string name;
    std::unique_ptr<Canvas> picture;
    int x = 0, y = 0;  // set by packSheet
};

struct PackedSheet {
    std::vector<std::uint8_t> png;
    std::string plist;
    int width = 0, height = 0;
};

// Packs the frames (in a fixed order, so the result is the same every run). `textureName`
// is written into the frame list's metadata.
PackedSheet packSheet(std::vector<SheetFrame>& frames, const std::string& textureName,
                      int maxWidth = 1024, int padding = 2);

// XML property-list helpers shared by the stages that write frame lists and emitters.
std::string plistHeader();
std::string plistFooter();
std::string xmlEscape(const std::string& text);
// A number as the shortest text that reads back to the same float.
std::string plistReal(double value);

}  // namespace assetgen
