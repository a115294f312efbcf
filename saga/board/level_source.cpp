/*
 * Reads the level text into records and prints those records as C++ tables. LevelSource::parse
 * runs a Reader over the split lines; it fills one level at a time, checks it when the next one
 * starts, and finally sorts the levels and checks their numbers. The first error stops the reading
 * and leaves no levels or chapters. writeTables then turns a parsed source into code that defines
 * the accessors of level_record.h. The name functions at the end fix which word stands for which
 * list position.
 */
#include "saga/board/level_source.h"

#include <algorithm>

#include "saga/board/diamond_type.h"
#include "saga/board/source_text.h"

namespace Buzzaria {

namespace {

// The index is the booster type, so the order must match LevelRecord::supportItems.
constexpr std::string_view SUPPORT_ITEM_NAMES[SUPPORT_ITEM_COUNT] = {
    "chameleon", "racket", "wand", "evolution_machine", "increase_move", "medicine", "clone",
};

// The state of one parse. Whether a level is open decides how a line is read: inside a level it
// goes to readLevelLine, outside one just 'energy' is accepted besides 'level' and 'chapter'.
struct Reader {
    std::string_view fileName;
    LevelSource result;
    // Set by an 'energy' line outside a level and copied into the levels that start after it. A
    // 'chapter' line closes the open level, so an 'energy' line behind it sets new defaults.
    std::optional<std::array<int, SUPPORT_ITEM_COUNT>> defaultEnergies;

    // The level being read and what it has seen.
    std::optional<LevelSourceEntry> level;
    // The statements a level cannot do without. Type, targets, random pieces, energies and
    // boosters may be missing and then keep their initial values.
    bool hasMoves = false, hasSpawn = false, hasStars = false, hasBoard = false;
    // Shares as written, by spawn position; finishLevel turns them into the cumulative form of the
    // record.
    std::array<int, SPAWN_PERCENT_LIST_SIZE> spawnShares{};

    // Keeps the first message and always returns false, so a caller can report and give up in one
    // statement.
    bool fail(int line, const std::string& reason) {
        if (result.error.empty()) {
            result.error = std::string(fileName) + ":" + std::to_string(line) + ": " + reason;
        }
        return false;
    }

    template <std::size_t N>
    bool readInts(const SourceLine& line, std::array<int, N>& out) {
        // The keyword is token 0, hence N + 1: 'moves 25' has two tokens for one number.
        if (line.tokens.size() != N + 1) {
            return fail(line.number, "'" + std::string(line.tokens[0]) + "' takes " +
                                         std::to_string(N) + " numbers");
        }
        for (std::size_t i = 0; i < N; ++i) {
            const std::optional<int> value = parseSourceInt(line.tokens[i + 1]);
            if (!value) {
                return fail(line.number, "not a number: '" + std::string(line.tokens[i + 1]) + "'");
            }
            out[i] = *value;
        }
        return true;
    }

    // Pairs of a name and a count after the keyword; `position` maps a name to its index.
    template <class Lookup, std::size_t N>
    bool readNamedCounts(const SourceLine& line, Lookup position, std::array<int, N>& out,
                         const char* what) {
        // The keyword plus whole pairs is an odd number of tokens, at least three: 'target ant 20
        // bee 15' has five.
        if (line.tokens.size() < 3 || line.tokens.size() % 2 == 0) {
            return fail(line.number,
                        "'" + std::string(line.tokens[0]) + "' takes pairs of a name and a number");
        }
        for (std::size_t i = 1; i + 1 < line.tokens.size(); i += 2) {
            const std::optional<int> index = position(line.tokens[i]);
            if (!index || *index < 0 || *index >= static_cast<int>(N)) {
                return fail(line.number, std::string("unknown ") + what + " '" +
                                             std::string(line.tokens[i]) + "'");
            }
            const std::optional<int> count = parseSourceInt(line.tokens[i + 1]);
            // Zero is refused because a 0 in the list means "not given", which the test for
            // duplicates below relies on.
            if (!count || *count <= 0) {
                return fail(line.number,
                            "not a positive number: '" + std::string(line.tokens[i + 1]) + "'");
            }
            // The list outlives the line, so this also catches a name repeated on a second
            // 'target' or 'random' line. Different names on several lines add up.
            if (out[static_cast<std::size_t>(*index)] != 0) {
                return fail(line.number, std::string(what) + " '" + std::string(line.tokens[i]) +
                                             "' given twice");
            }
            out[static_cast<std::size_t>(*index)] = *count;
        }
        return true;
    }

