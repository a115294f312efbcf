/*
 * Turns atlas text into pages with textures and regions with texture coordinates. The whole text
 * is parsed and checked first; only then are the page pictures loaded and the coordinates
 * computed, because a page may take its size from its texture. A line without a colon names a page
 * when it is the first line or follows a blank one, and otherwise a region; the properties after
 * it belong to the latest name. A failure at any stage makes the create functions return null.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>
#include <string_view>

#include "engine/base/log.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Comma-separated integers; false unless there are exactly `count`.
bool parseInts(std::string_view text, int* out, int count) {
    int n = 0;
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view item = trim(text.substr(0, comma));
        // Checking the count before out[n] is written keeps surplus items from running past the
        // array. An empty item fails too, so "4," is refused.
        if (n == count || item.empty()) return false;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), out[n]);
        // from_chars stops at the first character it cannot use, so "12px" is refused only by
        // requiring that it reached the end.
        if (ec != std::errc() || end != item.data() + item.size()) return false;
        ++n;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return n == count;
}

// Changes A to Z only, whatever the locale, so the bytes of UTF-8 text pass through as they are.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A region as read so far. The flags tell a given value from a default 0: position and size are
// required, while a missing original size is filled in later.
struct RegionDraft {
    AtlasRegion region;
    bool hasPosition = false, hasSize = false, hasOriginal = false;
};

Texture2D* loadPageTexture(const std::string& path, bool premultiplied) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!premultiplied) return cache->addImage(path);
    // A premultiplied picture is cached under its path, so it is decoded only when nothing is
    // stored there yet.
    if (Texture2D* cached = cache->getTextureForKey(path)) return cached;
    Image* decoded = Image::createWithImageFile(path);
    if (!decoded) return nullptr;
    // Colours in the file already carry alpha: upload them as they are.
    Image* image = Image::createWithPixels(decoded->pixels(), true);
    return image ? cache->addImage(image, path) : nullptr;
}

}  // namespace

Atlas::~Atlas() = default;

Atlas* Atlas::createWithFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    if (full.empty()) {
        log("Atlas: cannot find %s", file.c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(full);
    // Taken from the resolved path and not from the name passed in, so page pictures are looked
    // for beside the atlas file that was found.
    std::size_t slash = full.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash);
    return createWithText(text, folder, file);
}

Atlas* Atlas::createWithText(const std::string& text, const std::string& folder,
                             const std::string& name) {
    auto* atlas = new Atlas();
    if (!atlas->initWithText(text, folder, name)) {
        // Deleted directly, since the object has not been handed to the autorelease pool or to a
        // caller.
        delete atlas;
        return nullptr;
    }
    // The caller must retain the atlas to keep it beyond the current pool.
    atlas->autorelease();
    return atlas;
}

bool Atlas::initWithText(const std::string& text, const std::string& folder,
                         const std::string& name) {
    std::vector<RegionDraft> drafts;
    std::string error;
    int lineNumber = 0, errorLine = 0;
    // True at the start and after a blank line: the next line without a colon is then a page name.
    bool expectPage = true;
    std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte-order mark
    // `pos` may equal the size, which reads one last empty line after a final newline; stepping to
    // eol + 1 then ends the loop.
    while (pos <= text.size() && error.empty()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string_view line = trim(std::string_view(text).substr(pos, eol - pos));
        pos = eol + 1;
        ++lineNumber;
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (expectPage) {
                AtlasPage page;
                page.name = std::string(line);
                _pages.push_back(std::move(page));
                expectPage = false;
            } else {
                RegionDraft draft;
                draft.region.name = std::string(line);
                // Regions refer to their page by index, since pointers into _pages would break
                // when it grows.
                draft.region.page = static_cast<int>(_pages.size()) - 1;
                drafts.push_back(std::move(draft));
            }
            continue;
        }
        // After a blank line a page name has to come first, so a property there fails the load
        // instead of being added to the previous page.
        if (_pages.empty() || expectPage) {
            error = "a property outside any page";
            break;
        }
        std::string key = lower(trim(line.substr(0, colon)));
        std::string_view value = trim(line.substr(colon + 1));
        // A draft from an earlier page does not count. Right after a new page name, `size`
        // therefore describes the page, and once a region is named it describes that region.
        bool inRegion =
            !drafts.empty() && drafts.back().region.page == static_cast<int>(_pages.size()) - 1;
        int v[4] = {0, 0, 0, 0};
        bool ok = true;
        if (!inRegion) {
            AtlasPage& page = _pages.back();
            if (key == "size") {
                ok = parseInts(value, v, 2);
                // After a failed parse these may hold only part of the values; `ok` then stops the
                // load below.
                page.width = v[0];
                page.height = v[1];
            } else if (key == "filter") {
                // The value may list two filters, and a single "nearest" among them turns
                // smoothing off.
                page.smooth = lower(value).find("nearest") == std::string::npos;
            } else if (key == "pma") {
                page.premultiplied = lower(value) == "true";
            }
            // format, repeat, scale and unknown keys do not change how pages are drawn here.
        } else {
            RegionDraft& draft = drafts.back();
            AtlasRegion& region = draft.region;
            if (key == "rotate") {
                // `rotated` can express a quarter turn or none, so other angles fail the load
                // instead of being drawn wrongly.
                std::string r = lower(value);
                if (r == "true" || r == "90")
                    region.rotated = true;
                else if (r == "false" || r == "0")
                    region.rotated = false;
                else
                    ok = false;
            } else if (key == "xy") {
                ok = parseInts(value, v, 2);
                region.x = v[0];
                region.y = v[1];
                draft.hasPosition = true;
            } else if (key == "size") {
                ok = parseInts(value, v, 2);
                region.width = v[0];
                region.height = v[1];
                draft.hasSize = true;
            } else if (key == "bounds") {
                ok = parseInts(value, v, 4);
                // Carries on one line what `xy` and `size` say on two; `offsets` likewise joins
                // `offset` and `orig`.
                region.x = v[0];
                region.y = v[1];
                region.width = v[2];
                region.height = v[3];
                draft.hasPosition = draft.hasSize = true;
            } else if (key == "orig") {
                ok = parseInts(value, v, 2);
                region.originalWidth = v[0];
                region.originalHeight = v[1];
                draft.hasOriginal = true;
            } else if (key == "offset") {
                ok = parseInts(value, v, 2);
                region.offsetX = v[0];
                region.offsetY = v[1];
            } else if (key == "offsets") {
                ok = parseInts(value, v, 4);
                region.offsetX = v[0];
                region.offsetY = v[1];
                region.originalWidth = v[2];
                region.originalHeight = v[3];
                draft.hasOriginal = true;
            } else if (key == "index") {
                ok = parseInts(value, v, 1);
                region.index = v[0];
            }
            // split, pad and custom keys are not used.
        }
        if (!ok) error = "bad value for " + key;
    }
    // Set only for errors met while reading. Those found afterwards belong to no single line and
    // are logged without a number.
    if (!error.empty()) errorLine = lineNumber;
    if (error.empty() && _pages.empty()) error = "no pages";
    for (const RegionDraft& draft : drafts) {
        if (!error.empty()) break;
        // Checked after reading because a region's properties may come in any order and end only
        // at the next name.
        if (!draft.hasPosition || !draft.hasSize || draft.region.width <= 0 ||
            draft.region.height <= 0)
            error = "region " + draft.region.name + " has no position or size";
    }
    if (!error.empty()) {
        if (errorLine)
            log("Atlas: %s is malformed: %s on line %d", name.c_str(), error.c_str(), errorLine);
        else
            log("Atlas: %s is malformed: %s", name.c_str(), error.c_str());
        _pages.clear();
        return false;
    }

    for (AtlasPage& page : _pages) {
        // Folder "ui" and page "a.png" give "ui/a.png".
        page.path = folder.empty() ? page.name : folder + "/" + page.name;
        Texture2D* texture = loadPageTexture(page.path, page.premultiplied);
        if (!texture) return false;  // the image loader named the picture
        if (page.smooth)
            texture->setAntiAliasTexParameters();
        else
            texture->setAliasTexParameters();
        page.texture = texture;
        _textures.pushBack(texture);
        // A page without a usable size takes that of its texture. This has to happen before the
        // regions are divided by it below.
        if (page.width <= 0 || page.height <= 0) {
            page.width = texture->getPixelsWide();
            page.height = texture->getPixelsHigh();
        }
    }

    _regions.reserve(drafts.size());
    for (RegionDraft& draft : drafts) {
        AtlasRegion& r = draft.region;
        // With no original size given, the packed size is used for it.
        if (!draft.hasOriginal) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        const AtlasPage& page = _pages[r.page];
        // Width and height are those of the upright picture, so a rotated region covers them
        // swapped on the page. One of 100x40 at x 10 on a page 200 wide covers 40 across, and u
        // runs from 0.05 to 0.25.
        int coveredW = r.rotated ? r.height : r.width;
        int coveredH = r.rotated ? r.width : r.height;
        r.u = static_cast<float>(r.x) / page.width;
        r.v = static_cast<float>(r.y) / page.height;
        r.u2 = static_cast<float>(r.x + coveredW) / page.width;
        r.v2 = static_cast<float>(r.y + coveredH) / page.height;
        _regions.push_back(std::move(r));
    }
    return true;
}

// Searches in file order and returns the first match, so of several regions with one name,
// differing only in index, the earliest is found. The pointer leads into _regions and must not be
// used after the atlas is gone.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& region : _regions)
        if (region.name == name) return &region;
    return nullptr;
}

Texture2D* Atlas::pageTexture(int page) const {
    // An index outside the pages gives null instead of reading past the vector.
    return page >= 0 && page < static_cast<int>(_pages.size()) ? _pages[page].texture : nullptr;
}

}  // namespace engine
