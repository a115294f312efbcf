/*
 * Packs frames into one texture and describes it in a property list, with small helpers for
 * writing such lists. packSheet places the frames in rows, draws them, spreads their edge pixels
 * into the padding, and then encodes the PNG and writes the list from the same positions. It also
 * stores each position in the caller's frames.
 */
#include "tools/assetgen/common/sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

namespace assetgen {

std::string plistHeader() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
}

std::string plistFooter() { return "</plist>\n"; }

std::string xmlEscape(const std::string& text) {
    std::string out;
    // Works on input characters one at a time, so the ampersands it inserts are not escaped again.
    // Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string plistReal(double value) {
    char buffer[64];
    // Finds the fewest digits that read back as the same float: 0.1 stops at "0.1", and 1234.5
    // needs five digits. %g may choose exponent form, so 100 becomes "1e+02".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (static_cast<float>(std::strtod(buffer, nullptr)) == static_cast<float>(value)) break;
    }
    return buffer;
}

PackedSheet packSheet(std::vector<SheetFrame>& frames, const std::string& textureName, int maxWidth,
                      int padding) {
    std::vector<SheetFrame*> order;
    for (SheetFrame& f : frames) order.push_back(&f);
    // Tallest first, so frames sharing a row have similar heights and waste little space. The name
    // breaks ties, which keeps the layout independent of input order as long as names differ.
    std::stable_sort(order.begin(), order.end(), [](const SheetFrame* a, const SheetFrame* b) {
        if (a->picture->height() != b->picture->height()) return a->picture->height() > b->picture->height();
        return a->name < b->name;
    });
    int x = padding, y = padding, shelf = 0, used = 0;
    for (SheetFrame* f : order) {
        const int w = f->picture->width(), h = f->picture->height();
        // Each frame has `padding` on every side, so neighbours are 2 * padding apart. With
        // padding 2 and maxWidth 64, frames of 20x30, 30x20 and 20x10 land at (2,2), (26,2) and
        // (2,36). A picture must be no wider than maxWidth - 2 * padding, since a new row gives no
        // more room than that.
        if (x + w + padding > maxWidth) {
            x = padding;
            y += shelf + 2 * padding;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += w + 2 * padding;
        shelf = std::max(shelf, h);
        used = std::max(used, y + h + padding);
    }
    // Rounds the height up to a power of two: 48 used rows give 64, and no frames give 1.
    int height = 1;
    while (height < used) height *= 2;

    PackedSheet sheet;
    sheet.width = maxWidth;
    sheet.height = height;
    Canvas texture(maxWidth, height);
    cairo_t* cr = texture.cr();
    // SOURCE copies colour and alpha as they are and does not blend with what is below.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (SheetFrame* f : order) {
        cairo_set_source_surface(cr, f->picture->surface(), f->x, f->y);
        cairo_rectangle(cr, f->x, f->y, f->picture->width(), f->picture->height());
        cairo_fill(cr);
    }
    // Extrude each frame's border pixels into its padding.
    std::uint32_t* px = texture.pixels();
    const int stride = texture.stridePixels();
    for (SheetFrame* f : order) {
        const int w = f->picture->width(), h = f->picture->height();
        // Repeated edge pixels mean that filtered sampling just outside a frame meets its own
        // colours and not a neighbour's.
        for (int row = f->y; row < f->y + h; ++row) {
            for (int k = 1; k <= padding; ++k) {
                px[row * stride + f->x - k] = px[row * stride + f->x];
                px[row * stride + f->x + w - 1 + k] = px[row * stride + f->x + w - 1];
            }
        }
        // Must follow the sideways pass: the copied rows include the left and right padding, so
        // the corners get filled too.
        for (int k = 1; k <= padding; ++k) {
            std::memcpy(&px[(f->y - k) * stride + f->x - padding], &px[f->y * stride + f->x - padding],
                        sizeof(std::uint32_t) * (w + 2 * padding));
            std::memcpy(&px[(f->y + h - 1 + k) * stride + f->x - padding],
                        &px[(f->y + h - 1) * stride + f->x - padding],
                        sizeof(std::uint32_t) * (w + 2 * padding));
        }
    }
    // The pixels were written behind cairo's back, so it has to be told before the surface is
    // encoded.
    cairo_surface_mark_dirty(texture.surface());
    sheet.png = texture.png();

    // Sorting by name makes the list's order independent of the packing. If two frames share a
    // name, the later one gets the entry, though both are in the texture.
    std::map<std::string, const SheetFrame*> byName;
    for (const SheetFrame& f : frames) byName[f.name] = &f;
    std::ostringstream p;
    p << plistHeader() << "<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& [name, f] : byName) {
        const int w = f->picture->width(), h = f->picture->height();
        // Frames are stored untrimmed and upright, so the offset is zero and the source size
        // equals the packed size.
        p << "    <key>" << xmlEscape(name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << f->x << "," << f->y << "},{" << w << "," << h
          << "}}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceColorRect</key><string>{{0,0},{" << w << "," << h << "}}</string>\n"
          << "      <key>sourceSize</key><string>{" << w << "," << h << "}</string>\n"
          << "    </dict>\n";
    }
    p << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>realTextureFileName</key><string>" << xmlEscape(textureName) << "</string>\n"
      << "    <key>size</key><string>{" << sheet.width << "," << sheet.height << "}</string>\n"
      << "    <key>textureFileName</key><string>" << xmlEscape(textureName) << "</string>\n"
      << "  </dict>\n</dict>\n" << plistFooter();
    sheet.plist = p.str();
    return sheet;
}

}  // namespace assetgen
