/*
 * Paints the board's still pictures, each on a new canvas that the caller then owns. A piece
 * colour is an index shared by the name table, tileColour and the cases of rimMotif, so the three
 * must keep the same order. Pictures are built from back to front, because later cairo calls cover
 * earlier ones. tileShape only adds a path; its caller decides whether to fill it, stroke it or
 * pair it with a second shape to cut a hole.
 */
#include "tools/assetgen/saga/art_tiles.h"

#include <cmath>

#include "tools/assetgen/common/art.h"

namespace assetgen::saga {

namespace {

const char* const COLOUR_NAMES[PIECE_COLOURS] = {"cell_blue",   "cell_green",   "cell_red", "cell_violet",
                                                 "cell_yellow", "cell_rainbow", "cell_gray"};

// Garden colours of the tiles.
Rgb tileColour(int colour) {
    // Entry 5 is plain white because a healthy rainbow tile gets its face from fillRainbow; the
    // white still feeds its outline, its rim ink and its sick grey.
    static const std::uint32_t colours[PIECE_COLOURS] = {0x4a9ae8, 0x5ab84a, 0xe8504a, 0x9a5ad0,
                                                         0xf0c030, 0xffffff, 0x9a9a90};
    // The colour must be 0 to 6, as it indexes the table directly.
    return hex(colours[colour]);
}

// Weighs the channels by perceived brightness, then squeezes the result into a middle band: with
// channels from 0 to 1, black gives 0.45 and white 0.80, so a sick tile is neither black nor
// white.
Rgb greyOf(const Rgb& c) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    const double v = 0.45 + 0.35 * l;
    return {v, v, v};
}

// The corner radius follows the full size and not the inset, so nested shapes of one size have
// equal corners: for 72 px and inset 4 the side is 64 and the radius 14.4.
void tileShape(cairo_t* cr, double inset, double size) {
    roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2);
}

// The rim motif of a colour, drawn around the tile's edge.
void rimMotif(cairo_t* cr, int colour, double size, const Rgb& ink) {
    // For 72 px, m is 10.08 and inner 51.84, which puts the three spots of a side at 18.72, 36 and
    // 53.28.
    const double m = size * 0.14, inner = size - 2 * m;
    setColor(cr, ink, 0.85);
    cairo_set_line_width(cr, size * 0.03);
    for (int i = 0; i < 12; ++i) {
        // Twelve spots along the rim, three a side.
        const int side = i / 3, k = i % 3;
        const double t = m + inner * (k + 0.5) / 3;
        // Sides 0 to 3 are top, right, bottom and left, walked clockwise; spot 4 has side 1 and k
        // 1, so it lies at about (64.9, 36).
        const double x = side == 0 ? t : side == 1 ? size - m * 0.7 : side == 2 ? size - t : m * 0.7;
        const double y = side == 0 ? m * 0.7 : side == 1 ? t : side == 2 ? size - m * 0.7 : size - t;
        const double r = size * 0.045;
        switch (colour) {
            case 0:  // drops
                cairo_arc(cr, x, y, r, 0, 2 * M_PI);
                cairo_fill(cr);
                break;
            case 1:  // leaves
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, side * M_PI / 2 + M_PI / 4);
                cairo_scale(cr, 1.6, 0.7);
                cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
                // The path already holds transformed points, so restoring before the fill keeps
                // the stretched leaf and gives the next spot an unturned context.
                cairo_restore(cr);
                cairo_fill(cr);
                break;
            case 2:  // petals: small hearts of two dots
                // The second arc is joined to the first by a line along y, which adds no area to
                // the fill.
                cairo_arc(cr, x - r * 0.5, y, r * 0.7, 0, 2 * M_PI);
                cairo_arc(cr, x + r * 0.5, y, r * 0.7, 0, 2 * M_PI);
                cairo_fill(cr);
                break;
            case 3:  // diamonds
                regularPolygon(cr, x, y, r * 1.3, 4, 0);
                cairo_fill(cr);
                break;
            case 4:  // hexagons
                regularPolygon(cr, x, y, r * 1.2, 6, 0);
                cairo_stroke(cr);
                break;
            case 5:  // stars
                starPath(cr, x, y, r * 1.5, r * 0.6, 5, 0);
                cairo_fill(cr);
                break;
            default:  // pebbles: dashes
                cairo_move_to(cr, x - r, y);
                cairo_line_to(cr, x + r, y);
                cairo_stroke(cr);
        }
    }
}

