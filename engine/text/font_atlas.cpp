#include "engine/text/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/graphics/texture2d.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Gap in pixels between images and at page borders, so filtered sampling at an edge does not mix
// in a neighbour.
constexpr int PADDING = 1;

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library)) library = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library) FT_Done_FreeType(library);
    }
};

std::shared_ptr<FreeTypeLibrary> sharedLibrary() {
    // Weak, so the library closes with its last atlas. A library that failed to start dies with
    // the caller's pointer, and the next call tries again.
    static std::weak_ptr<FreeTypeLibrary> shared;
    std::shared_ptr<FreeTypeLibrary> library = shared.lock();
    if (!library) {
        library = std::make_shared<FreeTypeLibrary>();
        shared = library;
    }
    return library;
}

using FontData = std::vector<std::uint8_t>;

// The bytes of a font file, read once while some atlas uses them.
std::shared_ptr<const FontData> fontData(const std::string& fullPath) {
    static std::map<std::string, std::weak_ptr<const FontData>> files;
    if (auto data = files[fullPath].lock()) return data;
    auto data =
        std::make_shared<const FontData>(FileUtils::getInstance()->getDataFromFile(fullPath));
    if (data->empty()) return nullptr;
    files[fullPath] = data;
    return data;
}

// The smallest power of two from 256 to 2048 holding `cells` cells a side.
int pageSideFor(int cell, int cells) {
    int side = 256;
    while (side < cell * cells && side < 2048) side *= 2;
    return side;
}

// Most labels of one font and size need a few dozen glyphs: the first page holds about 64
// cells, the later ones about 144.
constexpr int FIRST_PAGE_CELLS = 8;
constexpr int PAGE_CELLS = 12;

}  // namespace

struct FontAtlas::Impl {
    struct Page {
        int side = 0;
        PixelBuffer pixels;
        int cursorX = PADDING, cursorY = PADDING, shelfHeight = 0;
        // Rows changed since the last upload, top included and bottom not; this start value is the
        // empty range.
        int dirtyTop = INT_MAX, dirtyBottom = 0;
        Texture2D* texture = nullptr;
    };

    std::shared_ptr<FreeTypeLibrary> library;
    std::shared_ptr<const FontData> data;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int pixelSize = 0, outline = 0, ascender = 0, lineHeight = 0;
    int firstPageSize = 0, pageSize = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::vector<Page> pages;

    // The face and stroker must go before the library they came from; members are destroyed after
    // this body, so `library` and `data` are still alive here.
    ~Impl() {
        for (Page& page : pages)
            if (page.texture) page.texture->release();
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }

    // Copies a coverage bitmap into a page; the image stays empty when it has no pixels.
    GlyphImage place(const FT_Bitmap& bitmap, int left, int top) {
        GlyphImage image;
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return image;
        if (w + 2 * PADDING > pageSize || h + 2 * PADDING > pageSize) return image;
        if (pages.empty()) addPage();
        Page* page = &pages.back();
        if (page->cursorX + w + PADDING > page->side) {
            page->cursorX = PADDING;
            page->cursorY += page->shelfHeight + PADDING;
            page->shelfHeight = 0;
        }
        if (page->cursorY + h + PADDING > page->side || page->cursorX + w + PADDING > page->side) {
            addPage();
            page = &pages.back();
        }
        image.page = static_cast<int>(pages.size()) - 1;
        image.x = page->cursorX;
        image.y = page->cursorY;
        image.width = w;
        image.height = h;
        image.left = left;
        image.top = top;
        for (int row = 0; row < h; ++row) {
            const unsigned char* source =
                bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::uint8_t* target =
                &page->pixels
                     .rgba[(static_cast<std::size_t>(image.y + row) * page->side + image.x) * 4];
            for (int col = 0; col < w; ++col) std::fill_n(target + col * 4, 4, source[col]);
        }
        page->cursorX += w + PADDING;
        page->shelfHeight = std::max(page->shelfHeight, h);
        page->dirtyTop = std::min(page->dirtyTop, image.y);
        page->dirtyBottom = std::max(page->dirtyBottom, image.y + h);
        return image;
    }

    void addPage() {
        Page page;
        page.side = pages.empty() ? firstPageSize : pageSize;
        page.pixels.width = page.pixels.height = page.side;
        page.pixels.rgba.assign(static_cast<std::size_t>(page.side) * page.side * 4, 0);
        pages.push_back(std::move(page));
    }

    // Renders `shape` (consumed) and places it; `top` is measured from the line's top.
    GlyphImage render(FT_Glyph shape) {
        GlyphImage image;
        // The last argument frees the old glyph on success; on failure `shape` is unchanged.
        // Either way the one FT_Done_Glyph below frees what is left.
        if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(shape);
            image = place(bitmap->bitmap, bitmap->left, ascender - bitmap->top);
        }
        FT_Done_Glyph(shape);
        return image;
    }

    Glyph makeGlyph(char32_t codepoint) {
        Glyph glyph;
        FT_UInt index = FT_Get_Char_Index(face, codepoint);
        // On failure the blank glyph is still stored by glyph(), so the character is not tried
        // again.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP)) return glyph;
        // FreeType counts in 1/64 pixel; adding 32 rounds to the nearest pixel: 608 (9.5 pixels)
        // gives 640 >> 6 = 10.
        glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        FT_Glyph shape = nullptr;
        if (FT_Get_Glyph(face->glyph, &shape)) return glyph;
        if (stroker && shape->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Glyph widened = nullptr;
            // Stroking replaces the glyph it is given, so it works on a copy and `shape` stays for
            // the fill.
            if (FT_Glyph_Copy(shape, &widened) == 0) {
                if (FT_Glyph_StrokeBorder(&widened, stroker, false, true) == 0)
                    glyph.outline = render(widened);
                else
                    FT_Done_Glyph(widened);
            }
        }
        glyph.fill = render(shape);
        // The ink box covers both pictures; `first` makes the first placed one set it, so the
        // starting values do not stretch it.
        bool first = true;
        for (const GlyphImage* image : {&glyph.fill, &glyph.outline}) {
            if (image->page < 0) continue;
            int right = image->left + image->width, bottom = image->top + image->height;
            glyph.inkLeft = first ? image->left : std::min(glyph.inkLeft, image->left);
            glyph.inkTop = first ? image->top : std::min(glyph.inkTop, image->top);
            glyph.inkRight = first ? right : std::max(glyph.inkRight, right);
            glyph.inkBottom = first ? bottom : std::max(glyph.inkBottom, bottom);
            first = false;
        }
        return glyph;
    }
};

