/*
 * Turns pictures into cairo surfaces and lays them out on one labelled PNG in the build tree. PNG
 * bytes are decoded by cairo through a reader that walks a byte vector, while pictures already
 * decoded by the engine are copied pixel by pixel. The caller puts the surfaces into tiles and
 * hands them over to the sheet writer, which scales each into its cell, captions it and destroys
 * it. After that call the tiles' picture pointers must not be used again.
 */
#include "contact_sheet_support.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "assetgen_test_support.h"
#include "tools/assetgen/common/canvas.h"

namespace assetgen_test {

namespace {

// Borrows the bytes, so the vector must outlive the reader. The position carries over from one
// callback to the next.
struct PngReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    // Cairo expects exactly the requested length. With 10 bytes left and 12 asked for, the read
    // fails instead of running past the vector.
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// On bad data cairo returns a surface in an error state, not null, so callers check
// cairo_surface_status.
cairo_surface_t* surfaceFromPng(const std::vector<std::uint8_t>& bytes) {
    PngReader reader{&bytes};
    return cairo_image_surface_create_from_png_stream(readPng, &reader);
}

std::string sheetOutput(const std::string& name) {
    std::filesystem::create_directories(BUILD_DIR + "/assetgen");
    return BUILD_DIR + "/assetgen/" + name;
}

cairo_surface_t* surfaceFromImage(const engine::Image& image) {
    const int w = image.getWidth(), h = image.getHeight();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo needs a flush before its pixels are written directly and a dirty mark afterwards.
    cairo_surface_flush(s);
    auto* words = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    // The stride is in bytes and may include padding, so rows are stepped by it, in 32-bit words,
    // not by the width.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B p = image.pixels().at(x, y);
            // ARGB32 holds colours premultiplied by alpha: 200 at alpha 128 is stored as 200 * 128
            // / 255 = 100.
            auto pre = [&](int v) { return static_cast<std::uint32_t>(v * p.a / 255); };
            words[y * stride + x] = static_cast<std::uint32_t>(p.a) << 24 | pre(p.r) << 16 | pre(p.g) << 8 | pre(p.b);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

std::string writeContactSheet(std::vector<ContactTile>& tiles, const std::string& name) {
    const int cell = 150, label = 30, columns = CONTACT_SHEET_WIDTH / cell;
    // Rounds up: with 12 columns, 25 tiles give (25 + 11) / 12 = 3 rows.
    const int rows = static_cast<int>((tiles.size() + columns - 1) / columns);
    assetgen::Canvas sheet(columns * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    assetgen::setColor(cr, assetgen::hex(0x2a1a24));
    cairo_paint(cr);
    assetgen::TextStyle text;
    text.font = assetgen::Font::Liberation;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const ContactTile& t = tiles[i];
        // Integer division picks the row: tile 14 is in column 2 of row 1, at x 300 and y 180.
        const double x = (i % columns) * cell, y = (i / columns) * (cell + label);
        // A checkerboard behind each picture shows its transparent parts.
        for (int k = 0; k < 100; ++k) {
            cairo_rectangle(cr, x + 5 + (k % 10) * 14, y + 5 + (k / 10) * 14, 14, 14);
            assetgen::setColor(cr, (k % 10 + k / 10) % 2 ? assetgen::hex(0x4a3a44) : assetgen::hex(0x3a2a34));
            cairo_fill(cr);
        }
        // Shrinks but never enlarges. A 280x70 part gets scale 0.5, becomes 140x35 and is centred
        // 52.5 below the top of the square.
        const double scale = std::min(1.0, std::min(140.0 / t.w, 140.0 / t.h));
        cairo_save(cr);
        cairo_translate(cr, x + 5 + (140 - t.w * scale) / 2, y + 5 + (140 - t.h * scale) / 2);
        cairo_scale(cr, scale, scale);
        // The picture may be a whole sheet, so the clip hides the frames around this one, and the
        // negative offset brings the part's corner to the origin.
        cairo_rectangle(cr, 0, 0, t.w, t.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, t.picture, -t.x, -t.y);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string caption = t.label + " " + std::to_string(t.w) + "x" + std::to_string(t.h);
        text.size = assetgen::fitSize(caption, text.font, 12, cell - 6, 14);
        assetgen::drawText(sheet, caption, x + cell / 2.0, y + cell + 8, text);
        // Each tile needs a reference of its own, because one is released per tile.
        cairo_surface_destroy(t.picture);
    }
    std::vector<std::uint8_t> png = sheet.png();
    const std::string path = sheetOutput(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

}  // namespace assetgen_test
