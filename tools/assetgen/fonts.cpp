// Stage "fonts": bitmap fonts (text .fnt with one page picture) rendered from the shipped
// free fonts through FreeType, and the two TrueType files under the names the game asks for.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/output.h"
#include "tools/assetgen/common/sheet.h"

using namespace assetgen;

namespace {

// Turns a table of font descriptions into bitmap fonts, each a packed page picture plus a text
// file giving every character's cell, offsets and advance. main opens one FreeType library and
// hands it to renderFont once per table entry. renderFont draws the characters on separate
// canvases, lets packSheet place them, and then writes records from the positions found there, so
// packing has to come between drawing and writing. Once the fonts are done and the library is
// closed, main copies the TrueType files and their licence text.
struct BitmapFont {
    std::string name;  // file stem under iphonehd/fonts
    Font font;
    // Sets both the FreeType size used for measuring and the cairo size used for drawing, so boxes
    // and outlines share one scale.
    int pixelSize;
    // Height beyond the font's ascender plus descender is split evenly above and below the text.
    int lineHeight;
    std::string characters;  // ASCII
    Rgb top, bottom, outline;
    // Pixels the outline reaches beyond the letter shape; 0 skips the outline and the extra pixel
    // of advance.
    double outlineWidth;
};

std::string printableAscii() {
    std::string s;
    // Stopping at 0x7E leaves room for the last increment to 0x7F, which a signed char can still
    // hold.
    for (char c = 0x20; c <= 0x7E; ++c) s += c;
    return s;
}

void renderFont(Output& out, FT_Library library, const BitmapFont& wanted) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile(wanted.font), 0, &face) != 0) fail(std::string("cannot open ") + fontFile(wanted.font));
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(wanted.pixelSize));
    // FreeType metrics count 64 units to the pixel, and its descender is negative below the
    // baseline, hence the minus on the next line.
    const double ascender = face->size->metrics.ascender / 64.0;
    const double descender = -face->size->metrics.descender / 64.0;
    // Room for the outline plus one pixel for soft edges: a width of 3 gives 4, a width of 0 gives
    // 1.
    const int pad = static_cast<int>(std::ceil(wanted.outlineWidth)) + 1;
    // Distance from the line's top to the baseline. With ascender 36, descender 9 and line height
    // 48 it is 36 + 1.5, rounded to 38.
    const int base = static_cast<int>(std::lround(ascender + (wanted.lineHeight - ascender - descender) / 2));
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);

    struct Glyph {
        unsigned code;
        int advance, xoffset, yoffset;
        std::unique_ptr<Canvas> picture;
    };
    std::vector<Glyph> glyphs;
    std::vector<SheetFrame> cells;
    for (char ch : wanted.characters) {
        const unsigned code = static_cast<unsigned char>(ch);
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is FreeType's answer for a character the font does not map.
        if (index == 0) fail("the font lacks the character " + std::string(1, ch));
        // Loaded unhinted and without embedded bitmaps, so the glyph has an outline to measure and
        // its box matches the unhinted path cairo draws below.
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        Glyph g;
        g.code = code;
        g.advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0)) + (wanted.outlineWidth > 0 ? 1 : 0);
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        // Blank characters keep their advance but get no canvas, and so no cell on the page.
        if (ch == ' ' || box.xMax <= box.xMin) {
            g.xoffset = g.yoffset = 0;
            glyphs.push_back(std::move(g));
            continue;
        }
        // The box grows outward to whole pixels before padding: an xMin of -10 units is -0.16
        // pixels, floors to -1, and with a pad of 4 becomes -5.
        const int x0 = static_cast<int>(std::floor(box.xMin / 64.0)) - pad;
        const int x1 = static_cast<int>(std::ceil(box.xMax / 64.0)) + pad;
        const int y0 = static_cast<int>(std::floor(box.yMin / 64.0)) - pad;
        const int y1 = static_cast<int>(std::ceil(box.yMax / 64.0)) + pad;
        g.xoffset = x0;
        // FreeType's y points up and the cell's points down: with base 38 and a top 32 above the
        // baseline, the cell starts 6 pixels below the line's top.
        g.yoffset = base - y1;
        g.picture = std::make_unique<Canvas>(x1 - x0, y1 - y0);
        cairo_t* cr = g.picture->cr();
        cairo_set_font_face(cr, cairoFace);
        cairo_set_font_size(cr, wanted.pixelSize);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        // Places the glyph origin inside the cell: x0 = -5 and y1 = 32 put it at (5, 32), so the
        // padded box begins at pixel 0.
        cairo_glyph_t glyph = {index, static_cast<double>(-x0), static_cast<double>(y1)};
        cairo_glyph_path(cr, &glyph, 1);
        if (wanted.outlineWidth > 0) {
            setColor(cr, wanted.outline);
            // A stroke is centred on its path, so it is twice the wanted width; the later fill
            // covers the inner half. The preserved path is what that fill uses.
            cairo_set_line_width(cr, 2 * wanted.outlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        // The gradient runs from the cap height to the baseline, the same for every glyph.
        setVerticalGradient(cr, y1 - ascender * 0.75, y1, wanted.top, wanted.bottom);
        cairo_fill(cr);
        glyphs.push_back(std::move(g));
    }
    // Naming cells by character code lets the records find them whatever order packSheet leaves
    // them in. The canvases move out of glyphs here, so sizes must be read from cells afterwards.
    for (Glyph& g : glyphs)
        if (g.picture) cells.push_back({std::to_string(g.code), std::move(g.picture)});
    PackedSheet page = packSheet(cells, wanted.name + ".png", 512, 1);
    out.write("iphonehd/fonts/" + wanted.name + ".png", page.png);

    std::ostringstream fnt;
    fnt << "info face=\"" << face->family_name << "\" size=" << wanted.pixelSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << wanted.lineHeight << " base=" << base << " scaleW=" << page.width
        << " scaleH=" << page.height << " pages=1 packed=0\n"
        << "page id=0 file=\"" << wanted.name << ".png\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        // Stays null for blank characters, which then get a zero-sized rectangle but still carry
        // their advance.
        const SheetFrame* cell = nullptr;
        for (const SheetFrame& f : cells)
            if (f.name == std::to_string(g.code)) cell = &f;
        fnt << "char id=" << g.code;
        if (cell)
            fnt << " x=" << cell->x << " y=" << cell->y << " width=" << cell->picture->width()
                << " height=" << cell->picture->height();
        else
            fnt << " x=0 y=0 width=0 height=0";
        fnt << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.advance
            << " page=0 chnl=15\n";
    }
    out.write("iphonehd/fonts/" + wanted.name + ".fnt", fnt.str());
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_fonts");
    Output out(args.out);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) fail("FreeType does not start");

    std::vector<BitmapFont> fonts;
    fonts.push_back({"score_texts", Font::SansBold, 38, 48, "0123456789,. :/+-xABCDEFGHIJKLMNOPQRSTUVWXYZ",
                     hex(0xffffff), hex(0xffc23a), hex(0x4a1a08), 3});
    // One digits-only font per gem colour, shading from a lightened tint to the colour itself
    // inside a darkened outline.
    for (int colour = 1; colour <= 7; ++colour)
        fonts.push_back({"score_texts_" + std::to_string(colour), Font::SansBold, 52, 64, "0123456789",
                         lighten(gemColor(colour), 0.65), gemColor(colour), darken(gemColor(colour), 0.65), 4});
    // Outline width 0 means the black given here is not drawn.
    fonts.push_back({"message_font", Font::SansBold, 30, 38, printableAscii(), hex(0x5a2a10), hex(0x3a1a0c),
                     hex(0x000000), 0});
    for (const BitmapFont& f : fonts) renderFont(out, library, f);
    FT_Done_FreeType(library);

    // TrueType files under the game's names: DejaVu Sans Bold covers ASCII and Vietnamese.
    out.copy("iphonehd/fonts/Alpaca Scarlett Demo.ttf", fontFile(Font::SansBold));
    out.copy("iphonehd/fonts/UVNHaiLong.ttf", fontFile(Font::SansBold));
    out.copy("iphonehd/fonts/FONTS-LICENSE.txt", "/usr/share/doc/fonts-dejavu-core/copyright");
    std::printf("assetgen_fonts: %d files\n", out.filesWritten());
    return 0;
}
