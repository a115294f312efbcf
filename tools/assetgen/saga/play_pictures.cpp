// Stage "saga_play": the play screen's big pictures as files in Buzzaria/iPhonehd/Play: the
// header and footer bands and the hero mode's energy, sized for the 320-unit screen.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/output.h"

using namespace assetgen;

namespace {

const std::string FOLDER = "Buzzaria/iPhonehd/Play/";

// A leafy band across the screen; a header has its rounded edge at the bottom.
void band(Canvas& c, bool header) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = 26;
    const double y = header ? -r : 0;
    roundedRect(cr, -r, y, w + 2 * r, h + r, r);
    setVerticalGradient(cr, 0, h, hex(0x7ac85a), hex(0x3a8a3a));
    cairo_fill_preserve(cr);
    setColor(cr, palette::caramel);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Random random(header ? 3 : 4);
    for (int i = 0; i < 18; ++i) {
        const double x = random.range(0, w), ly = header ? random.range(h * 0.1, h * 0.8) : random.range(h * 0.2, h * 0.9);
        cairo_save(cr);
        cairo_translate(cr, x, ly);
        cairo_rotate(cr, random.range(0, 2 * M_PI));
        cairo_scale(cr, 1.8, 0.8);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x9ad87a), 0.5);
        cairo_fill(cr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_play");
    Output out(args.out);
    // The header holds the move meter (0.85 x 70 units) and the target row (53 units, 10 below
    // its top edge); the footer the booster row (52 units).
    Canvas header(640, 136);
    band(header, true);
    out.writePng(FOLDER + "bg_play_header.png", header);
    Canvas footer(640, 112);
    band(footer, false);
    out.writePng(FOLDER + "bg_play_bottom.png", footer);
    // The energy fills the board region (8 cells of 37.5 units) plus a quarter of the wave's
    // height above it, where the wave frames sit.
    Canvas energy(600, 604);
    setVerticalGradient(energy.cr(), 0, 604, hex(0xffc030), hex(0xff8a1f), 0.85);
    cairo_paint(energy.cr());
    out.writePng(FOLDER + "swapy_energy.png", energy);
    std::printf("assetgen_saga_play: %d files\n", out.filesWritten());
    return 0;
}
