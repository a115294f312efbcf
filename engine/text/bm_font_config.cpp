/*
 * Turns BMFont text files into glyph, kerning and page tables, and keeps the loaded configs in one
 * process-wide cache keyed by full path. Loading resolves the path, tries the cache, then reads
 * the file and parses it line by line, each line being split into a tag and its values before the
 * tables are filled. The first bad line stops the parse, and its message travels up to the log.
 * Page names become full paths only after a successful parse and before the config enters the
 * cache. Glyph and kerning lookups then just search the filled tables.
 */
#include "engine/text/bm_font_config.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/base/ref_map.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

// Built on first call, so it does not depend on the order in which static objects are set up.
RefMap<BMFontConfig>& cache() {
    static RefMap<BMFontConfig> configs;
    return configs;
}

// Packs an ordered pair without collisions: left 65 and right 86 give 65 * 2^32 + 86, while the
// swapped pair gives another key. The cast must come before the shift, as shifting a 32-bit value
// by 32 is undefined.
std::uint64_t pairKey(char32_t left, char32_t right) {
    return (static_cast<std::uint64_t>(left) << 32) | right;
}

// One line: its tag and its key=value pairs (quoted values may hold spaces).
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;

    // False with `error` when the key is absent or not a whole number.
    bool integer(const char* key, int& out, std::string& error, bool required = true) const {
        // A missing optional key leaves `out` untouched, so the caller's initial value serves as
        // the default.
        auto it = values.find(key);
        if (it == values.end()) {
            if (required) error = tag + " has no " + key;
            return !required;
        }
        const char* begin = it->second.c_str();
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
        // number.
        errno = 0;
        long value = std::strtol(begin, &end, 10);
        // The whole value must be used up: "12.5" stops at the dot and an empty value never
        // starts, so both fail. The int limits matter where long is wider than int.
        if (end == begin || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
            error = tag + " " + key + "=" + it->second + " is not a whole number";
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
};

// Counting '\r' as blank lets files with Windows line ends parse, since lines are cut at '\n'
// alone.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits `char id=65 x=3` into the tag "char" and two values. A blank line succeeds with an empty
// tag. A repeated key keeps its last value.
bool splitLine(const std::string& text, FntLine& line, std::string& error) {
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (i < n && !isBlank(text[i])) line.tag += text[i++];
    while (true) {
        while (i < n && isBlank(text[i])) ++i;
        if (i >= n) return true;
        std::string key;
        while (i < n && text[i] != '=' && !isBlank(text[i])) key += text[i++];
        if (i >= n || text[i] != '=') {
            error = "expected key=value at \"" + key + "\"";
            return false;
        }
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            // A quoted value runs to the next quote with no escapes, so it cannot hold a quote
            // itself.
            std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unterminated quote after " + key + "=";
                return false;
            }
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < n && !isBlank(text[i])) value += text[i++];
        }
        line.values[key] = value;
    }
}

}  // namespace

BMFontConfig* BMFontConfig::parse(const std::string& text, const std::string& name,
                                  std::string* error) {
    auto* config = new BMFontConfig();
    if (!config->read(text, name, error)) {
        delete config;
        return nullptr;
    }
    // The caller does not own the result and must retain it to keep it beyond the autorelease
    // pool's next drain.
    config->autorelease();
    return config;
}

