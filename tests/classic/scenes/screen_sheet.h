/*
 * Turns drawn frames into small cairo pictures and composes them into one PNG. Each add() stores a
 * tile holding its position, caption and reduced picture; write() works out the sheet's size from
 * the stored positions, then paints the tiles and captions onto a fresh canvas. The tiles stay in
 * the object until it is destroyed, so write() can be called again after further add() calls.
 */
#pragma once
// A contact sheet of drawn screens for people to look at: one row per device and language,
// one column per screen, each frame shrunk to a tile with its caption under it.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "tools/assetgen/common/canvas.h"

namespace displaytest {

class ScreenSheet {
public:
    static constexpr int TILE_HEIGHT = 400, TILE_WIDTH = 300, CAPTION = 44, GAP = 10;

    // Shrinks the frame into the tile at (row, column) now; frames are not kept.
    void add(int row, int column, const engine::PixelBuffer& frame, const std::string& caption) {
        cairo_surface_t* picture =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
        auto* words = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture));
        // Cairo reports the stride in bytes and may pad rows, so the step between rows in 32-bit
        // words is a quarter of it, not the width.
        int stride = cairo_image_surface_get_stride(picture) / 4;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                engine::Color4B p = frame.at(x, y);
                // Alpha is forced to 255, so the premultiplied value that ARGB32 expects equals
                // the plain colour.
                words[y * stride + x] = 0xFF000000u | p.r << 16 | p.g << 8 | p.b;
            }
        // The pixels were written behind cairo's back; it has to be told before it reads the
        // surface.
        cairo_surface_mark_dirty(picture);
        // The smaller ratio keeps the frame's shape: 640 by 1136 gives min(0.352, 0.469), so a
        // tile of about 225 by 400.
        double scale = std::min(static_cast<double>(TILE_HEIGHT) / frame.height,
                                static_cast<double>(TILE_WIDTH) / frame.width);
        Tile tile{
            row, column, caption,
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(frame.width * scale),
                                       static_cast<int>(frame.height * scale))};
        cairo_t* cr = cairo_create(tile.picture);
        // The scale must be set before the source, which is tied to the coordinates in force when
        // it is set.
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(picture);
        // Only the pointer is copied; Tile has no destructor, so the local one going out of scope
        // frees nothing.
        _tiles.push_back(tile);
    }

    // Writes the sheet as PNG; false when it cannot be written.
    bool write(const std::string& path) {
        // Positions count from 0 and may come in any order; a position without a tile stays
        // background.
        int rows = 0, columns = 0;
        for (const Tile& t : _tiles) {
            rows = std::max(rows, t.row + 1);
            columns = std::max(columns, t.column + 1);
        }
        assetgen::Canvas sheet(columns * (TILE_WIDTH + GAP) + GAP,
                               rows * (TILE_HEIGHT + CAPTION + GAP) + GAP);
        cairo_t* cr = sheet.cr();
        assetgen::setColor(cr, assetgen::hex(0x202020));
        cairo_paint(cr);
        assetgen::TextStyle text;
        text.font = assetgen::Font::Liberation;
        for (const Tile& t : _tiles) {
            double x = GAP + t.column * (TILE_WIDTH + GAP),
                   y = GAP + t.row * (TILE_HEIGHT + CAPTION + GAP);
            double w = cairo_image_surface_get_width(t.picture);
            // Centres a narrow tile in its column: a width of 225 starts 37.5 pixels in.
            cairo_set_source_surface(cr, t.picture, x + (TILE_WIDTH - w) / 2, y);
            cairo_paint(cr);
            text.size = assetgen::fitSize(t.caption, text.font, 16, TILE_WIDTH - 4, 20);
            assetgen::drawText(sheet, t.caption, x + TILE_WIDTH / 2.0,
                               y + TILE_HEIGHT + CAPTION / 2.0, text);
        }
        std::vector<std::uint8_t> png = sheet.png();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    }

    ScreenSheet() = default;
    ~ScreenSheet() {
        for (Tile& t : _tiles) cairo_surface_destroy(t.picture);
    }
    // A copy would destroy the same surfaces a second time.
    ScreenSheet(const ScreenSheet&) = delete;
    ScreenSheet& operator=(const ScreenSheet&) = delete;

private:
    struct Tile {
        int row, column;
        std::string caption;
        cairo_surface_t* picture;  // owned
    };
    std::vector<Tile> _tiles;
};

}  // namespace displaytest
