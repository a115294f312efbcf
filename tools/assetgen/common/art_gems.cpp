/*
 * Draws gems, special gems, coins, flames and glows with cairo, in pixel coordinates with y
 * growing downward. A colour number picks a unit outline from shapeOf and a base colour from
 * gemColor; drawGem scales the outline by the radius and builds the stone from facets, table,
 * highlight and rim. drawSpecialGem stacks these pieces from back to front, fire or rays before
 * the gem, because later drawing covers earlier drawing. The functions work on the canvas's one
 * cairo context and expect its current path to be empty, since arcs and lines continue a path that
 * is still open.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "classic/board/diamond_types.h"
#include "tools/assetgen/common/art.h"

namespace assetgen {
namespace {

struct Point {
    double x, y;
};

// Unit outlines, y down, centred on the origin.
struct Shape {
    std::vector<Point> points;
    // When set, gemPath draws a true circle and the points serve the facets alone.
    bool round = false;
};

// A rectangle of half-width hw and half-height hh with its corners cut off, as eight points
// clockwise on screen. cutRect(0.84, 0.84, 0.26) starts (-0.58, -0.84), (0.58, -0.84), (0.84,
// -0.58). The cut must stay below both half sizes, or the points cross over.
std::vector<Point> cutRect(double hw, double hh, double cut) {
    return {{-hw + cut, -hh}, {hw - cut, -hh}, {hw, -hh + cut}, {hw, hh - cut},
            {hw - cut, hh},   {-hw + cut, hh}, {-hw, hh - cut}, {-hw, -hh + cut}};
}

// Evenly spaced points on a circle, clockwise on screen because y grows downward. ring(6, 0.98, 0)
// starts at the right with (0.98, 0); a start of -90 puts the first point at the top.
std::vector<Point> ring(int n, double r, double startDegrees) {
    std::vector<Point> p;
    for (int i = 0; i < n; ++i) {
        double a = (startDegrees + 360.0 * i / n) * M_PI / 180;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// The table is built on the first call and kept, so the reference stays valid. Entry 0 is empty
// and is kept out of reach by the clamp: colour 0 gets the shape of colour 1. New outlines must
// run clockwise, because drawGem derives its outward normals from that order.
const Shape& shapeOf(int colour) {
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> s(8);
        s[1].points = cutRect(0.84, 0.84, 0.26);  // red: cushion square
        s[2].points = ring(6, 0.98, 0);           // orange: hexagon
        s[3].points = {{0, -1.04}, {0.9, 0}, {0, 1.04}, {-0.9, 0}};  // yellow: rhombus
        s[4].points = cutRect(0.64, 0.96, 0.26);  // green: tall emerald cut
        s[5].points = ring(16, 0.92, -90);        // blue: round brilliant
        s[5].round = true;
        s[6].points = {{0, -1.06}, {1.08, 0.82}, {-1.08, 0.82}};  // purple: triangle
        s[7].points = {{-0.86, -0.8}, {0.86, -0.8}, {0.86, 0.12}, {0, 0.98}, {-0.86, 0.12}};
        return s;  // white: shield
    }();
    return shapes[std::clamp(colour, 1, 7)];
}

void polygonPath(cairo_t* cr, const std::vector<Point>& points, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    for (const Point& p : points) cairo_line_to(cr, cx + p.x * r, cy + p.y * r);
    cairo_close_path(cr);
}

// Unit vector towards the light, about (-0.51, -0.86). Its length of 1 keeps the dot product with
// a unit normal between -1 and 1.
const Point LIGHT = {-0.5 / std::sqrt(0.5 * 0.5 + 0.85 * 0.85), -0.85 / std::sqrt(0.5 * 0.5 + 0.85 * 0.85)};

// Turns a light value s into a colour: with up 0.5 and down 0.45, s = 0.5 lightens by 0.25 and s =
// -0.5 darkens by 0.225.
Rgb shade(const Rgb& base, double s, double up, double down) {
    return s >= 0 ? lighten(base, up * s) : darken(base, down * -s);
}

}  // namespace

Rgb gemColor(int colour) {
    static const Rgb colours[8] = {hex(0xffffff), hex(0xe8283a), hex(0xff8a1c), hex(0xffd21a),
                                   hex(0x2fbf4f), hex(0x2f86f0), hex(0xa447e0), hex(0xe4e2ef)};
    return colours[std::clamp(colour, 0, 7)];
}

int gemFrameCount(int colour) { return Corundex::diamondFrameCount(colour); }

// Adds the outline to the path without painting, so the same shape serves as shadow, clip and rim.
// The factor 0.92 equals the ring radius of the round shape in shapeOf.
void gemPath(cairo_t* cr, double cx, double cy, double radius, int colour) {
    const Shape& shape = shapeOf(colour);
    if (shape.round) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, radius * 0.92, 0, 2 * M_PI);
        cairo_close_path(cr);
    } else {
        polygonPath(cr, shape.points, cx, cy, radius);
    }
}

void drawGem(Canvas& canvas, double cx, double cy, double radius, int colour, double glint,
             bool shadow) {
    cairo_t* cr = canvas.cr();
    const Shape& shape = shapeOf(colour);
    const Rgb base = gemColor(colour);
    const double r = radius;
    if (shadow)
        softShadow(canvas, [&](cairo_t* c) { gemPath(c, cx, cy, r, colour); }, 0, r * 0.09,
                   r * 0.14, hex(0x1a0508), 0.5);

    // From here to the restore, drawing is confined to the gem, which lets cairo_paint act as a
    // fill of the outline. The dark base shows wherever no facet lands.
    cairo_save(cr);
    gemPath(cr, cx, cy, r, colour);
    cairo_clip(cr);
    setColor(cr, darken(base, 0.2));
    cairo_paint(cr);

    // Crown facets between the rim and the table, lit from the top left.
    const std::size_t n = shape.points.size();
    // Straight edges between the 16 ring points run inside the circle, at 0.92 * cos(11.25
    // degrees) = 0.902. Grown by 1.12 they lie at 1.011, beyond the circle of 0.92, and the clip
    // trims them; otherwise dark slivers would show at the rim.
    const double grow = shape.round ? 1.12 : 1.0;
    const double tableScale = shape.round ? 0.55 : 0.52;
    const Point tableShift = {-0.05, -0.07};
    std::vector<Point> outer(n), table(n);
    for (std::size_t i = 0; i < n; ++i) {
        outer[i] = {shape.points[i].x * grow, shape.points[i].y * grow};
        // The table is the small outline moved up and left, so facets on the lower right come out
        // wider. The red corner (-0.58, -0.84) maps to about (-0.35, -0.51).
        table[i] = {shape.points[i].x * tableScale + tableShift.x,
                    shape.points[i].y * tableScale + tableShift.y};
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Point edge = {outer[j].x - outer[i].x, outer[j].y - outer[i].y};
        double len = std::hypot(edge.x, edge.y);
        // A top edge runs left to right, so its normal is (0, -1), s is 0.86 and the facet is
        // lightened by 0.43. The bottom edge gives s = -0.86 and is darkened by 0.39. Neighbouring
        // points must differ, since len is a divisor.
        Point normal = {edge.y / len, -edge.x / len};  // outward for clockwise points (y down)
        double s = normal.x * LIGHT.x + normal.y * LIGHT.y;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + outer[i].x * r, cy + outer[i].y * r);
        cairo_line_to(cr, cx + outer[j].x * r, cy + outer[j].y * r);
        cairo_line_to(cr, cx + table[j].x * r, cy + table[j].y * r);
        cairo_line_to(cr, cx + table[i].x * r, cy + table[i].y * r);
        cairo_close_path(cr);
        setColor(cr, shade(base, s, 0.5, 0.45));
        cairo_fill_preserve(cr);
        setColor(cr, lighten(base, 0.6), 0.35);
        cairo_set_line_width(cr, std::max(0.6, r * 0.025));
        cairo_stroke(cr);
    }

    // The table: a bright gradient face.
    polygonPath(cr, table, cx, cy, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r * 0.5, cy - r * 0.6, cx + r * 0.4, cy + r * 0.5);
    addStop(g, 0, lighten(base, 0.55));
    addStop(g, 0.55, lighten(base, 0.12));
    addStop(g, 1, base);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern, so this one can be dropped before the
    // fill.
    cairo_pattern_destroy(g);
    cairo_fill(cr);

    // A soft highlight on the upper left.
    cairo_pattern_t* h = cairo_pattern_create_radial(cx - r * 0.32, cy - r * 0.38, 0,
                                                     cx - r * 0.32, cy - r * 0.38, r * 0.42);
    addStop(h, 0, palette::white, 0.85);
    // A gradient pads with its last stop by default, so ending at alpha 0 keeps the paint below
    // from whitening the rest of the gem.
    addStop(h, 1, palette::white, 0);
    cairo_set_source(cr, h);
    cairo_pattern_destroy(h);
    cairo_paint(cr);

    if (glint >= 0) {
        // A band of light sweeping from the top left to the bottom right.
        double p = -1.5 + 3.0 * glint;
        // p runs from -1.5 to 1.5 along the diagonal, in radii, and glint 0.5 puts the band on the
        // centre. At glint 0 the band spans about -1.92 to -1.08, outside the red square, which
        // reaches 1.00 that way.
        double bx = cx + p * r * 0.7071, by = cy + p * r * 0.7071;
        cairo_pattern_t* band = cairo_pattern_create_linear(bx - r * 0.3, by - r * 0.3, bx + r * 0.3, by + r * 0.3);
        addStop(band, 0, palette::white, 0);
        addStop(band, 0.5, palette::white, 0.75);
        addStop(band, 1, palette::white, 0);
        cairo_set_source(cr, band);
        cairo_paint(cr);
        cairo_pattern_destroy(band);
    }
    // The clip must end before the rim is stroked, or the outer half of the line would be cut
    // away.
    cairo_restore(cr);

    // Rim.
    gemPath(cr, cx, cy, r, colour);
    setColor(cr, darken(base, colour == 7 ? 0.55 : 0.5));
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);

    if (glint >= 0) {
        // The sparkle swells from 0.18 r at glint 0 to 0.5 r at 0.5 and shrinks back towards 1, so
        // a repeated sweep has no jump in it.
        double a = std::sin(glint * M_PI);
        drawSparkle(cr, cx + r * 0.42, cy - r * 0.46, r * (0.18 + 0.32 * a), 0.35 + 0.65 * a);
    }
}

void drawSparkle(cairo_t* cr, double cx, double cy, double radius, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(glow, 0, palette::white, 0.9 * alpha);
    addStop(glow, 1, palette::white, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    starPath(cr, cx, cy, radius, radius * 0.16, 4, 0);
    setColor(cr, palette::white, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawHyperCube(Canvas& canvas, double cx, double cy, double size, double turn) {
    cairo_t* cr = canvas.cr();
    struct V3 {
        double x, y, z;
    };
    const double yaw = turn * M_PI / 2 + M_PI / 4;
    const double pitch = 30 * M_PI / 180;
    // A corner of the cube with coordinates of 1 or -1 is sqrt(3) from the centre, so no projected
    // corner lies farther than 0.43 * size from it.
    const double scale = size * 0.43 / std::sqrt(3.0);
    // Turns a model point about the vertical axis, tips it by 30 degrees and drops the depth, with
    // no perspective. Model y points up, hence the minus in the result. For a face normal, a
    // positive depth means that the face looks at the viewer.
    auto project = [&](V3 p, double* depth) {
        double x1 = p.x * std::cos(yaw) - p.z * std::sin(yaw);
        double z1 = p.x * std::sin(yaw) + p.z * std::cos(yaw);
        double y2 = p.y * std::cos(pitch) - z1 * std::sin(pitch);
        double z2 = p.y * std::sin(pitch) + z1 * std::cos(pitch);
        if (depth) *depth = z2;
        return Point{cx + x1 * scale, cy - y2 * scale};
    };
    // Swapping coordinates gives exact quarter turns: (0, 0, 1) becomes (1, 0, 0).
    auto rotY = [](V3 p, int quarter) {
        for (int i = 0; i < quarter; ++i) p = {p.z, p.y, -p.x};
        return p;
    };

    // Glow behind the cube.
    setRadialGradient(cr, cx, cy, 0, cx, cy, size * 0.5,
                      {{0, hex(0xfff6c8), 0.85},
                       {0.55, hex(0xd9a0ff), 0.35},
                       {1, hex(0xd9a0ff), 0}});
    cairo_paint(cr);

    struct Face {
        V3 corner[4];
        V3 normal;
        bool top;
    };
    std::vector<Face> faces;
    for (int k = 0; k < 4; ++k) {
        Face f;
        V3 c[4] = {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};
        for (int i = 0; i < 4; ++i) f.corner[i] = rotY(c[i], k);
        f.normal = rotY({0, 0, 1}, k);
        f.top = false;
        faces.push_back(f);
    }
    // There is no bottom face, because the tilt always turns it away from the viewer.
    faces.push_back({{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {0, 1, 0}, true});

    const Point light2 = {-0.4, 0.8};
    std::vector<std::pair<double, int>> order;
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        double d;
        project(faces[i].normal, &d);
        // Drops faces turned away or seen edge-on. At turn 0 two sides have depth 0.61 and the top
        // 0.5; at turn 0.5 one side is left with 0.87.
        if (d > 0.02) order.push_back({d, i});
    }
    std::sort(order.begin(), order.end());
    for (auto [depth, index] : order) {
        const Face& f = faces[index];
        Point p[4];
        for (int i = 0; i < 4; ++i) p[i] = project(f.corner[i], nullptr);
        // At turn 0 the left side gets 0.82 and the right side 0.37.
        double lit = f.top ? 1.0 : 0.55 + 0.45 * (f.normal.x * light2.x + f.normal.z * 0.6);
        cairo_new_path(cr);
        for (const Point& q : p) cairo_line_to(cr, q.x, q.y);
        cairo_close_path(cr);
        // This dark face is the ground of the grid: the tiles drawn over it leave gaps where it
        // shows.
        setColor(cr, hex(0x24102a));
        cairo_set_line_width(cr, size * 0.03);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
        // Maps (u, v) on the face to the screen, u from corner 0 to corner 1 and v from there
        // towards corners 3 and 2.
        auto at = [&](double u, double v) {
            Point a = {p[0].x + (p[1].x - p[0].x) * u, p[0].y + (p[1].y - p[0].y) * u};
            Point b = {p[3].x + (p[2].x - p[3].x) * u, p[3].y + (p[2].y - p[3].y) * u};
            return Point{a.x + (b.x - a.x) * v, a.y + (b.y - a.y) * v};
        };
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                int colour;
                if (f.top) {
                    bool centre = i == 1 && j == 1, corner = i != 1 && j != 1;
                    colour = centre ? 7 : corner ? 3 : 6;
                } else {
                    // The rows read 1 2 3, 3 4 5 and 5 6 1, so colour 7 is left to the centre of
                    // the top.
                    colour = (i + 2 * j) % 6 + 1;
                }
                const double g = 0.035;
                Point q[4] = {at(i / 3.0 + g, j / 3.0 + g), at((i + 1) / 3.0 - g, j / 3.0 + g),
                              at((i + 1) / 3.0 - g, (j + 1) / 3.0 - g), at(i / 3.0 + g, (j + 1) / 3.0 - g)};
                cairo_new_path(cr);
                for (const Point& s : q) cairo_line_to(cr, s.x, s.y);
                cairo_close_path(cr);
                Rgb c = gemColor(colour);
                Rgb face = lit >= 0.9 ? lighten(c, 0.2) : darken(c, (1 - lit) * 0.45);
                cairo_pattern_t* grad = cairo_pattern_create_linear(q[0].x, q[0].y, q[2].x, q[2].y);
                addStop(grad, 0, lighten(face, 0.35));
                addStop(grad, 1, face);
                cairo_set_source(cr, grad);
                cairo_fill(cr);
                cairo_pattern_destroy(grad);
            }
        }
    }
    drawSparkle(cr, cx + size * 0.2, cy - size * 0.3, size * 0.12, 0.9);
}

namespace {

// A bright many-pointed star behind a star gem or a super nova.
void starBurst(Canvas& c, double cx, double cy, double radius, int points) {
    cairo_t* cr = c.cr();
    starPath(cr, cx, cy, radius, radius * 0.42, points, 0);
    setRadialGradient(cr, cx, cy, 0, cx, cy, radius,
                      {{0, palette::white, 1},
                       {0.5, hex(0xffe680), 0.95},
                       {1, hex(0xffb020), 0.35}});
    cairo_fill(cr);
}

}  // namespace

// Kind 2 ignores colour, and a kind other than 1 to 3 is drawn as a star gem. The gem is smaller
// where more lies behind it: 0.33 of the box over flames, 0.27 over flames and a star.
void drawSpecialGem(Canvas& c, int kind, double cx, double cy, double size, int colour) {
    switch (kind) {
        case 1:  // flame gem: fire licking out all round the gem
            drawFlames(c, cx, cy, size * 0.4, 3, 1);
            drawGem(c, cx, cy, size * 0.33, colour > 0 ? colour : 1);
            break;
        case 2:
            drawHyperCube(c, cx, cy, size, 0);
            break;
        case 3:  // super nova: a flame gem's fire round a star gem's star
            drawFlames(c, cx, cy, size * 0.4, 5, 1);
            starBurst(c, cx, cy, size * 0.36, 12);
            drawGem(c, cx, cy, size * 0.27, colour > 0 ? colour : 6);
            break;
        default:  // star gem: rays only
            drawStarGlow(c, cx, cy, size * 0.5, hex(0xffd85a), 8);
            starBurst(c, cx, cy, size * 0.46, 8);
            drawGem(c, cx, cy, size * 0.28, colour > 0 ? colour : 3);
            break;
    }
}

void drawCoin(Canvas& canvas, double cx, double cy, double radius) {
    cairo_t* cr = canvas.cr();
    softShadow(canvas, [&](cairo_t* c) { cairo_arc(c, cx, cy, radius, 0, 2 * M_PI); }, 0,
               radius * 0.08, std::max(1.0, radius * 0.12), hex(0x2a1000), 0.5);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx, cy - radius, cx, cy + radius);
    addStop(rim, 0, hex(0xffe27a));
    addStop(rim, 1, hex(0xc9730e));
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_arc(cr, cx, cy, radius * 0.78, 0, 2 * M_PI);
    setRadialGradient(cr, cx - radius * 0.3, cy - radius * 0.35, 0, cx, cy, radius * 0.9,
                      {{0, hex(0xfff2b0)}, {0.6, hex(0xffc531)}, {1, hex(0xe68a12)}});
    cairo_fill(cr);
    starPath(cr, cx, cy + radius * 0.03, radius * 0.5, radius * 0.22, 5, 0);
    setColor(cr, hex(0xc06a0c));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xfff0a0), 0.8);
    cairo_set_line_width(cr, std::max(0.6, radius * 0.05));
    cairo_stroke(cr);
    // The circle is drawn in by half the line width, so the line ends at the coin's edge: radius
    // 20 gives a width of 1.6 around 19.2.
    cairo_arc(cr, cx, cy, radius - std::max(0.5, radius * 0.04), 0, 2 * M_PI);
    setColor(cr, hex(0x8a4a08));
    cairo_set_line_width(cr, std::max(0.8, radius * 0.08));
    cairo_stroke(cr);
}

void drawStarGlow(Canvas& canvas, double cx, double cy, double radius, const Rgb& color, int rays) {
    cairo_t* cr = canvas.cr();
    setRadialGradient(cr, cx, cy, 0, cx, cy, radius,
                      {{0, palette::white, 1}, {0.25, color, 0.7}, {1, color, 0}});
    cairo_paint(cr);
    for (int i = 0; i < rays; ++i) {
        // The first ray points straight up, and long and short ones alternate. With 8 rays the
        // long ones form an upright cross; an odd count would put two long rays side by side.
        double a = 2 * M_PI * i / rays - M_PI / 2;
        double len = radius * (i % 2 == 0 ? 0.98 : 0.6);
        double w = radius * 0.07;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a + M_PI / 2) * w, cy + std::sin(a + M_PI / 2) * w);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
        cairo_line_to(cr, cx + std::cos(a - M_PI / 2) * w, cy + std::sin(a - M_PI / 2) * w);
        cairo_close_path(cr);
        setRadialGradient(cr, cx, cy, 0, cx, cy, len,
                          {{0, palette::white, 0.95}, {1, color, 0}});
        cairo_fill(cr);
    }
    starPath(cr, cx, cy, radius * 0.3, radius * 0.12, 4, 0);
    setColor(cr, palette::white, 1);
    cairo_fill(cr);
}

void drawFlames(Canvas& canvas, double cx, double cy, double radius, std::uint64_t seed,
                double alpha) {
    cairo_t* cr = canvas.cr();
    Random rnd(seed);
    const int tongues = 26;
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < tongues; ++i) {
            // Tongues are 13.8 degrees apart and shift by at most 0.3 of that, so neighbours
            // cannot change places. The random draws happen in a fixed order, and an added draw
            // would change the flames that follow.
            double a = 2 * M_PI * (i + rnd.range(-0.3, 0.3)) / tongues;
            double len = radius * rnd.range(0.28, 0.5) * (layer == 0 ? 1.0 : 0.6);
            double w = radius * 0.14;
            double bx = cx + std::cos(a) * radius * 0.78, by = cy + std::sin(a) * radius * 0.78;
            // The tip is turned 0.15 radians past the root, so the flames lean the same way. For
            // radius 100 the roots lie at 78 and the tips of the first layer between 106 and 128.
            double tx = cx + std::cos(a + 0.15) * (radius * 0.78 + len);
            double ty = cy + std::sin(a + 0.15) * (radius * 0.78 + len);
            double nx = -std::sin(a) * w, ny = std::cos(a) * w;
            cairo_new_path(cr);
            cairo_move_to(cr, bx + nx, by + ny);
            // The second control point coincides with the tip, which makes it sharp instead of
            // round.
            cairo_curve_to(cr, bx + nx * 0.8 + (tx - bx) * 0.5, by + ny * 0.8 + (ty - by) * 0.5, tx, ty, tx, ty);
            cairo_curve_to(cr, tx, ty, bx - nx * 0.8 + (tx - bx) * 0.5, by - ny * 0.8 + (ty - by) * 0.5, bx - nx, by - ny);
            cairo_close_path(cr);
            // The gradient ends at this tongue's own length, so short and long flames both fade
            // out exactly at the tip.
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, radius * 0.7, cx, cy, radius * 0.78 + len);
            Rgb inner = layer == 0 ? hex(0xffd23a) : hex(0xfff4b0);
            Rgb outer = layer == 0 ? hex(0xe2320f) : hex(0xff8a1c);
            addStop(g, 0, inner, alpha);
            addStop(g, 1, outer, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
}

}  // namespace assetgen