bool BMFontConfig::read(const std::string& text, const std::string& name, std::string* error) {
    std::string reason;
    int lineNumber = 0;
    // Stays -1 when the common line gives no page count, which is told apart from a count of 0
    // after the loop.
    int pages = -1;
    std::set<int> pagesUsed;
    auto fail = [&](int number) {
        if (error) *error = name + ":" + std::to_string(number) + ": " + reason;
        return false;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        ++lineNumber;
        FntLine line;
        // Splitting comes before the tag is looked at, so a malformed line fails the parse even if
        // its tag is one that is otherwise ignored.
        if (!splitLine(text.substr(start, stop - start), line, reason)) return fail(lineNumber);
        start = stop + 1;

        if (line.tag == "common") {
            if (!line.integer("lineHeight", _lineHeight, reason) ||
                !line.integer("base", _base, reason) ||
                !line.integer("scaleW", _scaleW, reason, false) ||
                !line.integer("scaleH", _scaleH, reason, false) ||
                !line.integer("pages", pages, reason, false))
                return fail(lineNumber);
            if (_lineHeight <= 0) {
                reason = "common lineHeight must be above 0";
                return fail(lineNumber);
            }
            // Page ids run from 0 to 255.
            if (line.values.count("pages") && (pages < 0 || pages > 256)) {
                reason = "common pages must be from 0 to 256";
                return fail(lineNumber);
            }
        } else if (line.tag == "page") {
            int id = 0;
            if (!line.integer("id", id, reason)) return fail(lineNumber);
            auto file = line.values.find("file");
            if (id < 0 || id > 255 || file == line.values.end() || file->second.empty()) {
                reason = "page needs an id from 0 to 255 and a file";
                return fail(lineNumber);
            }
            // Pages may come in any order; skipped ids are left as empty names for the check after
            // the loop.
            if (_pageFiles.size() <= static_cast<std::size_t>(id)) _pageFiles.resize(id + 1);
            _pageFiles[id] = file->second;
        } else if (line.tag == "char") {
            int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0,
                page = 0;
            if (!line.integer("id", id, reason) || !line.integer("x", x, reason) ||
                !line.integer("y", y, reason) || !line.integer("width", width, reason) ||
                !line.integer("height", height, reason) ||
                !line.integer("xoffset", xoffset, reason, false) ||
                !line.integer("yoffset", yoffset, reason, false) ||
                !line.integer("xadvance", xadvance, reason) ||
                !line.integer("page", page, reason, false))
                return fail(lineNumber);
            if (id < 0 || x < 0 || y < 0 || width < 0 || height < 0 || page < 0) {
                reason =
                    "char " + std::to_string(id) + " has a negative id, position, size or page";
                return fail(lineNumber);
            }
            Glyph glyph;
            glyph.advance = xadvance;
            // A glyph without area, such as a space, keeps just its advance, and its page is not
            // required to exist. Otherwise the ink box follows from offset and size: xoffset 2 and
            // width 10 give inkRight 12.
            if (width > 0 && height > 0) {
                glyph.fill = {page, x, y, width, height, xoffset, yoffset};
                glyph.inkLeft = xoffset;
                glyph.inkTop = yoffset;
                glyph.inkRight = xoffset + width;
                glyph.inkBottom = yoffset + height;
                pagesUsed.insert(page);
            }
            _glyphs[static_cast<char32_t>(id)] = glyph;
        } else if (line.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!line.integer("first", first, reason) || !line.integer("second", second, reason) ||
                !line.integer("amount", amount, reason))
                return fail(lineNumber);
            _kerning[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
        }
    }
    // Each common line read was checked for a positive height, so this means there was none.
    if (_lineHeight <= 0) {
        reason = "no common line";
        return fail(lineNumber);
    }
    // Without a declared count every id up to the highest must be present: pages 0 and 2 alone
    // fail on page 1. With a count, a gap beyond it passes unless a drawn glyph uses it.
    if (pages < 0) pages = static_cast<int>(_pageFiles.size());
    for (int page = 0; page < pages; ++page) pagesUsed.insert(page);
    for (int page : pagesUsed) {
        if (static_cast<std::size_t>(page) >= _pageFiles.size() || _pageFiles[page].empty()) {
            reason = "page " + std::to_string(page) + " has no page line";
            return fail(lineNumber);
        }
    }
    return true;
}

BMFontConfig* BMFontConfig::load(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        log("BMFont: cannot find %s", fntFile.c_str());
        return nullptr;
    }
    // Different names that resolve to one path share a config. Returning here also keeps the
    // folder from being prefixed twice. Failures are not stored, so a later call tries again.
    if (BMFontConfig* cached = cache().at(fullPath)) return cached;
    std::string text = files->getStringFromFile(fullPath);
    std::string error;
    BMFontConfig* config = text.empty() ? nullptr : parse(text, fntFile, &error);
    if (!config) {
        log("BMFont: %s", text.empty() ? ("cannot read " + fntFile).c_str() : error.c_str());
        return nullptr;
    }
    std::size_t slash = fullPath.rfind('/');
    // Keeps the trailing slash: "fonts/a.fnt" gives "fonts/". Page names starting with '/' stay as
    // they are.
    std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    for (std::string& page : config->_pageFiles)
        if (!page.empty() && page[0] != '/') page = folder + page;
    cache().insert(fullPath, config);
    return config;
}

void BMFontConfig::purgeCache() {
    cache().clear();
}

// The pointer refers to the config's own table, so it must not outlive the config.
const Glyph* BMFontConfig::glyph(char32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BMFontConfig::kerning(char32_t left, char32_t right) {
    if (_kerning.empty()) return 0;
    auto it = _kerning.find(pairKey(left, right));
    return it == _kerning.end() ? 0 : it->second;
}

}  // namespace engine
