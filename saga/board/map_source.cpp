/*
 * Turns the line-based text of the level map into item tables, and those tables into C++ source.
 * MapSource::parse() gives the text to one Reader, which handles a line at a time by its first
 * word and stops at the first fault. Planets go straight into the result; nodes, barriers, dots
 * and decorations gather in separate lists that read() joins at the end. Statement order shapes
 * the path: dots wait until the next node or barrier, then are spread between it and the previous
 * one.
 */
#include "saga/board/map_source.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "saga/board/map_item_type.h"
#include "saga/board/source_text.h"
#include "saga/map_picture_sizes.h"

namespace Buzzaria {

namespace {

// Dots one statement may ask for.
constexpr int MAX_DOTS = 100;

// The values follow MapItemInfo's field order. Both scales start at 1 and the remaining fields at
// 0 or false, so an option left out of a statement has no effect.
MapItemInfo plainItem(int kind, float x, float y) {
    return MapItemInfo{x, y, kind, false, 0, 1, 1, 0, 0, 0, 0, false, 0, 0, 0};
}

// Dots waiting for the anchor that ends their stretch of path.
struct PendingDots {
    // Kept for the error message, because a missing anchor is noticed only later, at the next node
    // or barrier or at the end of the text.
    int line;
    int count;
    // Template copied for each dot, so the statement's options apply to all of them.
    MapItemInfo dot;
};

// State of one parse. A handler that returns false has already recorded the reason through fail(),
// so its caller only has to pass the false on.
struct Reader {
    std::string_view fileName;
    MapSource result;
    std::vector<MapItemInfo> nodes, barriers, decorations;
    // One list per entry of PATH_DOT_ORDER, in the same order. placeDots() indexes it by position
    // in that array, so the 4 must grow with it.
    std::vector<std::vector<MapItemInfo>> dots = std::vector<std::vector<MapItemInfo>>(4);
    std::optional<engine::Vec2> lastAnchor;  // centre of the last node or barrier
    std::vector<PendingDots> pending;

    // Keeps only the first reason. The constant false lets a handler report and leave in one
    // statement.
    bool fail(int line, const std::string& reason) {
        if (result.error.empty()) {
            result.error = std::string(fileName) + ":" + std::to_string(line) + ": " + reason;
        }
        return false;
    }

    // `index` may lie past the end of the line, which is reported as a missing number. An empty
    // result means the error is already set.
    std::optional<float> number(const SourceLine& line, std::size_t index) {
        if (index >= line.tokens.size()) {
            fail(line.number, "'" + std::string(line.tokens[0]) + "' needs more numbers");
            return std::nullopt;
        }
        const std::optional<float> value = parseSourceFloat(line.tokens[index]);
        if (!value) fail(line.number, "not a number: '" + std::string(line.tokens[index]) + "'");
        return value;
    }

    // Options from token `index` on: flip, rot R, scale S, real S, z Z, drift A T left|right.
    bool readOptions(const SourceLine& line, std::size_t index, MapItemInfo& item) {
        while (index < line.tokens.size()) {
            const std::string_view key = line.tokens[index++];
            if (key == "flip") {
                item.flipped = true;
                continue;
            }
            if (key == "drift") {
                // Amplitude, time and direction sit at index, index + 1 and index + 2. The time is
                // read only if the amplitude was, so testing the time alone covers both.
                const std::optional<float> amplitude = number(line, index);
                const std::optional<float> time =
                    amplitude ? number(line, index + 1) : std::nullopt;
                if (!time) return false;
                if (index + 2 >= line.tokens.size() ||
                    (line.tokens[index + 2] != "left" && line.tokens[index + 2] != "right")) {
                    return fail(line.number, "'drift' ends with left or right");
                }
                item.moveAmplitude = *amplitude;
                item.moveTime = *time;
                item.moveLeftFirst = line.tokens[index + 2] == "left";
                index += 3;
                continue;
            }
            if (key != "rot" && key != "scale" && key != "real" && key != "z") {
                return fail(line.number, "unknown option '" + std::string(key) + "'");
            }
            const std::optional<float> value = number(line, index++);
            if (!value) return false;
            if (key == "rot") item.rotation = *value;
            if (key == "scale") item.scaleRatio = *value;
            if (key == "real") item.realScaleRatio = *value;
            if (key == "z") {
                // Read a second time as an integer, so that a fraction is an error instead of
                // being cut off in zOrder. `index` has already moved past the value, hence the -
                // 1.
                const std::optional<int> z = parseSourceInt(line.tokens[index - 1]);
                if (!z) return fail(line.number, "z takes a whole number");
                item.zOrder = *z;
            }
        }
        return true;
    }

