/*
 * Turns the property list of a sheet into named sprite frames. A load parses every entry into
 * plain records, then settles the texture, and only then writes to the cache, so a failure on the
 * way leaves the cached frames as they were. One map answers lookups by name; the other remembers
 * which frame object each file put under which name. Comparing the two by pointer tells whether a
 * name still belongs to its sheet, which decides both whether a file must be read again and what
 * removing it may drop.
 */
#include "engine/graphics/sprite_frame_cache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

SpriteFrameCache* instance = nullptr;

// One entry's values before a texture is chosen. Nothing here touches the cache, so a broken later
// entry leaves nothing to undo.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// Reads exactly `count` numbers from "{{x,y},{w,h}}" or "{x,y}"; braces, commas and spaces
// are the only other characters allowed.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Each pass skips one separator or consumes one number. Braces are not matched up:
    // "{{2,3},{30,40}}" and "2 3 30 40" both give 2, 3, 30, 40.
    const char* p = text.c_str();
    int found = 0;
    while (*p) {
        char c = *p;
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // No progress means the text is not a number. The count is checked before the write, so a
        // surplus number cannot run past `out`. strtof also accepts "nan" and "inf" and returns
        // infinity on overflow, hence the finite check.
        if (end == p || found == count || !std::isfinite(value)) return false;
        out[found++] = value;
        p = end;
    }
    return found == count;
}

bool parseRect(const PlistValue& value, Rect& rect) {
    float n[4];
    if (!value.isString() || !parseNumbers(value.asString(), n, 4)) return false;
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool parsePoint(const PlistValue& value, Vec2& point) {
    float n[2];
    if (!value.isString() || !parseNumbers(value.asString(), n, 2)) return false;
    point = Vec2(n[0], n[1]);
    return true;
}

// A size is written like a point, so "{30,40}" gives width 30 and height 40. `size` is left alone
// on failure.
bool parseSize(const PlistValue& value, Size& size) {
    Vec2 point;
    if (!parsePoint(value, point)) return false;
    size = Size(point.x, point.y);
    return true;
}

// An optional member: absent is fine, present must parse.
template <class T, class Parse>
bool parseOptional(const PlistValue& dict, const char* key, T& out, Parse parse) {
    // An absent key leaves `out` as it was, so callers put the default there first.
    return !dict.has(key) || parse(dict[key], out);
}

bool parseFrame(const PlistValue& entry, int format, ParsedFrame& frame) {
    if (!entry.isDict()) return false;
    switch (format) {
        case 0: {
            // Format 0 has a separate number for each value. Only the rectangle's four keys are
            // required.
            for (const char* key : {"x", "y", "width", "height"})
                if (!entry.has(key)) return false;
            frame.rect = Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(),
                              entry["height"].asFloat());
            frame.offset = Vec2(entry["offsetX"].asFloat(), entry["offsetY"].asFloat());
            // Only the magnitude counts: an originalWidth of -64 is taken as 64.
            frame.originalSize = Size(std::fabs(entry["originalWidth"].asFloat()),
                                      std::fabs(entry["originalHeight"].asFloat()));
            return true;
        }
        case 1:
        case 2:
            if (!parseRect(entry["frame"], frame.rect)) return false;
            if (!parseOptional(entry, "offset", frame.offset, parsePoint)) return false;
            if (!parseOptional(entry, "sourceSize", frame.originalSize, parseSize)) return false;
            // Formats 1 and 2 differ only here: format 1 ignores a "rotated" entry.
            frame.rotated = format == 2 && entry["rotated"].asBool(false);
            return true;
        case 3: {
            Rect textureRect;
            if (!parseRect(entry["textureRect"], textureRect)) return false;
            // The default when spriteSize is absent. When present it replaces the size but not the
            // origin: textureRect {{10,20},{32,48}} with spriteSize {30,40} gives 30 x 40 at
            // 10,20.
            Size size = textureRect.size;
            if (!parseOptional(entry, "spriteSize", size, parseSize)) return false;
            frame.rect = Rect(textureRect.origin, size);
            if (!parseOptional(entry, "spriteOffset", frame.offset, parsePoint)) return false;
            if (!parseOptional(entry, "spriteSourceSize", frame.originalSize, parseSize))
                return false;
            frame.rotated = entry["textureRotated"].asBool(false);
            // An alias that is empty or not a string is skipped; it does not fail the frame.
            for (const PlistValue& alias : entry["aliases"].asArray())
                if (alias.isString() && !alias.asString().empty())
                    frame.aliases.push_back(alias.asString());
            return true;
        }
        default:
            return false;
    }
}

// Keeps the slash so that a file name can be appended directly: "ui/icons.plist" gives "ui/",
// "icons.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot before the last slash belongs to a folder, not an extension: "v1.2/icons" becomes
// "v1.2/icons.png", while "ui/icons.plist" becomes "ui/icons.png".
std::string withPngExtension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".png";
    return path.substr(0, dot) + ".png";
}

}  // namespace

