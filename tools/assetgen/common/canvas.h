#pragma once
// Drawing surfaces for generated pictures: a cairo ARGB surface with PNG output, colours,
// common paths, blurred shadows and glows, and text set in the shipped free fonts.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(const Rgb& a, const Rgb& b, double t);
inline Rgb lighten(const Rgb& c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darken(const Rgb& c, double t) { return mix(c, {0, 0, 0}, t); }

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1);
void addStop(cairo_pattern_t* pattern, double offset, const Rgb& c, double alpha = 1);

struct GradientStop {
    double offset;
    Rgb color;
    double alpha = 1;
};
// Makes a radial gradient from circle (x0, y0, r0) to (x1, y1, r1) the source of `cr`.
void setRadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1,
                       double r1, std::initializer_list<GradientStop> stops);
// Sets a vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom,
                         double alpha = 1);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Premultiplied ARGB words, native byte order; flushes pending drawing first.
    std::uint32_t* pixels();
    int stridePixels() const;
    // The picture as PNG bytes: the same pixels always give the same bytes (no time stamps).
    std::vector<std::uint8_t> png();

private:
    int _width, _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

using PathFn = std::function<void(cairo_t*)>;

// Fills the path built by `shape`, blurred by `radius` pixels and moved by (dx, dy), in
// `color`: a soft shadow under a shape, or a glow around it with dx = dy = 0.
void softShadow(Canvas& canvas, const PathFn& shape, double dx, double dy, double radius,
                const Rgb& color, double alpha);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void regularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides,
                    double rotationDegrees);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDegrees);

// Deterministic pseudo-random numbers (the same sequence on every run and machine).
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t _state;
};

// Text in the shipped free fonts (they cover Vietnamese).
enum class Font { Sans, SansBold, SerifBold, Liberation, LiberationBold };
const char* fontFile(Font font);

struct TextStyle {
    Font font = Font::SansBold;
    double size = 32;
    Rgb top{1, 1, 1};
    Rgb bottom{1, 1, 1};
    Rgb outline{0.24, 0.10, 0.05};
    double outlineWidth = 0;
    double shadowBlur = 0;
    double shadowDy = 2;
    double shadowAlpha = 0.55;
    Rgb shadowColor{0.12, 0.04, 0.02};
};

enum class Align { Left, Center, Right };

struct TextMetrics {
    double width = 0;
    double ascent = 0;   // ink above the baseline
    double descent = 0;  // ink below the baseline
    double inkLeft = 0;  // ink start relative to the pen position
};

TextMetrics measureText(const std::string& utf8, Font font, double size);
// The largest size not above `size` at which the text's ink fits the box.
double fitSize(const std::string& utf8, Font font, double size, double maxWidth,
               double maxHeight);
// Draws one line with its ink box centred vertically on `cy`; `x` is the ink's left edge,
// centre or right edge by `align`. Returns the ink width drawn.
double drawText(Canvas& canvas, const std::string& utf8, double x, double cy,
                const TextStyle& style, Align align = Align::Center);
// Splits text into lines no wider than `width` at `size` (words kept whole).
std::vector<std::string> wrapText(const std::string& utf8, Font font, double size, double width);

// Sets the font on a cairo context for the caller's own text paths.
void selectFont(cairo_t* cr, Font font, double size);

}  // namespace assetgen