FontAtlas::FontAtlas() : _impl(std::make_unique<Impl>()) {}

FontAtlas::~FontAtlas() = default;

FontAtlas* FontAtlas::create(const std::string& fullPath, int pixelSize, int outlinePixels,
                             std::string* error) {
    auto fail = [error](const char* reason) -> FontAtlas* {
        if (error) *error = reason;
        return nullptr;
    };
    if (pixelSize <= 0) return fail("the font size is not above 0");
    std::shared_ptr<FreeTypeLibrary> library = sharedLibrary();
    if (!library->library) return fail("FreeType does not start");
    std::shared_ptr<const FontData> data = fontData(fullPath);
    if (!data) return fail("the file cannot be read");

    auto* atlas = new FontAtlas();
    Impl& impl = *atlas->_impl;
    impl.library = library;
    impl.data = data;
    if (FT_New_Memory_Face(library->library, data->data(), static_cast<FT_Long>(data->size()), 0,
                           &impl.face) ||
        FT_Set_Pixel_Sizes(impl.face, 0, static_cast<FT_UInt>(pixelSize))) {
        delete atlas;
        return fail("the file is not a font");
    }
    FT_Select_Charmap(impl.face, FT_ENCODING_UNICODE);
    impl.pixelSize = pixelSize;
    impl.outline = std::max(0, outlinePixels);
    if (impl.outline > 0 && FT_Stroker_New(library->library, &impl.stroker) == 0)
        FT_Stroker_Set(impl.stroker, impl.outline * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    const FT_Size_Metrics& metrics = impl.face->size->metrics;
    impl.ascender = static_cast<int>((metrics.ascender + 63) >> 6) + impl.outline;
    impl.lineHeight = static_cast<int>((metrics.height + 32) >> 6) + 2 * impl.outline;
    const int cell = pixelSize + 2 * impl.outline + 2 * PADDING;
    impl.firstPageSize = pageSideFor(cell, FIRST_PAGE_CELLS);
    impl.pageSize = pageSideFor(cell, PAGE_CELLS);
    atlas->autorelease();
    return atlas;
}

const Glyph* FontAtlas::glyph(char32_t codepoint) {
    // The map's elements keep their address when it grows, so pointers handed out earlier, such as
    // those in a label's layout, stay valid.
    auto it = _impl->glyphs.find(codepoint);
    if (it == _impl->glyphs.end())
        it = _impl->glyphs.emplace(codepoint, _impl->makeGlyph(codepoint)).first;
    return &it->second;
}

int FontAtlas::kerning(char32_t left, char32_t right) {
    FT_Face face = _impl->face;
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta))
        return 0;
    return static_cast<int>((delta.x + 32) >> 6);
}

int FontAtlas::lineHeight() const {
    return _impl->lineHeight;
}
int FontAtlas::ascender() const {
    return _impl->ascender;
}
int FontAtlas::pixelSize() const {
    return _impl->pixelSize;
}
int FontAtlas::outlinePixels() const {
    return _impl->outline;
}
int FontAtlas::pageSize(int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= _impl->pages.size()) return 0;
    return _impl->pages[static_cast<std::size_t>(page)].side;
}
std::size_t FontAtlas::pageCount() const {
    return _impl->pages.size();
}

// Throws std::out_of_range for a bad page, where pageTexture() returns 0.
const PixelBuffer& FontAtlas::pagePixels(int page) const {
    return _impl->pages.at(page).pixels;
}

TextureHandle FontAtlas::pageTexture(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _impl->pages.size()) return 0;
    Impl::Page& page = _impl->pages[index];
    int side = page.side;
    Renderer* renderer = Director::getInstance()->getRenderer();
    TextureHandle handle = page.texture ? page.texture->getHandle() : 0;
    if (!handle) {
        if (page.texture) page.texture->release();
        page.texture = Texture2D::createBlank(side, side);
        if (!page.texture) return 0;
        page.texture->retain();
        handle = page.texture->getHandle();
        renderer->updateTexture(handle, 0, 0, side, side, page.pixels.rgba.data());
    } else if (page.dirtyTop < page.dirtyBottom) {
        renderer->updateTexture(
            handle, 0, page.dirtyTop, side, page.dirtyBottom - page.dirtyTop,
            &page.pixels.rgba[static_cast<std::size_t>(page.dirtyTop) * side * 4]);
    }
    page.dirtyTop = INT_MAX;
    page.dirtyBottom = 0;
    return handle;
}

}  // namespace engine
