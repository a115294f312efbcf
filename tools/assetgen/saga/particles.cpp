// Stage "saga_particles": the saga's emitter files in Buzzaria/BZParticles with their
// textures beside them. The ring and lava emitters are the classic ones, byte for byte: the
// saga folder precedes the classic "Particles" folder in the search paths.
#include <cstdio>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/emitter.h"
#include "tools/assetgen/common/output.h"

using namespace assetgen;

namespace {

const std::string FOLDER = "Buzzaria/BZParticles";

// Settings most saga emitters share: gravity mode, additive blending, a round spread.
EmitterValues base(double particles, double duration, double life, double size, double endSize) {
    return {{"emitterType", 0},
            {"maxParticles", particles},
            {"duration", duration},
            {"particleLifespan", life},
            {"particleLifespanVariance", life * 0.3},
            {"angle", 90},
            {"angleVariance", 180},
            {"startParticleSize", size},
            {"startParticleSizeVariance", size * 0.3},
            {"finishParticleSize", endSize},
            {"finishParticleSizeVariance", endSize * 0.3},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1}};
}

void colours(EmitterValues& v, const Rgb& start, const Rgb& finish, double finishAlpha) {
    appendValues(v, emitterColours("startColor", start.r, start.g, start.b, 1));
    appendValues(v, emitterColours("startColorVariance", 0.05, 0.05, 0.05, 0));
    appendValues(v, emitterColours("finishColor", finish.r, finish.g, finish.b, finishAlpha));
    appendValues(v, emitterColours("finishColorVariance", 0, 0, 0, 0));
}

void writeDot(Output& out, const std::string& name, double hardness) {
    Canvas c(32, 32);
    softDot(c, hardness);
    out.writePng(FOLDER + "/" + name, c);
}

void writeStar(Output& out, const std::string& name) {
    Canvas c(32, 32);
    starPath(c.cr(), 16, 16.5, 15, 6.5, 5, 0);
    setColor(c.cr(), palette::white);
    cairo_fill(c.cr());
    out.writePng(FOLDER + "/" + name, c);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_particles");
    Output out(args.out);
    writeRingAndLavaEmitters(out, FOLDER);

    // Falling ill: grey-green puffs drifting up from the piece.
    EmitterValues sick = base(40, 0.4, 0.9, 9, 4);
    appendValues(sick, {{"speed", 12}, {"speedVariance", 6}, {"gravityx", 0}, {"gravityy", 10},
                        {"sourcePositionVariancex", 5}, {"sourcePositionVariancey", 3}, {"blendFuncDestination", 771}});
    colours(sick, hex(0x8a9a6a), hex(0x4a5a3a), 0);
    out.write(FOLDER + "/sick.plist", emitterPlist(sick, "bz_particle_sick.png"));
    writeDot(out, "bz_particle_sick.png", 0.5);

    // Cured: bright sparkles bursting upwards.
    EmitterValues cure = base(50, 0.3, 0.7, 14, 3);
    appendValues(cure, {{"speed", 60}, {"speedVariance", 30}, {"gravityx", 0}, {"gravityy", -40},
                        {"sourcePositionVariancex", 10}, {"sourcePositionVariancey", 4}});
    colours(cure, hex(0xe8fff0), hex(0x6ad8ff), 0);
    out.write(FOLDER + "/Treatment_2.plist", emitterPlist(cure, "bz_particle_cure.png"));
    writeStar(out, "bz_particle_cure.png");

    // A star earned on the move meter: a short golden burst.
    EmitterValues star = base(60, 0.12, 0.6, 18, 4);
    appendValues(star, {{"speed", 90}, {"speedVariance", 40}, {"gravityx", 0}, {"gravityy", -60},
                        {"rotationStart", 0}, {"rotationStartVariance", 180}, {"rotationEnd", 180}});
    colours(star, hex(0xfff0a0), hex(0xff9a1f), 0);
    out.write(FOLDER + "/get_star.plist", emitterPlist(star, "bz_particle_star.png"));
    writeStar(out, "bz_particle_star.png");

    // The refill heart's endless rising pluses (the game swaps in its own plus picture).
    // They rise about half a heart and fade before reaching the popup's title.
    EmitterValues life = base(16, -1, 0.9, 14, 6);
    appendValues(life, {{"angleVariance", 25}, {"speed", 20}, {"speedVariance", 6}, {"gravityx", 0},
                        {"gravityy", 0}, {"sourcePositionVariancex", 8}, {"sourcePositionVariancey", 2},
                        {"blendFuncDestination", 771}});
    colours(life, hex(0xffffff), hex(0xfff0f0), 0);
    out.write(FOLDER + "/AddLife.plist", emitterPlist(life, "bz_particle_life.png"));
    writeDot(out, "bz_particle_life.png", 0.7);

    std::printf("assetgen_saga_particles: %d files\n", out.filesWritten());
    return 0;
}
