/*
 * Wraps cairo for drawing pictures in memory and encoding them as PNG. Canvas owns an ARGB surface
 * and its context; the path helpers append outlines to whatever context they are given and leave
 * filling or stroking to the caller. Text goes through selectFont for both measuring and drawing,
 * so sizes found by measureText hold when drawText places the ink. drawText lays down its shadow
 * through softShadow, which rasterises a path into a separate alpha mask, blurs that mask and
 * paints colour through it. Font faces and the measuring context are function statics shared by
 * later calls, and failures in font loading or PNG encoding end the process.
 */
#include "tools/assetgen/common/canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace assetgen {

// Reads 0xRRGGBB and ignores the bits above it: 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502),
// b = 0.
Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Linear per channel, with t = 0 giving `a` and t = 1 giving `b`. t is not clamped, so values
// outside 0 to 1 extrapolate past the two colours.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, const Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, const Rgb& c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

void setRadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1,
                       double r1, std::initializer_list<GradientStop> stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    for (const GradientStop& stop : stops) addStop(pattern, stop.offset, stop.color, stop.alpha);
    cairo_set_source(cr, pattern);  // the context keeps its own reference
    cairo_pattern_destroy(pattern);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom,
                         double alpha) {
    // Both end points have x = 0, so the colour varies with y alone. y0 and y1 are read in the
    // user space in force when the source is set.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top, alpha);
    addStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Members are initialised in declaration order, so `_surface` must stay declared before `_cr`,
// which is created from it.
Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

// The pointer refers to the surface's own memory and is valid only while the Canvas lives. Step
// between rows with stridePixels(), not width(), since cairo may pad rows.
std::uint32_t* Canvas::pixels() {
    cairo_surface_flush(_surface);
    cairo_surface_mark_dirty(_surface);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(_surface));
}

// cairo reports the stride in bytes and an ARGB32 pixel takes four, so row y starts at pixels() +
// y * stridePixels().
int Canvas::stridePixels() const { return cairo_image_surface_get_stride(_surface) / 4; }

