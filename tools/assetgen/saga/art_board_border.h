#pragma once
// The board's border tiles "Tile_<n>.png", "Tile_<n>_large.png" and "Tile_<n>_large_line.png"
// for n = 1 (outer corner), 3 (horizontal edge), 5 (vertical edge) and 7 (inner corner).
//
// Each tile is one cell square and is drawn centred on a cell-corner point (anchor 0.5, 0.5),
// mirrored by the sprite's flipX / flipY. Unmirrored, with the quadrants around the corner:
//   1: a cell upper left only (the border wraps its lower-right corner);
//   3: cells in the upper pair (the border along their bottom, across the whole tile);
//   5: cells in the left pair (the border down their right side, the whole tile height);
//   7: every quadrant but the lower right (the border wraps that empty quadrant).
// Every layer is a function of the distance from the cells' edge only, so the border keeps
// the same offset in every tile and adjacent tiles join.
#include <memory>

#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

// One cell in the art's pixels (content scale 2): the tile's side.
constexpr int BORDER_TILE = 75;
// The border's body, in pixels outside the cells' edge.
constexpr double BORDER_BODY_WIDTH = 10;

enum class BorderLayer {
    Base,  // "Tile_<n>.png": the soft shade the border casts on the ground
    Body,  // "Tile_<n>_large.png": the border itself
    Line,  // "Tile_<n>_large_line.png": its highlight and outline, drawn into another layer
};

constexpr int BORDER_TILE_KINDS[] = {1, 3, 5, 7};

std::unique_ptr<Canvas> borderTile(int kind, BorderLayer layer);

}  // namespace assetgen::saga
