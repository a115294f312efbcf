// Stage "particles": the emitter files of the classic game with their textures beside them,
// and the textures of the particle presets made in code.
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/output.h"
#include "tools/assetgen/common/sheet.h"

using namespace assetgen;

namespace {

using Values = std::vector<std::pair<std::string, double>>;

// Writes particle emitter descriptions as property lists and paints the small textures used with
// them. Each emitter starts in main as a list of name and number pairs, is extended with colour
// channels by colours and append, and is turned into text by emitterPlist. The texture name passed
// to emitterPlist has to match the picture that main writes into the same folder. The remaining
// textures have no property list here; softDot paints the round ones, differing in hardness alone,
// and the star is drawn directly in main.
std::string emitterPlist(const Values& values, const std::string& texture) {
    // Sorting by key makes the text independent of the order in which main lists the values. If a
    // key appears twice, the first value is kept and the later one is dropped.
    std::map<std::string, double> sorted(values.begin(), values.end());
    std::ostringstream p;
    p << plistHeader() << "<dict>\n";
    for (const auto& [key, value] : sorted) {
        p << "  <key>" << key << "</key>";
        // Whole numbers become integers and the rest reals: 160 and -50 are written as integer,
        // 0.08 as real. The size limit keeps the cast within range and sends infinity to the real
        // branch.
        if (value == std::floor(value) && std::fabs(value) < 1e9)
            p << "<integer>" << static_cast<long long>(value) << "</integer>\n";
        else
            p << "<real>" << plistReal(value) << "</real>\n";
    }
    // The texture name is a string, so it cannot sit in the numeric map and is added after the
    // sorted keys.
    p << "  <key>textureFileName</key><string>" << xmlEscape(texture) << "</string>\n</dict>\n"
      << plistFooter();
    return p.str();
}

Values colours(const char* prefix, double r, double g, double b, double a) {
    std::string p = prefix;
    // The prefix joins the channel name directly: "startColorVariance" yields
    // startColorVarianceRed, Green, Blue and Alpha.
    return {{p + "Red", r}, {p + "Green", g}, {p + "Blue", b}, {p + "Alpha", a}};
}

void append(Values& to, const Values& more) { to.insert(to.end(), more.begin(), more.end()); }

// A soft round particle: white core fading out.
void softDot(Canvas& c, double hardness) {
    cairo_t* cr = c.cr();
    // Half the width serves as centre and radius for both axes, so the canvas has to be square;
    // the 32 pixel ones give 16.
    const double r = c.width() / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
    addStop(g, 0, palette::white, 1);
    // Hardness, between 0 and 1, is the share of the radius at which opacity has dropped to 0.8.
    // On a 32 pixel canvas 0.3 puts that 4.8 pixels from the centre and 0.55 puts it at 8.8.
    addStop(g, hardness, hex(0xfff4d8), 0.8);
    // The gradient's last stop extends outward, so its zero opacity also keeps the corners of the
    // square clear.
    addStop(g, 1, hex(0xffe0b0), 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_particles");
    Output out(args.out);

    // Ring burst: a radius-mode ring flying out from the emitter.
    Values ring = {{"emitterType", 1},
                   {"maxParticles", 160},
                   {"duration", 0.08},
                   {"particleLifespan", 0.55},
                   {"particleLifespanVariance", 0.1},
                   {"angle", 90},
                   {"angleVariance", 180},
                   {"maxRadius", 6},
                   {"maxRadiusVariance", 4},
                   {"minRadius", 110},
                   {"minRadiusVariance", 12},
                   {"rotatePerSecond", 30},
                   {"rotatePerSecondVariance", 10},
                   {"startParticleSize", 26},
                   {"startParticleSizeVariance", 8},
                   {"finishParticleSize", 6},
                   {"finishParticleSizeVariance", 2},
                   {"blendFuncSource", 770},
                   {"blendFuncDestination", 1}};
    // Alpha goes from 1 at the start to 0 at the finish with no variance, so the particles fade
    // out completely; only green and blue vary, and only at the start.
    append(ring, colours("startColor", 1.0, 0.85, 0.4, 1.0));
    append(ring, colours("startColorVariance", 0.0, 0.1, 0.1, 0.0));
    append(ring, colours("finishColor", 1.0, 0.3, 0.05, 0.0));
    append(ring, colours("finishColorVariance", 0, 0, 0, 0));
    // The list names the texture without a folder, which is why the picture below goes into
    // Particles as well.
    out.write("Particles/ExplodingRing.plist", emitterPlist(ring, "particle_ring.png"));
    Canvas ringDot(32, 32);
    softDot(ringDot, 0.3);
    out.writePng("Particles/particle_ring.png", ringDot);

    // Lava spray; the game overrides its duration, life, gravity and speed.
    Values lava = {{"emitterType", 0},
                   {"maxParticles", 150},
                   {"duration", 0.25},
                   {"particleLifespan", 0.25},
                   {"particleLifespanVariance", 0.1},
                   {"angle", 90},
                   {"angleVariance", 180},
                   {"speed", 100},
                   {"speedVariance", 200},
                   {"gravityx", 0},
                   {"gravityy", -50},
                   {"sourcePositionVariancex", 8},
                   {"sourcePositionVariancey", 8},
                   {"startParticleSize", 22},
                   {"startParticleSizeVariance", 10},
                   {"finishParticleSize", 8},
                   {"finishParticleSizeVariance", 4},
                   {"rotationStart", 0},
                   {"rotationStartVariance", 180},
                   {"blendFuncSource", 770},
                   {"blendFuncDestination", 1}};
    // Same scheme as the ring: variance on the starting green and blue, and a finishing alpha of
    // 0.
    append(lava, colours("startColor", 1.0, 0.55, 0.1, 1.0));
    append(lava, colours("startColorVariance", 0.0, 0.2, 0.1, 0.0));
    append(lava, colours("finishColor", 0.7, 0.1, 0.0, 0.0));
    append(lava, colours("finishColorVariance", 0, 0, 0, 0));
    out.write("Particles/LavaFlow.plist", emitterPlist(lava, "particle_lava.png"));
    Canvas lavaDot(32, 32);
    // A harder dot than the ring's, so the bright core fills more of the particle.
    softDot(lavaDot, 0.55);
    out.writePng("Particles/particle_lava.png", lavaDot);

    // Preset textures: the gem-burst fire, the hyper-cube aura, the star-gem flowers.
    Canvas fire(32, 32);
    softDot(fire, 0.35);
    out.writePng("iphonehd/play/fire.png", fire);
    Canvas magic(32, 32);
    // The smallest core of the four dots: 0.15 of 16 pixels is 2.4.
    softDot(magic, 0.15);
    out.writePng("iphonehd/play/magic_fire.png", magic);
    Canvas stars(32, 32);
    {
        cairo_t* cr = stars.cr();
        cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
        // The glow starts at 0.6 opacity and reaches 0 at the canvas edge; the star is filled
        // afterwards so that it lies on top.
        addStop(g, 0, palette::white, 0.6);
        addStop(g, 1, palette::white, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        starPath(cr, 16, 16.5, 15, 6.5, 5, 0);
        setColor(cr, hex(0xfff6d0));
        cairo_fill(cr);
    }
    out.writePng("iphonehd/play/stars.png", stars);
    std::printf("assetgen_particles: %d files\n", out.filesWritten());
    return 0;
}
