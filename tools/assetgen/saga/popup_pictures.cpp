// Stage "saga_popups": the saga popups' panels and the option screen's backdrops, as files.
// Their words are labels laid over them by the game, so the panels carry none.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/output.h"

using namespace assetgen;

namespace {

struct Panel {
    const char* file;  // under Buzzaria/iPhonehd/
    int width, height;
};

// Each fits a 320 x 480 screen (640 x 960 pixels) with room for its close button.
const Panel PANELS[] = {
    {"Purchase/purchase_diaglog.png", 560, 420},      {"Purchase/purchase_background.png", 600, 800},
    {"Purchase/bg_ask_for_enery.png", 560, 640},      {"Message/message_background.png", 560, 400},
    {"Message/your_messages_background.png", 600, 800}, {"LevelInfo/bg_level_info.png", 600, 760},
    {"Setting/bg_settings.png", 600, 760},
};

// A cream panel with a leafy title band along its top.
void drawGardenPanel(Canvas& c) {
    const double w = c.width(), h = c.height();
    drawPanel(c, 8, 8, w - 16, h - 24, 34);
    cairo_t* cr = c.cr();
    roundedRect(cr, 30, 26, w - 60, 64, 26);
    setVerticalGradient(cr, 26, 90, hex(0x8ad86a), hex(0x3a9a3a));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 40 + i * (w - 80) / 5, 30);
        cairo_rotate(cr, (i % 2 ? 0.5 : -0.5));
        cairo_scale(cr, 1.8, 0.8);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x5ab84a));
        cairo_fill(cr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_popups");
    Output out(args.out);
    for (const Panel& p : PANELS) {
        Canvas c(p.width, p.height);
        drawGardenPanel(c);
        out.writePng(std::string("Buzzaria/iPhonehd/") + p.file, c);
    }
    // The option screen's backdrop for 2:3 and tall phones.
    for (const auto& [file, height] : {std::pair{"option_background.png", 960}, std::pair{"option_background_ip5.png", 1136}}) {
        Canvas c(640, height);
        drawBackdrop(c, hex(0x7ac8f0), hex(0x5ab84a), height, true);
        out.writePng(std::string("Buzzaria/iPhonehd/Option/") + file, c);
    }
    std::printf("assetgen_saga_popups: %d files\n", out.filesWritten());
    return 0;
}