    // Closes the open level, if there is one, and stores it. The line passed in is where the level
    // ended, so a missing statement is reported there and not at the level's heading.
    bool finishLevel(int line) {
        if (!level) return true;
        const std::string name = "level " + std::to_string(level->level);
        if (!hasMoves) return fail(line, name + " has no 'moves'");
        if (!hasSpawn) return fail(line, name + " has no 'spawn'");
        if (!hasStars) return fail(line, name + " has no 'stars'");
        if (!hasBoard) return fail(line, name + " has no 'board'");
        // Shares become cumulative percentages in position order.
        int sum = 0;
        for (std::size_t p = 0; p < spawnShares.size(); ++p) {
            // An unused position keeps 0 instead of the running sum, as 0 marks it as never
            // chosen. Ant 40, bee 35 and worm 25 give 40, 75 and 100 at positions 0, 1 and 7.
            if (spawnShares[p] == 0) continue;
            sum += spawnShares[p];
            level->record.spawnPercents[p] = sum;
        }
        result.levels.push_back(*level);
        level.reset();
        return true;
    }

    void startLevel(int number) {
        // The empty braces zero the whole record. The line number is filled in by read right after
        // this call.
        level = LevelSourceEntry{number, 0, LevelRecord{}};
        hasMoves = hasSpawn = hasStars = hasBoard = false;
        spawnShares = {};
        if (defaultEnergies) level->record.supportItemEnergies = *defaultEnergies;
    }

    // The index is a reference because 'board' consumes the rows after it. It is left on the last
    // line used, and the loop in read moves on from there.
    bool readLevelLine(const std::vector<SourceLine>& lines, std::size_t& i) {
        const SourceLine& line = lines[i];
        const std::string_view key = line.tokens[0];
        LevelRecord& record = level->record;
        if (key == "type" || key == "moves") {
            std::array<int, 1> value{};
            if (!readInts(line, value)) return false;
            if (key == "type") {
                record.playType = value[0];
            } else {
                record.totalMove = value[0];
                hasMoves = true;
            }
            return true;
        }
        if (key == "target") {
            return readNamedCounts(
                line,
                [](std::string_view n) {
                    const std::optional<int> kind = diamondTypeFromName(n);
                    // Targets are stored at kind less one, so "ant" goes to 0 and "spider" to 25.
                    // "none" is a known name of kind 0 and would become -1, so it is turned away
                    // as unknown.
                    return kind && *kind > 0 ? std::optional<int>(*kind - 1) : std::nullopt;
                },
                record.targets, "piece");
        }
        if (key == "spawn") {
            // A second line would mix its shares into the first, so the whole distribution has to
            // stand on one line.
            if (hasSpawn) return fail(line.number, "'spawn' given twice");
            hasSpawn = true;
            return readNamedCounts(line, spawnPositionFromName, spawnShares, "spawn piece");
        }
        if (key == "random") {
            // Uses the spawn names, sick ones included, but stores the counts as they are.
            return readNamedCounts(line, spawnPositionFromName, record.initItems, "random piece");
        }
        if (key == "stars") {
            hasStars = true;
            return readInts(line, record.starPercents);
        }
        // Replaces all seven defaults for this level, not single ones.
        if (key == "energy") return readInts(line, record.supportItemEnergies);
        if (key == "booster") {
            if (line.tokens.size() < 2) return fail(line.number, "'booster' takes booster names");
            for (std::size_t t = 1; t < line.tokens.size(); ++t) {
                const std::optional<int> type = supportItemFromName(line.tokens[t]);
                if (!type)
                    return fail(line.number,
                                "unknown booster '" + std::string(line.tokens[t]) + "'");
                // A flag and not a count, so naming a booster twice changes nothing.
                record.supportItems[static_cast<std::size_t>(*type)] = 1;
            }
            return true;
        }
        if (key == "board") {
            if (hasBoard) return fail(line.number, "'board' given twice");
            if (line.tokens.size() != 1)
                return fail(line.number, "'board' stands alone; its 8 rows follow");
            for (int row = 0; row < 8; ++row) {
                // Tested before each row is taken, so a board cut off by the end of the text is
                // reported at its 'board' line.
                if (i + 1 >= lines.size()) return fail(line.number, "the board needs 8 rows");
                const SourceLine& grid = lines[++i];
                if (grid.tokens.size() != 8) {
                    return fail(grid.number, "a board row holds 8 cells, this one " +
                                                 std::to_string(grid.tokens.size()));
                }
                for (int column = 0; column < 8; ++column) {
                    const std::string_view token = grid.tokens[static_cast<std::size_t>(column)];
                    // A dot is short for -1, a position without a cell. Other tokens are stored as
                    // numbers; their meaning is not checked here.
                    std::optional<int> value =
                        token == "." ? std::optional<int>(-1) : parseSourceInt(token);
                    if (!value)
                        return fail(grid.number, "not a cell code: '" + std::string(token) + "'");
                    // Rows are written from the top. The third row, fourth column is entry 2 * 8 +
                    // 3 = 19, which cellListRow places on board row 5.
                    record.cells[static_cast<std::size_t>(row * 8 + column)] = *value;
                }
            }
            hasBoard = true;
            return true;
        }
        return fail(line.number, "unknown statement '" + std::string(key) + "'");
    }