    // Uses the picture's unscaled size and ignores rotation. A picture without a known size counts
    // as 0 x 0, which makes its corner its centre.
    static engine::Vec2 centreOf(const MapItemInfo& item) {
        const MapPictureSize* size = findMapPictureSize(mapItemPictureName(item.kind));
        const float w = size ? size->width : 0, h = size ? size->height : 0;
        return {item.x + w / 2, item.y + h / 2};
    }

    // Spreads the pending dots evenly between the last anchor and `anchor`.
    bool placeDots(const MapItemInfo& anchor) {
        const engine::Vec2 to = centreOf(anchor);
        // The first anchor of the text has none before it; that is an error only if dots are
        // waiting.
        if (!pending.empty() && !lastAnchor) {
            return fail(pending.front().line, "dots need a node or barrier before them");
        }
        // Summed over all waiting statements, since they share one stretch. Two pink dots and then
        // one blue give total 3, so `placed` runs 1, 2, 3 and the dots sit at 1/4, 2/4 and 3/4 of
        // the way; the + 1 below keeps the last dot off the new anchor.
        int total = 0;
        for (const PendingDots& p : pending) total += p.count;
        int placed = 0;
        for (const PendingDots& p : pending) {
            const MapPictureSize* size = findMapPictureSize(mapItemPictureName(p.dot.kind));
            for (int k = 0; k < p.count; ++k) {
                ++placed;
                const engine::Vec2 c =
                    lastAnchor->lerp(to, static_cast<float>(placed) / (total + 1));
                MapItemInfo dot = p.dot;
                // From centre to lower-left corner, in whole units: between centres at x 100 and
                // 200, the first of three dots has its centre at 125, and a picture 20 wide gives
                // x 115.
                dot.x = std::round(c.x - size->width / 2);
                dot.y = std::round(c.y - size->height / 2);
                // Relies on each path-dot picture being listed in PATH_DOT_ORDER. Within a list
                // the dots keep their order along the path.
                const auto group = std::find(std::begin(PATH_DOT_ORDER), std::end(PATH_DOT_ORDER),
                                             mapItemPictureName(dot.kind));
                dots[static_cast<std::size_t>(group - std::begin(PATH_DOT_ORDER))].push_back(dot);
            }
        }
        pending.clear();
        lastAnchor = to;
        return true;
    }