namespace {

// cairo may call this many times for one picture, handing over consecutive chunks; `closure` is
// the vector that png() returns.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Three box passes over the rectangle [x0, x1) x [y0, y1) of an A8 buffer approximate a
// gaussian blur.
void boxBlur(unsigned char* data, int stride, int x0, int y0, int x1, int y1, int box) {
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || box <= 0) return;
    // Holds a copy of one row or column, because results are written back in place while the
    // window still needs the original values.
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    const int span = 2 * box + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = y0; y < y1; ++y) {
            unsigned char* row = data + y * stride;
            for (int i = 0; i < w; ++i) line[i] = row[x0 + i];
            int sum = 0;
            // Fills the window centred on the first pixel. Indexes outside the line repeat its end
            // pixels, so the divisor can stay `span` everywhere.
            for (int i = -box; i <= box; ++i) sum += line[std::clamp(i, 0, w - 1)];
            for (int i = 0; i < w; ++i) {
                row[x0 + i] = static_cast<unsigned char>(sum / span);
                sum += line[std::min(i + box + 1, w - 1)] - line[std::max(i - box, 0)];
            }
        }
        // A box blur is separable: running the same window down the columns of the row result
        // gives the full two-dimensional box.
        for (int x = x0; x < x1; ++x) {
            for (int i = 0; i < h; ++i) line[i] = data[(y0 + i) * stride + x];
            int sum = 0;
            for (int i = -box; i <= box; ++i) sum += line[std::clamp(i, 0, h - 1)];
            for (int i = 0; i < h; ++i) {
                data[(y0 + i) * stride + x] = static_cast<unsigned char>(sum / span);
                sum += line[std::min(i + box + 1, h - 1)] - line[std::max(i - box, 0)];
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> Canvas::png() {
    cairo_surface_flush(_surface);
    std::vector<std::uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(_surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: PNG encoding failed\n");
        std::exit(1);
    }
    return bytes;
}

// The mask has its own context, so `shape` works in canvas pixels and the canvas's current
// transform is not applied to it. A caller drawing the same shape on the canvas gets matching
// positions when that transform is the identity.
void softShadow(Canvas& canvas, const PathFn& shape, double dx, double dy, double radius,
                const Rgb& color, double alpha) {
    const int w = canvas.width(), h = canvas.height();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_translate(m, dx, dy);
    shape(m);
    double ex0, ey0, ex1, ey1;
    cairo_fill_extents(m, &ex0, &ey0, &ex1, &ey1);
    // Fill extents come back in user space; converting them adds the (dx, dy) translation and
    // gives mask pixels.
    cairo_user_to_device(m, &ex0, &ey0);
    cairo_user_to_device(m, &ex1, &ey1);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // Drawing must be flushed before the bytes are touched directly, and the surface marked dirty
    // afterwards, so that cairo does not work from stale contents.
    cairo_surface_flush(mask);
    // Three passes spread ink by up to 3 * box pixels, and the margin adds 2 more. A radius of 8
    // gives box = 4 and margin = 14. The minimum of 1 means that even radius 0 is slightly
    // blurred.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 2)));
    const int margin = 3 * box + 2;
    // Clamping keeps boxBlur inside the mask's memory. A shape far outside the canvas collapses to
    // an empty rectangle, for which boxBlur returns at once.
    int x0 = std::clamp(static_cast<int>(std::floor(std::min(ex0, ex1))) - margin, 0, w);
    int x1 = std::clamp(static_cast<int>(std::ceil(std::max(ex0, ex1))) + margin, 0, w);
    int y0 = std::clamp(static_cast<int>(std::floor(std::min(ey0, ey1))) - margin, 0, h);
    int y1 = std::clamp(static_cast<int>(std::ceil(std::max(ey0, ey1))) + margin, 0, h);
    boxBlur(cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), x0, y0, x1,
            y1, box);
    cairo_surface_mark_dirty(mask);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The mask is already in device pixels, so it has to be stamped without the caller's
    // transform; the save and restore around it bring that transform back.
    cairo_identity_matrix(cr);
    setColor(cr, color, alpha);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so that corners cannot overlap: w = 100, h =
    // 20, r = 30 uses r = 10 and gives a capsule.
    r = std::min({r, w / 2, h / 2});
    // Starts a fresh subpath; otherwise the first arc would be joined by a line to the current
    // point. cairo adds the straight sides between the arcs itself.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void regularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides,
                    double rotationDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // y grows downwards, so subtracting 90 degrees puts the first corner at the top. Four
        // sides with no rotation make a diamond; 45 degrees turns it into an upright square.
        double a = (rotationDegrees - 90) * M_PI / 180 + 2 * M_PI * i / sides;
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Corners alternate between outer tips and inner notches, half a tip's spacing apart: 5
        // points make 10 corners at 36 degree steps, starting with a tip at the top.
        double a = (rotationDegrees - 90) * M_PI / 180 + M_PI * i / points;
        double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

std::uint64_t Random::next() {
    // splitmix64
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
// result is (2^53 - 1) / 2^53, so 1 is not reached.
double Random::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

const char* fontFile(Font font) {
    switch (font) {
        case Font::Sans:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case Font::SansBold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case Font::SerifBold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
        case Font::Liberation:
            return "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
        case Font::LiberationBold:
            return "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

namespace {

// Faces live for the whole run: cairo keeps them in its own caches.
cairo_font_face_t* fontFace(Font font) {
    static FT_Library library = nullptr;
    // Indexed by the enumerator's value, 0 to 4. A new Font needs a larger array as well as a case
    // in fontFile().
    static cairo_font_face_t* faces[5] = {};
    const int index = static_cast<int>(font);
    if (faces[index]) return faces[index];
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        std::exit(1);
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile(font), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open the font %s\n", fontFile(font));
        std::exit(1);
    }
    faces[index] = cairo_ft_font_face_create_for_ft_face(face, 0);
    return faces[index];
}

}  // namespace

void selectFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, fontFace(font));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting and metric rounding off, glyph sizes scale smoothly with the font size, which
    // fitSize relies on when it scales by a ratio.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

TextMetrics measureText(const std::string& utf8, Font font, double size) {
    // Measuring needs a context but draws nothing, so one 1 x 1 surface is kept and reused for all
    // calls.
    static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(scratch);
    selectFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    // y_bearing is negative for ink above the baseline: y_bearing = -20 and height = 25 give
    // ascent 20 and descent 5. The width covers ink, not the pen advance, so trailing spaces add
    // nothing.
    return {e.width, -e.y_bearing, e.height + e.y_bearing, e.x_bearing};
}

// Measures once and scales by the tighter limit. Ink 200 x 30 at size 40 in a 100 x 24 box gives
// ratios 0.5 and 0.8, so the result is 20. Text that already fits keeps its size.
double fitSize(const std::string& utf8, Font font, double size, double maxWidth,
               double maxHeight) {
    TextMetrics m = measureText(utf8, font, size);
    double scale = 1;
    if (m.width > maxWidth) scale = std::min(scale, maxWidth / m.width);
    if (m.ascent + m.descent > maxHeight) scale = std::min(scale, maxHeight / (m.ascent + m.descent));
    return size * scale;
}

double drawText(Canvas& canvas, const std::string& utf8, double x, double cy,
                const TextStyle& style, Align align) {
    cairo_t* cr = canvas.cr();
    TextMetrics m = measureText(utf8, style.font, style.size);
    double left = align == Align::Left ? x : align == Align::Center ? x - m.width / 2 : x - m.width;
    // The ink may start to the right or left of the pen, so the pen is shifted to put the ink's
    // own edge at `left`.
    double penX = left - m.inkLeft;
    // Centres the ink, not the font's line height. With ascent 20, descent 6 and cy = 50 the
    // baseline is 57, and the ink runs from 37 to 63.
    double baseline = cy + (m.ascent - m.descent) / 2;
    if (style.shadowBlur > 0) {
        softShadow(canvas, [&](cairo_t* c) {
            selectFont(c, style.font, style.size);
            cairo_move_to(c, penX, baseline);
            cairo_text_path(c, utf8.c_str());
        }, 0, style.shadowDy, style.shadowBlur, style.shadowColor, style.shadowAlpha);
    }
    cairo_save(cr);
    selectFont(cr, style.font, style.size);
    cairo_new_path(cr);
    cairo_move_to(cr, penX, baseline);
    cairo_text_path(cr, utf8.c_str());
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // A stroke is centred on the path, so half of it falls inside the glyphs and is covered by
        // the fill that follows. Doubling leaves outlineWidth visible outside; the path is
        // preserved for that fill.
        cairo_set_line_width(cr, 2 * style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setVerticalGradient(cr, baseline - m.ascent, baseline + m.descent, style.top, style.bottom);
    cairo_fill(cr);
    cairo_restore(cr);
    return m.width;
}

std::vector<std::string> wrapText(const std::string& utf8, Font font, double size, double width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `<=` lets empty text yield one empty line, and text ending in a newline yield a final empty
    // line.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string paragraph = utf8.substr(start, end - start);
        std::string line;
        std::size_t p = 0;
        while (p < paragraph.size()) {
            std::size_t q = paragraph.find(' ', p);
            if (q == std::string::npos) q = paragraph.size();
            std::string word = paragraph.substr(p, q - p);
            std::string candidate = line.empty() ? word : line + " " + word;
            // A line breaks only if it already holds something, so a single word wider than
            // `width` gets its own line and sticks out.
            if (!line.empty() && measureText(candidate, font, size).width > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            p = q + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace assetgen