    // Needs at least one token in each line from splitSourceLines, since the keyword is read
    // without a check.
    void read(std::string_view text) {
        const std::vector<SourceLine> lines = splitSourceLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const SourceLine& line = lines[i];
            const std::string_view key = line.tokens[0];
            if (key == "level") {
                // The previous level is closed first, so its missing statements are reported
                // before errors in this heading.
                if (!finishLevel(line.number)) return;
                std::array<int, 1> number{};
                if (!readInts(line, number)) return;
                startLevel(number[0]);
                level->line = line.number;
            } else if (key == "chapter") {
                if (!finishLevel(line.number)) return;
                const std::optional<int> number =
                    line.tokens.size() == 4 ? parseSourceInt(line.tokens[1]) : std::nullopt;
                const auto range =
                    line.tokens.size() == 4 ? parseSourceRange(line.tokens[3]) : std::nullopt;
                // With a token count other than 4 the number is empty, and the test stops there
                // before it reaches tokens[2].
                if (!number || line.tokens[2] != "levels" || !range) {
                    fail(line.number, "a chapter reads 'chapter N levels FIRST-LAST'");
                    return;
                }
                result.chapters.push_back({*number, range->first, range->second});
            } else if (level) {
                if (!readLevelLine(lines, i)) return;
            } else if (key == "energy") {
                // Read into a temporary, so the defaults change only when all seven numbers are
                // good.
                std::array<int, SUPPORT_ITEM_COUNT> energies{};
                if (!readInts(line, energies)) return;
                defaultEnergies = energies;
            } else {
                fail(line.number, "'" + std::string(key) + "' belongs inside a level");
                return;
            }
        }
        if (!finishLevel(lines.empty() ? 1 : lines.back().number)) return;
        // Levels may stand in any order in the text. The stable sort keeps equal numbers in file
        // order, so the later one is reported as the duplicate.
        std::stable_sort(
            result.levels.begin(), result.levels.end(),
            [](const LevelSourceEntry& a, const LevelSourceEntry& b) { return a.level < b.level; });
        for (std::size_t k = 0; k < result.levels.size(); ++k) {
            const LevelSourceEntry& entry = result.levels[k];
            // Element k must be level k + 1, because builtInLevelRecord indexes by number. Levels
            // 1, 2, 2 fail at k = 2 as "given twice"; 1, 2, 4 fail there as "level 3 is missing".
            if (entry.level != static_cast<int>(k) + 1) {
                fail(entry.line, k > 0 && result.levels[k - 1].level == entry.level
                                     ? "level " + std::to_string(entry.level) + " given twice"
                                     : "level " + std::to_string(k + 1) + " is missing");
                return;
            }
        }
    }
};

template <std::size_t N>
void writeList(std::string& out, const std::array<int, N>& list) {
    out += "{";
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += ",";
        out += std::to_string(list[i]);
    }
    out += "}";
}

}  // namespace