    // Expects at least one token. Nodes and barriers end in placeDots(), so the path follows their
    // order in the text, whatever their level numbers.
    bool readLine(const SourceLine& line) {
        const std::string_view key = line.tokens[0];
        if (key == "planet" || key == "item") {
            if (line.tokens.size() < 4)
                return fail(line.number, "'" + std::string(key) + "' reads NAME X Y");
            const std::optional<int> kind = mapItemTypeFromPictureName(line.tokens[1]);
            if (!kind)
                return fail(line.number, "unknown picture '" + std::string(line.tokens[1]) + "'");
            const std::optional<float> x = number(line, 2);
            const std::optional<float> y = x ? number(line, 3) : std::nullopt;
            if (!y) return false;
            MapItemInfo item = plainItem(*kind, *x, *y);
            if (!readOptions(line, 4, item)) return false;
            if (key == "planet") {
                result.planets.push_back(item);
            } else {
                // As plain items these would lack the level, range or place on the path that their
                // own statements supply.
                if (*kind == MAP_ITEM_NODE || *kind == MAP_ITEM_BARRIER ||
                    isPathDotMapItemType(*kind)) {
                    return fail(line.number,
                                "nodes, barriers and dots have statements of their own");
                }
                decorations.push_back(item);
            }
            return true;
        }
        if (key == "node") {
            const std::optional<int> level =
                line.tokens.size() >= 4 ? parseSourceInt(line.tokens[1]) : std::nullopt;
            if (!level || *level < 1) return fail(line.number, "a node reads 'node LEVEL X Y'");
            const std::optional<float> x = number(line, 2);
            const std::optional<float> y = x ? number(line, 3) : std::nullopt;
            if (!y) return false;
            MapItemInfo item = plainItem(MAP_ITEM_NODE, *x, *y);
            item.level = *level;
            if (!readOptions(line, 4, item)) return false;
            // Must run before the node is stored, or it would find itself.
            for (const MapItemInfo& other : nodes) {
                if (other.level == item.level)
                    return fail(line.number, "node " + std::to_string(item.level) + " given twice");
            }
            nodes.push_back(item);
            return placeDots(item);
        }
        if (key == "barrier") {
            // The length and both fixed words are tested first, so tokens 4 and 6 are read only
            // where they exist, as in 'barrier 100 200 levels 1-15 stars 30'.
            const bool shaped =
                line.tokens.size() >= 7 && line.tokens[3] == "levels" && line.tokens[5] == "stars";
            const auto range = shaped ? parseSourceRange(line.tokens[4]) : std::nullopt;
            const std::optional<int> stars = shaped ? parseSourceInt(line.tokens[6]) : std::nullopt;
            if (!range || !stars)
                return fail(line.number, "a barrier reads 'barrier X Y levels FIRST-LAST stars N'");
            const std::optional<float> x = number(line, 1);
            const std::optional<float> y = x ? number(line, 2) : std::nullopt;
            if (!y) return false;
            MapItemInfo item = plainItem(MAP_ITEM_BARRIER, *x, *y);
            item.minLevel = range->first;
            item.maxLevel = range->second;
            item.targetStar = *stars;
            if (!readOptions(line, 7, item)) return false;
            barriers.push_back(item);
            return placeDots(item);
        }
        if (key == "dots") {
            const std::optional<int> kind =
                line.tokens.size() >= 3 ? mapItemTypeFromPictureName(line.tokens[1]) : std::nullopt;
            // A missing or unreadable count reads 0, which is refused below.
            const int count =
                line.tokens.size() >= 3 ? parseSourceInt(line.tokens[2]).value_or(0) : 0;
            if (!kind || !isPathDotMapItemType(*kind) || count < 1 || count > MAX_DOTS) {
                return fail(line.number, "dots read 'dots DOT_PICTURE COUNT', COUNT from 1 to " +
                                             std::to_string(MAX_DOTS));
            }
            MapItemInfo dot = plainItem(*kind, 0, 0);
            if (!readOptions(line, 3, dot)) return false;
            // Nothing can be placed yet: the far end of the stretch is unknown until the next node
            // or barrier.
            pending.push_back({line.number, count, dot});
            return true;
        }
        return fail(line.number, "unknown statement '" + std::string(key) + "'");
    }

