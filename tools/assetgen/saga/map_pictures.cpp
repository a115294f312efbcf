// Stage "saga_map": the level map's pictures at the sizes of saga/map_picture_sizes.h (pixels
// = map units x 0.8333), the map's sky column and the play backgrounds as JPEG. Level nodes,
// gates and path dots are frames of the "saga_sheets" stage.
#include <cmath>
#include <cstdio>
#include <string>

#include "saga/map_picture_sizes.h"
#include "tools/assetgen/common/art.h"
#include "tools/assetgen/saga/art_effects.h"
#include "tools/assetgen/saga/art_map.h"
#include "tools/assetgen/saga/jpeg.h"
#include "tools/assetgen/saga/map_sizes.h"

using namespace assetgen;
using namespace assetgen::saga;

namespace {

const std::string FOLDER = "Buzzaria/iPhonehd/LevelMap/";

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Seam colours of the map's sky: picture i runs from SKY[i - 1] at its foot to SKY[i] at its
// top (cyclically), so the column 4, 1, 2, 3, 4, 1, 2 joins.
const Rgb SKY[4] = {hex(0x8ad8f0), hex(0xb8e8a8), hex(0xf8d8a0), hex(0xd0b8f0)};

// Play backgrounds by chapter band: a garden sky over a meadow.
void drawPlayBackground(Canvas& c, int index) {
    const Rgb tops[4] = {hex(0x7ac8f0), hex(0xf0c88a), hex(0xe8a06a), hex(0x9a8ad8)};
    const Rgb grounds[4] = {hex(0x4aa83a), hex(0xc8a05a), hex(0xb8703a), hex(0x3a9a8a)};
    drawBackdrop(c, tops[index], lighten(tops[index], 0.5), 50 + index, false);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 0, c.height() * 0.72);
    for (int x = 0; x <= c.width(); x += 16)
        cairo_line_to(cr, x, c.height() * (0.72 + 0.03 * std::sin(x * 0.012 + index)));
    cairo_line_to(cr, c.width(), c.height());
    cairo_line_to(cr, 0, c.height());
    cairo_close_path(cr);
    setVerticalGradient(cr, c.height() * 0.7, c.height(), lighten(grounds[index], 0.2), darken(grounds[index], 0.2));
    cairo_fill(cr);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_map");
    Output out(args.out);
    for (const Buzzaria::MapPictureSize& row : Buzzaria::MAP_PICTURE_SIZES) {
        const std::string name(row.name);
        if (isMapFrame(name)) continue;
        auto [w, h] = mapPixels(name);
        Canvas c(w, h);
        if (startsWith(name, "planet_")) {
            const int chapter = name[7] - '0';
            drawPlanet(c, chapter, name.size() > 8 ? name[9] - '0' : 0);
        } else if (startsWith(name, "cloudy")) {
            drawCloud(c, name.size(), name == "cloudy_sun");
        } else if (name == "house") {
            drawHouse(c);
        } else {
            drawDecoration(c, name);
        }
        out.writePng(FOLDER + name + ".png", c);
    }
    for (int i = 1; i <= 4; ++i) {
        Canvas sky(640, 1136);
        drawSky(sky, SKY[(i - 1) % 4], SKY[i % 4], i);
        out.write(FOLDER + "map_bg_" + std::to_string(i) + ".jpg", jpegBytes(sky));
        Canvas play(640, 1136);
        drawPlayBackground(play, i - 1);
        out.write("Buzzaria/iPhonehd/Play/background_" + std::to_string(i) + ".jpg", jpegBytes(play));
    }
    std::printf("assetgen_saga_map: %d files\n", out.filesWritten());
    return 0;
}
