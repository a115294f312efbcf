#pragma once
// Contact sheets for people to look at: labelled pictures on one sheet written beside the
// build's other sheets.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/image.h"

namespace assetgen_test {

struct ContactTile {
    std::string label;
    cairo_surface_t* picture;  // owned
    int x = 0, y = 0, w = 0, h = 0;  // the part of the picture shown
};

constexpr int CONTACT_SHEET_WIDTH = 12 * 150;

cairo_surface_t* surfaceFromPng(const std::vector<std::uint8_t>& bytes);
// Any decoded picture (JPEG too) as a cairo surface.
cairo_surface_t* surfaceFromImage(const engine::Image& image);
// BUILD_DIR/assetgen/<name>, the folder made.
std::string sheetOutput(const std::string& name);
// Lays the tiles out in labelled cells, writes the sheet and frees the tiles' pictures; the
// sheet's path.
std::string writeContactSheet(std::vector<ContactTile>& tiles, const std::string& name);

}  // namespace assetgen_test