LevelSource LevelSource::parse(std::string_view text, std::string_view fileName) {
    // The values go by position and must follow the order of Reader's fields.
    Reader reader{fileName, {}, std::nullopt, std::nullopt, false, false, false, false, {}};
    reader.read(text);
    // Drops what was read before the error, so a partial set of levels cannot be taken for a whole
    // one.
    if (!reader.result.error.empty()) {
        reader.result.levels.clear();
        reader.result.chapters.clear();
    }
    return reader.result;
}

std::string LevelSource::writeTables(std::string_view sourceName) const {
    std::string out;
    out += "// Generated by levelc from " + std::string(sourceName) + "; edit that file instead.\n";
    out += "#include \"saga/board/level_record.h\"\n\nnamespace Buzzaria {\n\nnamespace {\n\n";
    // C++ has no arrays of length zero, so an empty list writes no table and its accessor returns
    // an empty span instead.
    if (!levels.empty()) {
        out += "constexpr LevelRecord LEVELS[] = {\n";
        for (const LevelSourceEntry& entry : levels) {
            // The generated initializers are positional: these fields must be written in the order
            // LevelRecord declares them. Swapping the two lists of 36 would still compile.
            const LevelRecord& r = entry.record;
            out += "    // level " + std::to_string(entry.level) + "\n    {";
            out += std::to_string(r.playType) + ", " + std::to_string(r.totalMove) + ",\n     ";
            writeList(out, r.targets);
            out += ",\n     ";
            writeList(out, r.spawnPercents);
            out += ",\n     ";
            writeList(out, r.cells);
            out += ",\n     ";
            writeList(out, r.initItems);
            out += ",\n     ";
            writeList(out, r.supportItems);
            out += ",\n     ";
            writeList(out, r.supportItemEnergies);
            out += ",\n     ";
            writeList(out, r.starPercents);
            out += "},\n";
        }
        out += "};\n\n";
    }
    if (!chapters.empty()) {
        out += "constexpr LevelChapter CHAPTERS[] = {\n";
        for (const LevelChapter& c : chapters) {
            out += "    {" + std::to_string(c.number) + ", " + std::to_string(c.firstLevel) + ", " +
                   std::to_string(c.lastLevel) + "},\n";
        }
        out += "};\n\n";
    }
    // The tables stay private to the generated file, but the accessors must be outside the unnamed
    // namespace to be linked from elsewhere. Their spans remain valid because the tables are
    // static.
    out += "}  // namespace\n\n";
    out += std::string("std::span<const LevelRecord> builtInLevelRecords() { return ") +
           (levels.empty() ? "{}" : "LEVELS") + "; }\n";
    out += std::string("std::span<const LevelChapter> builtInLevelChapters() { return ") +
           (chapters.empty() ? "{}" : "CHAPTERS") + "; }\n";
    out += "\n}  // namespace Buzzaria\n";
    return out;
}

std::string_view supportItemName(int type) {
    // An empty name for a type outside 0..6.
    if (type < 0 || type >= SUPPORT_ITEM_COUNT) return {};
    return SUPPORT_ITEM_NAMES[type];
}

std::optional<int> supportItemFromName(std::string_view name) {
    for (int type = 0; type < SUPPORT_ITEM_COUNT; ++type) {
        if (SUPPORT_ITEM_NAMES[type] == name) return type;
    }
    return std::nullopt;
}

// Positions 0..25 are the healthy kinds 1..26. From 26 on come sick kinds 1..9, so 26 is
// "sick_ant" and 34 "sick_honey_drop"; the sick spider at 35 is a case of its own. Other positions
// give an empty string.
std::string spawnPositionName(int position) {
    if (position >= 0 && position <= 25) return std::string(diamondTypeName(position + 1));
    if (position >= 26 && position <= 34)
        return "sick_" + std::string(diamondTypeName(position - 25));
    if (position == 35) return "sick_spider";
    return {};
}

// Searches through spawnPositionName instead of a second table, so both directions stay in step.
// "sick_magic" has no position and gives nothing.
std::optional<int> spawnPositionFromName(std::string_view name) {
    for (int position = 0; position < SPAWN_PERCENT_LIST_SIZE; ++position) {
        if (spawnPositionName(position) == name) return position;
    }
    return std::nullopt;
}

}  // namespace Buzzaria
