// Stage "particles": the emitter files of the classic game with their textures beside them,
// and the textures of the particle presets made in code.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/emitter.h"
#include "tools/assetgen/common/output.h"

using namespace assetgen;

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_particles");
    Output out(args.out);

    writeRingAndLavaEmitters(out, "Particles");

    // Preset textures: the gem-burst fire, the hyper-cube aura, the star-gem flowers.
    Canvas fire(32, 32);
    softDot(fire, 0.35);
    out.writePng("iphonehd/play/fire.png", fire);
    Canvas magic(32, 32);
    softDot(magic, 0.15);
    out.writePng("iphonehd/play/magic_fire.png", magic);
    Canvas stars(32, 32);
    {
        cairo_t* cr = stars.cr();
        setRadialGradient(cr, 16, 16, 0, 16, 16, 16,
                          {{0, palette::white, 0.6}, {1, palette::white, 0}});
        cairo_paint(cr);
        starPath(cr, 16, 16.5, 15, 6.5, 5, 0);
        setColor(cr, hex(0xfff6d0));
        cairo_fill(cr);
    }
    out.writePng("iphonehd/play/stars.png", stars);
    std::printf("assetgen_particles: %d files\n", out.filesWritten());
    return 0;
}