// Fills the current path and keeps it, so the caller can still stroke it or must clear it. The six
// stops lie at 0, 0.2 and so on to 1, along the diagonal from the top left corner.
void fillRainbow(cairo_t* cr, double size) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, size, size);
    const std::uint32_t bands[] = {0xff6a6a, 0xffc03a, 0xfff06a, 0x6ad86a, 0x6ac0ff, 0xb08aff};
    for (int i = 0; i < 6; ++i) addStop(g, i / 5.0, hex(bands[i]));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // This drops only our own reference; the context holds another while the pattern is its
    // source.
    cairo_pattern_destroy(g);
}

}  // namespace

// The array is static and has no end marker, so callers must not free it and must stop at
// PIECE_COLOURS.
const char* const* pieceColourNames() { return COLOUR_NAMES; }

std::unique_ptr<Canvas> pieceTile(int colour, bool sick) {
    auto c = std::make_unique<Canvas>(PIECE, PIECE);
    cairo_t* cr = c->cr();
    const Rgb base = sick ? greyOf(tileColour(colour)) : tileColour(colour);
    softShadow(*c, [](cairo_t* k) { tileShape(k, 4, PIECE); }, 0, 2, 2.5, hex(0x1a2a10), 0.45);
    tileShape(cr, 4, PIECE);
    // A sick rainbow tile takes the other branch, so it turns grey like the rest and only its star
    // motif tells it apart.
    if (colour == 5 && !sick) {
        fillRainbow(cr, PIECE);
    } else {
        setVerticalGradient(cr, 4, PIECE - 4, lighten(base, 0.3), darken(base, 0.12));
        cairo_fill_preserve(cr);
    }
    setColor(cr, darken(base, 0.45));
    cairo_set_line_width(cr, 2);
    // Both branches fill with the path preserved, and this stroke outlines that same path and then
    // clears it for the inner face.
    cairo_stroke(cr);
    // A soft inner face the creature stands on.
    tileShape(cr, PIECE * 0.17, PIECE);
    setColor(cr, palette::white, 0.22);
    cairo_fill(cr);
    rimMotif(cr, colour, PIECE, sick ? hex(0x5a5a5a) : darken(base, 0.35));
    if (sick) {
        // The seed depends on the colour, so each colour gets its own blotches. Centres from 14 to
        // 58 with radii up to 6 stay within 8 to 64, inside the tile's 4 to 68.
        Random random(41 + colour);
        for (int i = 0; i < 5; ++i) {
            cairo_arc(cr, random.range(14, 58), random.range(14, 58), random.range(3, 6), 0, 2 * M_PI);
            setColor(cr, hex(0x4a5a40), 0.6);
            cairo_fill(cr);
        }
    }
    return c;
}

std::unique_ptr<Canvas> pieceBorder(int colour) {
    auto c = std::make_unique<Canvas>(SQUARE, SQUARE);
    const Rgb glow = colour == 5 ? palette::gold : lighten(tileColour(colour), 0.2);
    // This gives 6, so the ring covers 6 to 11 px from the canvas edge. With both canvases centred
    // on each other the tile's body starts at 8, and the ring straddles its edge.
    const double inset = (SQUARE - PIECE) / 2.0 + 2;
    auto ring = [inset](cairo_t* k) {
        tileShape(k, inset, SQUARE);
        cairo_new_sub_path(k);
        tileShape(k, inset + 5, SQUARE);
        // The fill rule belongs to the context and not to the path, so the lambda sets it on
        // whichever context it is given; without it the inner shape would be filled too.
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
    };
    softShadow(*c, ring, 0, 0, 3, glow, 0.9);
    cairo_t* cr = c->cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ring(cr);
    setColor(cr, lighten(glow, 0.5));
    cairo_fill(cr);
    return c;
}