// Created on first use. After destroyInstance the next call makes a new, empty cache, so callers
// must not keep the old pointer.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return isLoadedWhole(plist) || load(plist, nullptr, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Rejected here because load takes a null texture as a request to find one itself.
    if (!texture) {
        log("SpriteFrameCache: no texture given for %s", plist.c_str());
        return false;
    }
    // A sheet that is still whole returns true at once, and `texture` is then not used.
    return isLoadedWhole(plist) || load(plist, texture, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return isLoadedWhole(plist) || load(plist, nullptr, textureFile);
}

// Stays true after some of the sheet's frames were replaced or removed by name; isLoadedWhole is
// the stricter test.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _sheets.count(plist) > 0;
}

// True while every name the sheet added still maps to the very frame it added. One replaced or
// removed name makes it false, and the next add reads the file again.
bool SpriteFrameCache::isLoadedWhole(const std::string& plist) const {
    auto it = _sheets.find(plist);
    if (it == _sheets.end()) return false;
    const Sheet& sheet = it->second;
    for (std::size_t i = 0; i < sheet.names.size(); ++i)
        if (_frames.at(sheet.names[i]) != sheet.frames[i]) return false;
    return true;
}

bool SpriteFrameCache::load(const std::string& plist, Texture2D* texture,
                            const std::string& textureFile) {
    // Reading logs a missing or malformed file.
    PlistValue root = readPlistFile(plist);
    if (root.isNull()) return false;
    const PlistValue& framesDict = root["frames"];
    if (!framesDict.isDict()) {
        log("SpriteFrameCache: %s has no frames dictionary", plist.c_str());
        return false;
    }
    const PlistValue& metadata = root["metadata"];
    // A sheet that states no format is read as format 0.
    const int format = metadata["format"].asInt(0);
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: %s has the unknown format %d", plist.c_str(), format);
        return false;
    }

    // First pass: parse everything without touching the cache, so one broken entry rejects the
    // whole sheet.
    std::vector<ParsedFrame> parsed;
    parsed.reserve(framesDict.asDict().size());
    for (const auto& [name, entry] : framesDict.asDict()) {
        ParsedFrame frame;
        frame.name = name;
        // Negative sizes are refused for all formats here; a zero size passes.
        if (!parseFrame(entry, format, frame) || frame.rect.size.width < 0 ||
            frame.rect.size.height < 0) {
            log("SpriteFrameCache: %s has a broken frame %s", plist.c_str(), name.c_str());
            return false;
        }
        parsed.push_back(std::move(frame));
    }

    if (!texture) {
        std::string path = textureFile;
        if (path.empty()) {
            std::string named = metadata["textureFileName"].asString();
            if (named.empty()) named = metadata["realTextureFileName"].asString();
            // A relative name is taken from the sheet's own folder: "ui/icons.plist" naming
            // "icons.png" gives "ui/icons.png". A name starting with a slash is used as it stands.
            path = named.empty() ? withPngExtension(plist)
                                 : (named[0] == '/' ? named : folderOf(plist) + named);
        }
        TextureCache* textures = Director::getInstance()->getTextureCache();
        // Asked before looking for a file, so a texture registered under this key works without
        // one.
        texture = textures->getTextureForKey(path);
        if (!texture) {
            if (FileUtils::getInstance()->fullPathForFilename(path).empty()) {
                log("SpriteFrameCache: cannot find the texture %s of %s", path.c_str(),
                    plist.c_str());
                return false;
            }
            // Logs a picture that does not decode.
            texture = textures->addImage(path);
            if (!texture) return false;
        }
    }

    // Nothing below returns false: from here on the cache is changed.
    Sheet sheet;
    for (const ParsedFrame& p : parsed) {
        SpriteFrame* frame =
            SpriteFrame::create(texture, p.rect, p.rotated, p.offset, p.originalSize);
        addSpriteFrame(frame, p.name);
        sheet.names.push_back(p.name);
        sheet.frames.pushBack(frame);
        // An alias shares the frame object with the main name but gets its own record, so that
        // removal and isLoadedWhole see it too.
        for (const std::string& alias : p.aliases) {
            addSpriteFrame(frame, alias);
            sheet.names.push_back(alias);
            sheet.frames.pushBack(frame);
        }
    }
    // A reload overwrites the old record, so later comparisons are made against the new frames.
    _sheets[plist] = std::move(sheet);
    return true;
}

// A null frame is ignored and leaves an existing frame of that name in place.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) _frames.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = _frames.at(name);
    if (!frame) log("SpriteFrameCache: no frame named %s", name.c_str());
    return frame;
}

// Both maps go together; a sheet record left behind would make isSpriteFramesWithFileLoaded report
// true for frames that are gone.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _sheets.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _sheets.find(plist);
    if (it == _sheets.end()) return;
    const Sheet& sheet = it->second;
    // The pointer test spares names taken over since. If two sheets both define "coin", removing
    // the one loaded first keeps the "coin" of the second.
    for (std::size_t i = 0; i < sheet.names.size(); ++i)
        if (_frames.at(sheet.names[i]) == sheet.frames[i]) _frames.erase(sheet.names[i]);
    // Last, because `sheet` refers into this entry.
    _sheets.erase(it);
}

// The sheet's record stays, so adding its file again finds it incomplete and reloads it.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

}  // namespace engine