    // Fills result.items only once every line is read and no dots are left waiting, so an early
    // return leaves that list empty.
    void read(std::string_view text) {
        for (const SourceLine& line : splitSourceLines(text)) {
            if (!readLine(line)) return;
        }
        if (!pending.empty()) {
            fail(pending.front().line, "dots need a node or barrier after them");
            return;
        }
        std::stable_sort(
            nodes.begin(), nodes.end(),
            [](const MapItemInfo& a, const MapItemInfo& b) { return a.level < b.level; });
        // Position in DECORATION_ORDER: tree_1 is 0, house is 12, and an unlisted picture gets the
        // array's length, 19, which puts it last.
        auto rank = [](const MapItemInfo& item) {
            const auto found = std::find(std::begin(DECORATION_ORDER), std::end(DECORATION_ORDER),
                                         mapItemPictureName(item.kind));
            return found - std::begin(DECORATION_ORDER);
        };
        // Stable, so decorations of equal rank keep their order in the text.
        std::stable_sort(
            decorations.begin(), decorations.end(),
            [&](const MapItemInfo& a, const MapItemInfo& b) { return rank(a) < rank(b); });
        result.items = nodes;
        for (const std::vector<MapItemInfo>& group : dots) {
            result.items.insert(result.items.end(), group.begin(), group.end());
        }
        result.items.insert(result.items.end(), barriers.begin(), barriers.end());
        result.items.insert(result.items.end(), decorations.begin(), decorations.end());
    }
};

// A float literal: "556.0f", "-0.2981f".
std::string literal(float value) {
    std::string text = formatSourceFloat(value);
    // 556f is not a valid C++ literal, so a whole number needs the point; text with a point or an
    // exponent takes the f directly.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text + "f";
}

// Writes positional initializers, so the values must stand in the order MapItemInfo declares its
// fields. A field added or moved there needs the same change here and in plainItem().
void writeItems(std::string& out, const char* name, const std::vector<MapItemInfo>& items) {
    out += std::string("constexpr MapItemInfo ") + name + "[] = {\n";
    for (const MapItemInfo& i : items) {
        out += "    {" + literal(i.x) + ", " + literal(i.y) + ", " + std::to_string(i.kind) + ", " +
               (i.flipped ? "true" : "false") + ", " + literal(i.rotation) + ", " +
               literal(i.scaleRatio) + ", " + literal(i.realScaleRatio) + ", " +
               std::to_string(i.zOrder) + ", " + std::to_string(i.level) + ", " +
               literal(i.moveAmplitude) + ", " + literal(i.moveTime) + ", " +
               (i.moveLeftFirst ? "true" : "false") + ", " + std::to_string(i.minLevel) + ", " +
               std::to_string(i.maxLevel) + ", " + std::to_string(i.targetStar) + "},  // " +
               std::string(mapItemPictureName(i.kind)) + "\n";
    }
    out += "};\n\n";
}

}  // namespace

MapSource MapSource::parse(std::string_view text, std::string_view fileName) {
    Reader reader;
    reader.fileName = fileName;
    reader.read(text);
    if (!reader.result.error.empty()) {
        // Planets are stored as they are read, so without this a later fault would return half a
        // map beside the error.
        reader.result.planets.clear();
        reader.result.items.clear();
    }
    return reader.result;
}

std::string MapSource::writeTables(std::string_view sourceName) const {
    std::string out;
    out += "// Generated by levelc from " + std::string(sourceName) + "; edit that file instead.\n";
    out += "#include \"saga/board/map_item_info.h\"\n\nnamespace Buzzaria {\n\nnamespace {\n\n";
    // C++ has no zero-length arrays, so an empty list gets no array and its accessor returns an
    // empty span.
    if (!planets.empty()) writeItems(out, "PLANETS", planets);
    if (!items.empty()) writeItems(out, "ITEMS", items);
    out += "}  // namespace\n\n";
    out += std::string("std::span<const MapItemInfo> builtInPlanetItems() { return ") +
           (planets.empty() ? "{}" : "PLANETS") + "; }\n";
    out += std::string("std::span<const MapItemInfo> builtInItemsOnPlanets() { return ") +
           (items.empty() ? "{}" : "ITEMS") + "; }\n";
    out += "\n}  // namespace Buzzaria\n";
    return out;
}

}  // namespace Buzzaria
