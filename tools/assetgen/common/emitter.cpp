/*
 * Turns lists of named emitter settings into property-list text and writes two emitters together
 * with the dot textures they name. Each emitter starts as a flat list of numbers, gains its
 * colours in groups of four, is serialised by emitterPlist and lands beside its PNG. The order in
 * which settings are appended matters only where a key repeats, because the text is sorted by key.
 */
#include "tools/assetgen/common/emitter.h"

#include <cmath>
#include <map>
#include <sstream>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/sheet.h"

namespace assetgen {

// The map makes the text independent of the order in which the settings were listed. Keys go out
// as they are and only the texture name passes through xmlEscape, so a key must hold no XML markup
// characters.
std::string emitterPlist(const EmitterValues& values, const std::string& texture) {
    std::map<std::string, double> sorted;
    for (const auto& [key, value] : values) sorted[key] = value;  // a later value overrides
    std::ostringstream p;
    p << plistHeader() << "<dict>\n";
    for (const auto& [key, value] : sorted) {
        p << "  <key>" << key << "</key>";
        // Whole values below 1e9 in size become integers, so 160 and -50 are integers while 0.55
        // is a real. The limit also keeps the cast to long long in range: infinity fails it, NaN
        // fails the equality, and both take the real branch.
        if (value == std::floor(value) && std::fabs(value) < 1e9)
            p << "<integer>" << static_cast<long long>(value) << "</integer>\n";
        else
            p << "<real>" << plistReal(value) << "</real>\n";
    }
    // The texture name is a string, which EmitterValues cannot hold, so it is added after the loop
    // and stands last whatever the sort order.
    p << "  <key>textureFileName</key><string>" << xmlEscape(texture) << "</string>\n</dict>\n"
      << plistFooter();
    return p.str();
}

// The prefix is joined as it stands: "finishColorVariance" gives "finishColorVarianceRed". The
// channel values are not clamped.
EmitterValues emitterColours(const char* prefix, double r, double g, double b, double a) {
    std::string p = prefix;
    return {{p + "Red", r}, {p + "Green", g}, {p + "Blue", b}, {p + "Alpha", a}};
}

// Repeated keys are kept here and settled later by emitterPlist. The two lists must be different
// objects, since a vector cannot insert a range of itself.
void appendValues(EmitterValues& to, const EmitterValues& more) { to.insert(to.end(), more.begin(), more.end()); }

void softDot(Canvas& c, double hardness) {
    cairo_t* cr = c.cr();
    // The radius comes from the width alone and also serves as both centre coordinates, so the dot
    // is centred only on a square canvas.
    const double r = c.width() / 2.0;
    setRadialGradient(cr, r, r, 0, r, r, r,
                      {{0, palette::white, 1},
                       {hardness, hex(0xfff4d8), 0.8},
                       {1, hex(0xffe0b0), 0}});
    cairo_paint(cr);
}

void writeRingAndLavaEmitters(Output& out, const std::string& folder) {
    // Ring burst: a radius-mode ring flying out from the emitter.
    EmitterValues ring = {{"emitterType", 1},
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
    appendValues(ring, emitterColours("startColor", 1.0, 0.85, 0.4, 1.0));
    appendValues(ring, emitterColours("startColorVariance", 0.0, 0.1, 0.1, 0.0));
    appendValues(ring, emitterColours("finishColor", 1.0, 0.3, 0.05, 0.0));
    appendValues(ring, emitterColours("finishColorVariance", 0, 0, 0, 0));
    // The texture is named without a folder because its PNG goes into the same folder. The name
    // appears again in the writePng call, and the two must stay equal.
    out.write(folder + "/ExplodingRing.plist", emitterPlist(ring, "particle_ring.png"));
    Canvas ringDot(32, 32);
    // On 32 pixels, 0.3 puts the 0.8-alpha stop 4.8 pixels from the centre; the lava dot's 0.55
    // puts it at 8.8, giving a fuller dot.
    softDot(ringDot, 0.3);
    out.writePng(folder + "/particle_ring.png", ringDot);

    // Lava spray; the game overrides its duration, life, gravity and speed.
    EmitterValues lava = {{"emitterType", 0},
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
    appendValues(lava, emitterColours("startColor", 1.0, 0.55, 0.1, 1.0));
    appendValues(lava, emitterColours("startColorVariance", 0.0, 0.2, 0.1, 0.0));
    appendValues(lava, emitterColours("finishColor", 0.7, 0.1, 0.0, 0.0));
    appendValues(lava, emitterColours("finishColorVariance", 0, 0, 0, 0));
    out.write(folder + "/LavaFlow.plist", emitterPlist(lava, "particle_lava.png"));
    Canvas lavaDot(32, 32);
    softDot(lavaDot, 0.55);
    out.writePng(folder + "/particle_lava.png", lavaDot);
}

}  // namespace assetgen
