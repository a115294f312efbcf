#pragma once
// The border pictures laid at one cell corner of the baked board background. Each
// "Tile_N.png" is one cell square drawn centred on the corner point; unmirrored, tile 1 is the
// outer corner of a lone upper-left cell, tile 3 the edge under an upper pair, tile 5 the edge
// beside a left pair, tile 7 the inner corner of three cells missing the lower-right one.
#include <array>
#include <cstddef>

#include "saga/board/board_cells.h"

namespace Buzzaria {

// Bits of the cells around a corner.
inline constexpr int CORNER_UPPER_LEFT = 1;
inline constexpr int CORNER_UPPER_RIGHT = 2;
inline constexpr int CORNER_LOWER_LEFT = 4;
inline constexpr int CORNER_LOWER_RIGHT = 8;

struct BorderTile {
    int tile;  // N of the picture Tile_N: 1, 3, 5 or 7
    bool flipX;
    bool flipY;
    constexpr bool operator==(const BorderTile&) const = default;
};

struct BorderTiles {
    std::array<BorderTile, 2> tiles;
    std::size_t count;
    const BorderTile* begin() const { return tiles.data(); }
    const BorderTile* end() const { return tiles.data() + count; }
};

// The tiles for a corner mask 0..15: nothing for none or all four cells, one tile for one to
// three cells, two inner corners for a diagonal pair. Nothing outside 0..15.
BorderTiles borderTilesForMask(int mask);

// The mask of corner (i, j), i, j = 0..8, the corner below-left of position (i, j): the
// cells (i, j - 1), (i, j), (i - 1, j - 1), (i - 1, j) as upper-left, upper-right, lower-left and
// lower-right.
int cornerMask(const CellGrid& cells, int i, int j);

}  // namespace Buzzaria