std::unique_ptr<Canvas> graySquare() {
    auto c = std::make_unique<Canvas>(SQUARE, SQUARE);
    cairo_t* cr = c->cr();
    // The 1.5 px stroke reaches 0.75 px to either side of this edge, so an inset of 1 keeps it on
    // the canvas.
    roundedRect(cr, 1, 1, SQUARE - 2, SQUARE - 2, 10);
    setVerticalGradient(cr, 0, SQUARE, hex(0x6a7a5a), hex(0x4a5a40));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2a3a20), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> groundCell(const std::string& kind) {
    auto c = std::make_unique<Canvas>(SQUARE, SQUARE);
    cairo_t* cr = c->cr();
    // Any other kind is drawn as healthy grass.
    const bool water = kind == "water", sick = kind == "grass_sick";
    roundedRect(cr, 2, 2, SQUARE - 4, SQUARE - 4, 10);
    const Rgb base = water ? hex(0x3aa8e8) : sick ? hex(0x7a6a8a) : hex(0x5ab84a);
    setVerticalGradient(cr, 0, SQUARE, lighten(base, 0.25), darken(base, 0.15));
    cairo_fill(cr);
    Random random(water ? 7 : sick ? 8 : 9);
    for (int i = 0; i < 14; ++i) {
        // The margins leave room for the marks: a wave reaches 6 px sideways and a blade up to 11
        // px upwards, so their points stay within the cell's 2 to 78.
        const double x = random.range(8, SQUARE - 8), y = random.range(14, SQUARE - 6);
        if (water) {
            cairo_move_to(cr, x - 6, y);
            cairo_curve_to(cr, x - 2, y - 3, x + 2, y + 3, x + 6, y);
        } else {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + random.range(-3, 3), y - random.range(6, 11));
        }
        setColor(cr, water ? palette::white : darken(base, 0.3), 0.7);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    return c;
}

std::unique_ptr<Canvas> hyperCubeCell() {
    auto c = std::make_unique<Canvas>(SQUARE, SQUARE);
    cairo_t* cr = c->cr();
    // Even-odd filling leaves a rainbow frame 6 px wide, between the insets 4 and 10, with an open
    // middle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    tileShape(cr, 4, SQUARE);
    cairo_new_sub_path(cr);
    tileShape(cr, 10, SQUARE);
    fillRainbow(cr, SQUARE);
    // fillRainbow keeps its path, so it is dropped here before the canvas is handed over.
    cairo_new_path(cr);
    return c;
}

std::unique_ptr<Canvas> moveMeter() {
    // 75 x 70 units: with a booster slot under the board it leaves room for 8 cells of 37.5.
    auto c = std::make_unique<Canvas>(150, 140);
    drawPlate(*c, 6, 6, 138, 128, 26, hex(0x2c6a34));
    cairo_t* cr = c->cr();
    // A dark strip centred across the plate, 18 px from either side of the canvas.
    roundedRect(cr, 18, 92, 114, 30, 14);
    setColor(cr, hex(0x1a3a1e));
    cairo_fill(cr);
    return c;
}

// 48 units wide: five slots beside the option button fit the 320-unit footer.
std::unique_ptr<Canvas> boosterBackground() {
    // A rim with an open window: the button's inset, bar and icon lie behind it.
    auto c = std::make_unique<Canvas>(96, 104);
    drawPlate(*c, 4, 4, 88, 96, 22, hex(0x5a8a3a));
    cairo_t* cr = c->cr();
    cairo_save(cr);
    // CLEAR erases to full transparency inside the path whatever the source colour, leaving a rim
    // 8 px wide; the restore below brings back the normal operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, 12, 12, 72, 80, 16);
    cairo_fill(cr);
    cairo_restore(cr);
    return c;
}

std::unique_ptr<Canvas> targetSlot() {
    // 48 units wide: the meter and five targets fit a 320-unit header.
    auto c = std::make_unique<Canvas>(96, 106);
    drawPlate(*c, 4, 4, 88, 98, 20, hex(0x3a7a4a));
    return c;
}

std::unique_ptr<Canvas> optionButton() {
    auto c = std::make_unique<Canvas>(72, 72);
    drawButton(*c, 2, 2, 68, 68, Tone::Green, 20);
    drawIcon(*c, Icon::Gear, 36, 35, 34, palette::white);
    return c;
}

}  // namespace assetgen::saga
