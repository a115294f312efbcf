#include "tools/assetgen/saga/art_board_border.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/common/art.h"

namespace assetgen::saga {

namespace {

// Radius of the rounding where the border turns into an empty quadrant (tile 7); under half a
// tile, so the tile's edges see the straight border.
constexpr double INNER_ROUNDING = 18;
// The shade's fade beyond the body.
constexpr double SHADE_FADE = 8;
constexpr int SAMPLES = 4;

// Distance from the cells' edge (x right, y up, the corner point at 0); negative on a cell.
double edgeDistance(int kind, double x, double y) {
    switch (kind) {
        case 1:  // a cell upper left: the distance to that quadrant rounds the outer corner
            if (x <= 0 && y >= 0) return -1;
            return std::hypot(std::max(x, 0.0), std::max(-y, 0.0));
        case 3:
            return -y;
        case 5:
            return x;
        default: {  // cells in all but the lower-right quadrant
            if (x <= 0 || y >= 0) return -1;
            const double u = x, v = -y, r = INNER_ROUNDING;
            if (u < r && v < r) return r - std::hypot(r - u, r - v);
            return std::min(u, v);
        }
    }
}

double smoothstep(double a, double b, double t) {
    t = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct Ink {
    Rgb colour;
    double alpha = 0;
};

// What a layer shows at distance f from the cells' edge.
Ink layerInk(BorderLayer layer, double f) {
    const double body = BORDER_BODY_WIDTH;
    if (f < 0) return {};
    switch (layer) {
        case BorderLayer::Base:
            return {hex(0x1a3a14), 0.55 * (1 - smoothstep(body, body + SHADE_FADE, f))};
        case BorderLayer::Body: {
            if (f > body) return {};
            // A rounded cane: lit along its middle, darker at both sides.
            const double t = f / body,
                         lit = std::sqrt(std::max(0.0, 1 - (2 * t - 1) * (2 * t - 1)));
            return {mix(darken(palette::caramel, 0.3), lighten(palette::caramel, 0.35), lit), 1};
        }
        case BorderLayer::Line:
            if (f <= 1.5) return {palette::cream, 0.85};
            if (f >= body - 1 && f <= body + 1.5) return {palette::ink, 1};
            return {};
    }
    return {};
}

}  // namespace

std::unique_ptr<Canvas> borderTile(int kind, BorderLayer layer) {
    auto c = std::make_unique<Canvas>(BORDER_TILE, BORDER_TILE);
    std::uint32_t* px = c->pixels();
    const int stride = c->stridePixels();
    const double half = BORDER_TILE / 2.0;
    for (int py = 0; py < BORDER_TILE; ++py)
        for (int pxl = 0; pxl < BORDER_TILE; ++pxl) {
            // Premultiplied sums over a grid of samples inside the pixel.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double x = pxl + (sx + 0.5) / SAMPLES - half;
                    const double y = half - (py + (sy + 0.5) / SAMPLES);
                    const Ink ink = layerInk(layer, edgeDistance(kind, x, y));
                    r += ink.colour.r * ink.alpha;
                    g += ink.colour.g * ink.alpha;
                    b += ink.colour.b * ink.alpha;
                    a += ink.alpha;
                }
            const double n = SAMPLES * SAMPLES;
            auto byte = [n](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v / n, 0.0, 1.0) * 255));
            };
            px[py * stride + pxl] = byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
        }
    cairo_surface_mark_dirty(c->surface());
    return c;
}

}  // namespace assetgen::saga
