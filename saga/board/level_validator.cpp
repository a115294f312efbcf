/*
 * Checks the built-in levels, chapters and map against fixed rules and expected tables, and
 * collects the breaches as readable text. For a level, the record is decoded once into a board and
 * spawn shares, and a series of checks then appends faults to one shared result. The refill, line
 * and start checks work on that decoded board, while the cell check goes back to the raw codes.
 * The map check compares items with its tables by position, so the order of the table rows is part
 * of the rule. One entry point runs it all over the compiled-in data.
 */
#include "saga/board/level_validator.h"

#include <algorithm>
#include <array>

#include "engine/base/random.h"
#include "saga/board/cell_info.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_type.h"
#include "saga/board/level_source.h"
#include "saga/board/map_item_type.h"
#include "saga/board/source_text.h"
#include "saga/board/spawn_piece.h"
#include "saga/map_picture_sizes.h"

namespace Buzzaria {

namespace {

// The fault texts spell these limits out as plain numbers ("outside 3..33", "at least 16 needed"),
// so a changed limit needs its text changed too.
constexpr int MIN_MOVES = 3;
constexpr int MAX_MOVES = 33;
constexpr int MIN_CELLS = 16;
constexpr int MAX_TARGETS = 5;
constexpr int MIN_SPAWN_KINDS = 3;
// Rejected draws count as attempts as well, so this bounds the fill loop of checkStart() when no
// spawnable piece fits a cell.
constexpr int FILL_ATTEMPTS_PER_CELL = 2000;

// Exact move counts of levels 1 to 20, indexed by level - 1: level 1 has 3 moves, level 20 has 25.
// Later levels only have to stay within MIN_MOVES and MAX_MOVES.
constexpr std::array<int, 20> FIRST_MOVE_LIMITS = {3, 4,  5, 8,  8, 9, 13, 18, 10, 12,
                                                   8, 12, 8, 10, 9, 6, 18, 20, 25, 25};
// Indexed by booster type. These energies are the same for every level; checkLists() compares each
// record with them.
constexpr std::array<int, SUPPORT_ITEM_COUNT> SUPPORT_ITEM_ENERGIES = {1200, 700,  1200, 300,
                                                                       1000, 1500, 300};
// Level handing out each booster type, or 0.
constexpr std::array<int, SUPPORT_ITEM_COUNT> BOOSTER_LEVELS = {23, 6, 36, 0, 11, 65, 0};
// Levels whose three star percents must all be 0; on other levels a 0 is a fault.
constexpr std::array<int, 3> DEFAULT_STAR_LEVELS = {32, 39, 97};
// Kinds a level may ask for.
constexpr bool isTargetKind(int kind) {
    // The first test is a range, so it depends on the order of the piece constants: a kind
    // inserted between ITEM_ANT and ITEM_HONEY_DROP becomes a valid target without any change
    // here.
    return (kind >= ITEM_ANT && kind <= ITEM_HONEY_DROP) || kind == ITEM_LOTUS ||
           isQueenDiamondType(kind) || kind == ITEM_SPIDER;
}

std::string at(int row, int column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

std::string kindName(int kind) {
    return std::string(diamondTypeName(kind));
}

// The board a level starts from: cells, nets and fixed pieces by [row][column].
struct Board {
    // Cell type of each position, CELL_NONE for a gap. Row 7 is the top edge, where new pieces
    // enter, and pieces move towards row 0.
    std::array<std::array<int, 8>, 8> cell{};
    std::array<std::array<bool, 8>, 8> net{};
    // ITEM_NONE where the level fixes no piece, which the random fill of checkStart() takes as a
    // position to fill.
    std::array<std::array<int, 8>, 8> fixed{};
    int cellCount = 0;

    // Pieces and nets coded on a gap are dropped here, so the board checks can trust that a fixed
    // piece stands on a cell. checkCells() decodes the raw values again to report such codes.
    explicit Board(const LevelRecord& record) {
        for (int e = 0; e < CELL_LIST_SIZE; ++e) {
            const CellInfo info = decodeCellValue(record.cells[static_cast<std::size_t>(e)]);
            const int r = cellListRow(e), c = cellListColumn(e);
            cell[r][c] = info.cellType;
            net[r][c] = info.net && info.cellType != CELL_NONE;
            fixed[r][c] = info.cellType == CELL_NONE ? ITEM_NONE : info.piece;
            if (info.cellType != CELL_NONE) ++cellCount;
        }
    }

    bool isCell(int r, int c) const {
        // The bounds come before the array access, so callers may pass neighbours off the board,
        // such as row 8 or column -1, and get false.
        return r >= 0 && r < 8 && c >= 0 && c < 8 && cell[r][c] != CELL_NONE;
    }
    int count(int kind) const {
        int n = 0;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) n += isCell(r, c) && fixed[r][c] == kind;
        }
        return n;
    }
    bool hasCellType(int type) const {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (isCell(r, c) && cell[r][c] == type) return true;
            }
        }
        return false;
    }
};

// Pieces on a board during the start checks: kind 0 is an empty position.
struct Pieces {
    // Only the kind is kept, not whether a piece is sick, so sick and healthy pieces of one kind
    // count as equal in a run.
    std::array<std::array<int, 8>, 8> kind{};
    std::array<std::array<bool, 8>, 8> net{};

    // The longest row run and column run of equal kinds through (r, c), the piece included.
    std::pair<int, int> runsThrough(int r, int c) const {
        const int k = kind[r][c];
        // Empty positions, static pieces and the magic piece form no runs. Without this test,
        // neighbouring empty positions would count as a line.
        if (k == ITEM_NONE || isStaticDiamondType(k) || k == ITEM_MAGIC) return {0, 0};
        auto same = [&](int rr, int cc) {
            return rr >= 0 && rr < 8 && cc >= 0 && cc < 8 && kind[rr][cc] == k;
        };
        // Both counts start at 1 for the piece itself and grow outwards in each direction. With
        // equal kinds in columns 2, 3 and 4, a call for column 3 gives h = 1 + 1 + 1 = 3.
        int h = 1, v = 1;
        for (int cc = c + 1; same(r, cc); ++cc) ++h;
        for (int cc = c - 1; same(r, cc); --cc) ++h;
        for (int rr = r + 1; same(rr, c); ++rr) ++v;
        for (int rr = r - 1; same(rr, c); --rr) ++v;
        return {h, v};
    }
    bool makesLine(int r, int c) const {
        const auto [h, v] = runsThrough(r, c);
        return h >= 3 || v >= 3;
    }
    // A netted piece cannot be swapped but still counts in runs. The magic piece passes, which
    // hasMove() relies on.
    bool canSwap(int r, int c) const {
        return r >= 0 && r < 8 && c >= 0 && c < 8 && kind[r][c] != ITEM_NONE && !net[r][c] &&
               !isStaticDiamondType(kind[r][c]);
    }
    // Swaps the two pieces, reports the runs of the piece now at (r2, c2), swaps back.
    std::pair<int, int> runsAfterSwap(int r1, int c1, int r2, int c2) {
        // Only the kinds are exchanged; nets stay with their positions. The method does not ask
        // canSwap(), so the caller must pass positions on the board that hold pieces free to move.
        std::swap(kind[r1][c1], kind[r2][c2]);
        const std::pair<int, int> runs = runsThrough(r2, c2);
        std::swap(kind[r1][c1], kind[r2][c2]);
        return runs;
    }
    // Tries swaps in place and undoes each one before returning, so the board is unchanged
    // afterwards although the method is not const.
    bool hasMove() {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (!canSwap(r, c)) continue;
                // Looking only at the next row and the next column visits each adjacent pair once.
                // At the edge this gives row or column 8, which canSwap() turns down.
                const int neighbours[2][2] = {{r + 1, c}, {r, c + 1}};
                for (const auto& n : neighbours) {
                    if (!canSwap(n[0], n[1])) continue;
                    // Swapping the magic piece with any swappable neighbour counts as a move, with
                    // no line needed. runsThrough() gives it no runs, so the test below could not
                    // find this.
                    if (kind[r][c] == ITEM_MAGIC || kind[n[0]][n[1]] == ITEM_MAGIC) return true;
                    std::swap(kind[r][c], kind[n[0]][n[1]]);
                    // Either of the two swapped pieces may complete a line in its new place, so
                    // both ends are tested.
                    const bool line = makesLine(r, c) || makesLine(n[0], n[1]);
                    std::swap(kind[r][c], kind[n[0]][n[1]]);
                    if (line) return true;
                }
            }
        }
        return false;
    }
};

// Gives each check its own working copy, so trial swaps and fills leave the decoded board
// untouched.
Pieces fixedPieces(const Board& board) {
    Pieces pieces;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            pieces.kind[r][c] = board.fixed[r][c];
            pieces.net[r][c] = board.net[r][c];
        }
    }
    return pieces;
}

// Per kind, the share of the spawn draw producing it healthy and sick.
struct SpawnShares {
    // One slot more than there are kinds, so a kind indexes the array directly and slot 0 stays
    // for the empty kind.
    std::array<int, DIAMOND_TYPE_COUNT + 1> healthy{};
    std::array<int, DIAMOND_TYPE_COUNT + 1> sick{};

    explicit SpawnShares(const LevelRecord& record) {
        // Spawn entries are running totals, and an entry of 0 means the position is not spawned.
        // Entries 30, 0, 70, 100 give shares of 30, none, 70 - 30 = 40 and 100 - 70 = 30. An entry
        // that fails to rise adds a zero or negative share; checkSpawn() reports it.
        int previous = 0;
        for (int p = 0; p < SPAWN_LIST_SIZE; ++p) {
            const int entry = record.spawnPercents[static_cast<std::size_t>(p)];
            if (entry <= 0) continue;
            const SpawnPiece piece = pieceForListPosition(p);
            (piece.sick ? sick : healthy)[static_cast<std::size_t>(piece.kind)] += entry - previous;
            previous = entry;
        }
    }
    int kinds() const {
        int n = 0;
        // A kind that spawns both healthy and sick counts once, since both match each other in a
        // line.
        for (std::size_t k = 1; k < healthy.size(); ++k) n += healthy[k] > 0 || sick[k] > 0;
        return n;
    }
};

// The checks of one level. An object serves for one run(): faults pile up in _check, so a second
// run would list them twice.
class LevelRules {
public:
    LevelRules(int level, const LevelRecord& record)
        : _level(level), _record(record), _board(record), _spawn(record) {}

    LevelCheck run() {
        // A failed check does not keep the later ones from running, so one pass shows the faults
        // of all areas. They are listed in this order.
        checkPlayTypeAndMoves();
        checkTargets();
        checkSpawn();
        checkCells();
        checkLists();
        checkStars();
        checkReachable();
        checkRefill();
        checkFixedLines();
        checkStart();
        checkTutorial();
        _check.level = _level;
        _check.summary = summary();
        return _check;
    }

private:
    void fault(const std::string& text) { _check.violations.push_back(text); }

    void checkPlayTypeAndMoves() {
        // The levels with play type 2 are the same four that checkTutorial() has a table row for.
        const int expectedType = _level <= 4 ? 2 : 0;
        if (_record.playType != expectedType) {
            fault("play type " + std::to_string(_record.playType) + ", expected " +
                  std::to_string(expectedType));
        }
        // This and the exact test below can both report one level: level 1 with 2 moves is outside
        // the range and also differs from its fixed 3.
        if (_record.totalMove < MIN_MOVES || _record.totalMove > MAX_MOVES) {
            fault("moves " + std::to_string(_record.totalMove) + " outside 3..33");
        }
        // The level is tested against both ends of the table before it is used as an index,
        // because the class accepts any level number.
        if (_level >= 1 && _level <= static_cast<int>(FIRST_MOVE_LIMITS.size()) &&
            _record.totalMove != FIRST_MOVE_LIMITS[static_cast<std::size_t>(_level - 1)]) {
            fault("moves " + std::to_string(_record.totalMove) + ", this level has " +
                  std::to_string(FIRST_MOVE_LIMITS[static_cast<std::size_t>(_level - 1)]));
        }
    }

    void checkTargets() {
        int count = 0;
        for (int i = 0; i < TARGET_LIST_SIZE; ++i) {
            const int required = _record.targets[static_cast<std::size_t>(i)];
            // The target list has no slot for the empty kind, so index 0 stands for kind 1.
            // required() applies the same shift the other way.
            const int kind = i + 1;
            if (required < 0) fault("negative target for " + kindName(kind));
            if (required <= 0) continue;
            // Counted before the kind is tested, so a target of a forbidden kind still uses up one
            // of the five places.
            ++count;
            if (!isTargetKind(kind)) fault(kindName(kind) + " cannot be a target");
        }
        if (count < 1 || count > MAX_TARGETS) {
            fault(std::to_string(count) + " targets, expected 1 to 5");
        }
    }

    // Checks the running totals that SpawnShares turns into shares: they must rise from one used
    // position to the next and end at exactly 100. With no entry in use, last stays 0 and the list
    // fails both the final total and the number of kinds.
    void checkSpawn() {
        int previous = 0, last = 0;
        for (int p = 0; p < SPAWN_LIST_SIZE; ++p) {
            const int entry = _record.spawnPercents[static_cast<std::size_t>(p)];
            if (entry < 0) fault("negative spawn entry at " + spawnPositionName(p));
            if (entry <= 0) continue;
            if (entry <= previous) {
                fault("spawn entry " + std::to_string(entry) + " at " + spawnPositionName(p) +
                      " does not rise above " + std::to_string(previous));
            }
            const auto& names = CommonConstant::LIST_PERCENT_NAMES;
            // Being a valid list position is not enough: the position must also appear in
            // LIST_PERCENT_NAMES.
            if (std::none_of(names.begin(), names.end(),
                             [p](const ListPositionName& n) { return n.position == p; })) {
                fault(spawnPositionName(p) + " cannot be spawned");
            }
            // The highest total so far is kept, so after 50, 40 the next entry is still measured
            // against 50, not 40.
            previous = std::max(previous, entry);
            last = entry;
        }
        if (last != 100) fault("last spawn entry " + std::to_string(last) + ", expected 100");
        if (_spawn.kinds() < MIN_SPAWN_KINDS) {
            fault("spawns " + std::to_string(_spawn.kinds()) + " kinds, at least 3 needed");
        }
    }

    void checkCells() {
        if (_board.cellCount < MIN_CELLS) {
            fault(std::to_string(_board.cellCount) + " cells, at least 16 needed");
        }
        for (int e = 0; e < CELL_LIST_SIZE; ++e) {
            const int value = _record.cells[static_cast<std::size_t>(e)];
            const std::string where = at(cellListRow(e), cellListColumn(e));
            if (!isBuiltInCellValue(value)) {
                fault("cell code " + std::to_string(value) + " at " + where + " is not allowed");
            }
            // Decodes the record value rather than asking _board, whose constructor has already
            // removed pieces and nets from gaps.
            const CellInfo info = decodeCellValue(value);
            if (info.cellType == CELL_NONE && (info.piece != ITEM_NONE || info.net)) {
                fault("a piece or net without a cell at " + where);
            }
        }
    }

    // The initial item list must be all zero, and a booster must be handed out at its own level
    // and nowhere else. The test works both ways: type 1 belongs to level 6, so level 6 without it
    // and level 7 with it are both faults. A table entry of 0 matches no level counted from 1.
    void checkLists() {
        for (int p = 0; p < INIT_ITEM_LIST_SIZE; ++p) {
            if (_record.initItems[static_cast<std::size_t>(p)] != 0) {
                fault("initial random items must be empty (" + spawnPositionName(p) + ")");
            }
        }
        for (int t = 0; t < SUPPORT_ITEM_COUNT; ++t) {
            const bool given = _record.supportItems[static_cast<std::size_t>(t)] != 0;
            const bool expected = BOOSTER_LEVELS[static_cast<std::size_t>(t)] == _level;
            if (given != expected) {
                fault(std::string(given ? "hands out " : "must hand out ") +
                      std::string(supportItemName(t)));
            }
            if (_record.supportItemEnergies[static_cast<std::size_t>(t)] !=
                SUPPORT_ITEM_ENERGIES[static_cast<std::size_t>(t)]) {
                fault("energy of " + std::string(supportItemName(t)) + " is " +
                      std::to_string(_record.supportItemEnergies[static_cast<std::size_t>(t)]) +
                      ", expected " +
                      std::to_string(SUPPORT_ITEM_ENERGIES[static_cast<std::size_t>(t)]));
            }
        }
    }

    void checkStars() {
        const auto& s = _record.starPercents;
        const bool defaults = std::find(DEFAULT_STAR_LEVELS.begin(), DEFAULT_STAR_LEVELS.end(),
                                        _level) != DEFAULT_STAR_LEVELS.end();
        // These levels leave the check here, since the rules below would reject their zeros.
        if (defaults) {
            if (s[0] != 0 || s[1] != 0 || s[2] != 0) fault("star percents must all be 0");
            return;
        }
        if (s[0] <= 0 || s[1] <= 0 || s[2] <= 0) {
            fault("star percents must all be given");
            return;
        }
        // The three percents must rise strictly, so 80, 120, 160 is accepted and 80, 80, 160 is
        // not.
        if (!(s[0] < s[1] && s[1] < s[2])) fault("star percents must rise");
        if (s[0] > 100) fault("a pass must earn the first star (first star percent above 100)");
    }

    // The kind must be at least 1; kind 0 would index before the start of the list.
    int required(int kind) const { return _record.targets[static_cast<std::size_t>(kind - 1)]; }

    // Queens that the fixed pieces of one evolution line can make without any spawn.
    int queensFromFixed(int egg, int larva, int pupa) const {
        // Three pieces of one stage make one of the next, and integer division drops the
        // remainder. With 9 eggs, no larvae and 2 pupae there are 9 / 3 = 3 larvae, 2 + 3 / 3 = 3
        // pupae and 3 / 3 = 1 queen. From eggs alone one queen takes 27.
        const int larvae = _board.count(larva) + _board.count(egg) / 3;
        const int pupae = _board.count(pupa) + larvae / 3;
        return pupae / 3;
    }

    // Looks at healthy spawns only; a kind that spawns just sick gives false.
    bool spawns(int kind) const { return _spawn.healthy[static_cast<std::size_t>(kind)] > 0; }

    // Asks for each target whether the level has any source for it. A spawning source is taken as
    // enough for any amount, because it does not run out; fixed pieces are counted against the
    // amount needed. Whether the moves suffice is not judged.
    void checkReachable() {
        const bool grass = _board.hasCellType(CELL_GRASS);
        for (int kind = ITEM_ANT; kind <= DIAMOND_TYPE_COUNT; ++kind) {
            const int need = required(kind);
            // Forbidden kinds are left out because checkTargets() has already reported them.
            if (need <= 0 || !isTargetKind(kind)) continue;
            bool reachable = false;
            std::string why;
            switch (kind) {
                case ITEM_LOTUS:
                    // Only lotus already standing on the board counts here; a lotus in the spawn
                    // list would not help.
                    reachable = _board.count(ITEM_LOTUS) >= need;
                    why =
                        "only " + std::to_string(_board.count(ITEM_LOTUS)) + " lotus on the board";
                    break;
                case ITEM_ANT_QUEEN:
                    reachable =
                        spawns(ITEM_ANT_EGG) || spawns(ITEM_ANT_LARVAE) || spawns(ITEM_ANT_PUPAE) ||
                        queensFromFixed(ITEM_ANT_EGG, ITEM_ANT_LARVAE, ITEM_ANT_PUPAE) >= need;
                    why = "too few ant eggs, larvae or pupae";
                    break;
                case ITEM_BEE_QUEEN:
                    reachable =
                        spawns(ITEM_BEE_EGG) || spawns(ITEM_BEE_LARVAE) || spawns(ITEM_BEE_PUPAE) ||
                        queensFromFixed(ITEM_BEE_EGG, ITEM_BEE_LARVAE, ITEM_BEE_PUPAE) >= need;
                    why = "too few bee eggs, larvae or pupae";
                    break;
                case ITEM_DRAGONFLY_QUEEN: {
                    const int eggs = _board.count(ITEM_DRAGONFLY_EGG);
                    const bool water = _board.hasCellType(CELL_WATER);
                    // On a board with water each egg counts as one nymph, otherwise three eggs
                    // make one. With 6 eggs and 1 nymph, water gives 7 nymphs and 7 / 3 = 2
                    // queens; without water there are 1 + 6 / 3 = 3 nymphs and 1 queen.
                    const int nymphs =
                        _board.count(ITEM_DRAGONFLY_NYMPH) + (water ? eggs : eggs / 3);
                    reachable = spawns(ITEM_DRAGONFLY_EGG) || spawns(ITEM_DRAGONFLY_NYMPH) ||
                                nymphs / 3 >= need;
                    why = "too few dragonfly eggs or nymphs";
                    break;
                }
                default: {
                    const int fixed = fixedHealthy(kind);
                    // Four sources count: healthy spawns, sick spawns on a board with grass,
                    // enough healthy fixed pieces, and for honey drops a honey comb. Fixed pieces
                    // must number at least three even for a smaller target, since fewer cannot
                    // form a line: a target of 1 with 2 pieces on the board is not reachable this
                    // way.
                    reachable = spawns(kind) ||
                                (_spawn.sick[static_cast<std::size_t>(kind)] > 0 && grass) ||
                                fixed >= std::max(need, 3) ||
                                (kind == ITEM_HONEY_DROP && _board.count(ITEM_HONEY_COMB) > 0);
                    why = kindName(kind) + " neither spawns healthy nor stands on the board";
                    break;
                }
            }
            if (!reachable) {
                fault("target " + kindName(kind) + " " + std::to_string(need) +
                      " cannot be reached: " + why);
            }
        }
    }

    // Fixed pieces of a kind that start healthy (sick grass infects them at once).
    int fixedHealthy(int kind) const {
        int n = 0;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                n += _board.isCell(r, c) && _board.fixed[r][c] == kind &&
                     _board.cell[r][c] != CELL_SICK_GRASS;
            }
        }
        return n;
    }

    // Honey combs and fly traps never leave their cells; everything else eventually moves.
    bool blocks(int r, int c) const {
        // Reads the array without a bounds check, so callers must ask isCell() first.
        const int k = _board.fixed[r][c];
        return k == ITEM_HONEY_COMB || k == ITEM_VENUS_FLYTRAP;
    }

    // Finds the row where new pieces enter a column: its highest cell, provided no cell lies in
    // the row above it, straight or diagonally. A column whose highest cell is (5, 3) has its port
    // there only if (6, 2), (6, 3) and (6, 4) are gaps. Returns -1 for a covered or empty column.
    int entryPortRow(int c) const {
        if (_board.isCell(7, c)) return 7;
        for (int r = 6; r >= 0; --r) {
            if (!_board.isCell(r, c)) continue;
            const bool covered = _board.isCell(r + 1, c - 1) || _board.isCell(r + 1, c) ||
                                 _board.isCell(r + 1, c + 1);
            // A covered column gets no port of its own; checkRefill() has to reach it from the row
            // above.
            return covered ? -1 : r;
        }
        return -1;
    }

    // Finds the cells new pieces can reach, in two steps: straight down from each port, then
    // spreading from each reached cell to the three cells of the row below. Honey combs and fly
    // traps stop the flow and are not required to be reached.
    void checkRefill() {
        std::array<std::array<bool, 8>, 8> fed{};
        std::vector<std::pair<int, int>> queue;
        for (int c = 0; c < 8; ++c) {
            const int port = entryPortRow(c);
            // A port of -1 skips the loop. The first gap or blocking piece ends the straight fall;
            // cells below it can still be reached from the side in the next step.
            for (int r = port; r >= 0 && _board.isCell(r, c) && !blocks(r, c); --r) {
                fed[r][c] = true;
                queue.push_back({r, c});
            }
        }
        for (std::size_t i = 0; i < queue.size(); ++i) {
            // The pair is copied out of the queue on purpose: push_back below may move the
            // elements, and a reference into the vector would then dangle.
            const auto [r, c] = queue[i];
            for (int dc = -1; dc <= 1; ++dc) {
                const int rr = r - 1, cc = c + dc;
                // The order of the tests matters, since isCell() keeps blocks() and fed from being
                // read off the board. The fed test lets a cell enter the queue only once, so the
                // loop ends.
                if (!_board.isCell(rr, cc) || blocks(rr, cc) || fed[rr][cc]) continue;
                fed[rr][cc] = true;
                queue.push_back({rr, cc});
            }
        }
        std::string cells;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (_board.isCell(r, c) && !blocks(r, c) && !fed[r][c]) cells += " " + at(r, c);
            }
        }
        if (!cells.empty()) fault("cells no new piece can reach:" + cells);
    }

    // The random fill only tests the pieces it places, so a line made wholly of fixed pieces has
    // to be found here.
    void checkFixedLines() {
        const Pieces pieces = fixedPieces(_board);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (pieces.makesLine(r, c)) {
                    fault("fixed pieces already form a line through " + at(r, c));
                    // Stops at the first hit, because one line of three would otherwise be
                    // reported once for each of its pieces.
                    return;
                }
            }
        }
    }

    // Plays the random fill of the board's construction with several seeds.
    void checkStart() {
        int withoutMove = 0;
        for (int sample = 0; sample < LevelValidator::FILL_SAMPLES; ++sample) {
            // The seed depends only on the level and the sample number, for example 7002 for level
            // 7 and sample 2, so each sample of a level has its own seed and a repeated check uses
            // the same ones.
            engine::RandomSource random(static_cast<std::uint32_t>(_level * 1000 + sample));
            Pieces pieces = fixedPieces(_board);
            const std::vector<int> spawn(_record.spawnPercents.begin(),
                                         _record.spawnPercents.end());
            for (int r = 0; r < 8; ++r) {
                for (int c = 0; c < 8; ++c) {
                    // Gaps and fixed pieces are passed over; the other cells are filled row by row
                    // from row 0, so each draw is tested against the fixed pieces and those
                    // already placed.
                    if (!_board.isCell(r, c) || pieces.kind[r][c] != ITEM_NONE) continue;
                    bool placed = false;
                    for (int attempt = 0; attempt < FILL_ATTEMPTS_PER_CELL && !placed; ++attempt) {
                        const SpawnPiece piece = drawSpawnPiece(spawn, random);
                        // An empty draw ends the attempts at once and leads to the fault below.
                        if (piece.kind == ITEM_NONE) break;
                        // Sick pieces are not placed on grass, nor dragonfly eggs on water;
                        // another piece is drawn instead.
                        if (piece.sick && _board.cell[r][c] == CELL_GRASS) continue;
                        if (piece.kind == ITEM_DRAGONFLY_EGG && _board.cell[r][c] == CELL_WATER)
                            continue;
                        pieces.kind[r][c] = piece.kind;
                        // The piece has to be on the board for its runs to be counted, so it is
                        // set first and taken off again when it completes a line.
                        if (pieces.makesLine(r, c)) {
                            pieces.kind[r][c] = ITEM_NONE;
                            continue;
                        }
                        placed = true;
                    }
                    // One cell that cannot be filled ends the whole check: the fault is reported
                    // once, and the count of boards without a move is not judged.
                    if (!placed) {
                        fault("the random fill can find no piece for " + at(r, c));
                        return;
                    }
                }
            }
            if (!pieces.hasMove()) ++withoutMove;
        }
        // Some starting boards without a move are tolerated; only more than MAX_FILLS_WITHOUT_MOVE
        // of the samples make a fault.
        if (withoutMove > LevelValidator::MAX_FILLS_WITHOUT_MOVE) {
            fault(std::to_string(withoutMove) + " of " +
                  std::to_string(LevelValidator::FILL_SAMPLES) + " starting boards have no move");
        }
    }

    // Levels 1 to 4 teach one move on fixed cells; the move must make what it teaches.
    void checkTutorial() {
        struct Tutorial {
            int level;
            // Row and column of the piece to move and of the place it goes to.
            int from[2], to[2];
            int minRow, minColumn;  // runs through the moved piece's new place
            // The cells the lesson depends on; only the first cellCount of the six are in use.
            std::array<int, 2> cells[6];
            int cellCount;
        };
        // A minimum of 0 leaves that direction open. On level 1 the piece from (4, 3) goes to (5,
        // 3) beside (5, 4) and (5, 5), a row of 3. Level 2 needs a column of 4, level 3 a row and
        // a column of 3 crossing at (4, 4), and level 4 a column of 5.
        static constexpr Tutorial TUTORIALS[] = {
            {1, {4, 3}, {5, 3}, 3, 0, {{4, 3}, {5, 3}, {5, 4}, {5, 5}}, 4},
            {2, {3, 4}, {3, 3}, 0, 4, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {3, 4}}, 5},
            {3, {5, 4}, {4, 4}, 3, 3, {{2, 4}, {3, 4}, {4, 3}, {4, 4}, {4, 5}, {5, 4}}, 6},
            {4, {4, 4}, {4, 3}, 0, 5, {{2, 3}, {3, 3}, {4, 3}, {4, 4}, {5, 3}, {6, 3}}, 6},
        };
        for (const Tutorial& t : TUTORIALS) {
            if (t.level != _level) continue;
            for (int i = 0; i < t.cellCount; ++i) {
                const auto [r, c] = t.cells[i];
                // Tested before the swap: a random or netted piece in one of these cells would
                // leave the taught move to chance or prevent it.
                if (!_board.isCell(r, c) || _board.fixed[r][c] == ITEM_NONE || _board.net[r][c]) {
                    fault("tutorial cell " + at(r, c) + " needs a fixed piece without a net");
                    return;
                }
            }
            Pieces pieces = fixedPieces(_board);
            const auto [h, v] = pieces.runsAfterSwap(t.from[0], t.from[1], t.to[0], t.to[1]);
            // Longer runs than the minimum are accepted as well.
            if (h < t.minRow || v < t.minColumn) {
                fault("the tutorial move " + at(t.from[0], t.from[1]) + " to " +
                      at(t.to[0], t.to[1]) + " does not make its shape");
            }
        }
    }

    std::string summary() const {
        std::string text = "moves " + std::to_string(_record.totalMove) + ", " +
                           std::to_string(_board.cellCount) + " cells, " +
                           std::to_string(_spawn.kinds()) + " kinds; targets";
        for (int i = 0; i < TARGET_LIST_SIZE; ++i) {
            const int need = _record.targets[static_cast<std::size_t>(i)];
            if (need > 0) text += " " + kindName(i + 1) + " " + std::to_string(need);
        }
        std::vector<std::string> features;
        // Features appear in the summary in the order of the note() calls below, and absent ones
        // are left out.
        auto note = [&](bool present, const char* name) {
            if (present) features.push_back(name);
        };
        bool nets = false;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) nets = nets || _board.net[r][c];
        }
        int sick = 0;
        // Adds up the sick shares of all kinds; any positive sum is noted as "sick spawn".
        for (int s : _spawn.sick) sick += s;
        note(nets, "nets");
        note(_board.hasCellType(CELL_GRASS), "grass");
        note(_board.hasCellType(CELL_WATER), "water");
        note(_board.hasCellType(CELL_SICK_GRASS), "sick grass");
        note(sick > 0, "sick spawn");
        note(_board.count(ITEM_LOTUS) > 0, "lotus");
        note(_board.count(ITEM_HONEY_COMB) > 0, "honey comb");
        note(_board.count(ITEM_VENUS_FLYTRAP) > 0, "fly trap");
        note(_board.count(ITEM_FROG) > 0, "frog");
        // Covers a whole range of kinds, both ends included, so it depends on the stages of a
        // brood being numbered in sequence. Healthy spawns and fixed pieces count, sick spawns
        // alone do not.
        auto brood = [&](int first, int last) {
            for (int kind = first; kind <= last; ++kind) {
                if (spawns(kind) || _board.count(kind) > 0) return true;
            }
            return false;
        };
        note(brood(ITEM_ANT_EGG, ITEM_ANT_PUPAE), "ant brood");
        note(brood(ITEM_BEE_EGG, ITEM_BEE_PUPAE), "bee brood");
        note(brood(ITEM_DRAGONFLY_EGG, ITEM_DRAGONFLY_NYMPH), "dragonfly brood");
        if (!features.empty()) {
            text += ";";
            for (std::size_t i = 0; i < features.size(); ++i)
                text += (i ? ", " : " ") + features[i];
        }
        return text;
    }

    int _level;
    // A reference, not a copy: the record must outlive this object.
    const LevelRecord& _record;
    Board _board;
    SpawnShares _spawn;
    LevelCheck _check;
};

// Map rules ------------------------------------------------------------------------------

struct PlanetRow {
    const char* name;
    float x, y;
    int z;
};
// Compared with the planet list index by index. The order also matters to the node check, where
// the first planet a node overlaps becomes its carrier.
constexpr PlanetRow PLANET_ROWS[14] = {
    {"planet_1_2", 245, 688, -2},  {"planet_1_1", 556, 10, -2},  {"planet_2_1", 443, 608, 0},
    {"planet_2_2", 232, 1536, 0},  {"planet_4_1", 15, 3824, 0},  {"planet_5_1", 376, 4894, -3},
    {"planet_3_1", 442, 1750, 0},  {"planet_3_1", 331, 2712, 0}, {"planet_1", -3, 75, -2},
    {"cloudy_header", 0, 5224, 0}, {"planet_2", 0, 852, 0},      {"planet_3", -6, 1973, 0},
    {"planet_5", 32, 4121, 0},     {"planet_4", -54, 2891, -10},
};

struct BarrierRow {
    float x, y;
    int minLevel, maxLevel, targetStar;
};
// The level ranges join without a gap from 1 to 127 and must equal the chapters. Each star target
// stays within three stars per level: the first barrier asks 50 of the 22 * 3 = 66 its levels can
// give.
constexpr BarrierRow BARRIER_ROWS[5] = {
    {240, 758, 1, 22, 50},    {294, 1652, 23, 51, 70},   {452, 2892, 52, 80, 75},
    {123, 3945, 81, 104, 65}, {502, 5090, 105, 127, 60},
};

struct CountRow {
    const char* name;
    int count;
};
constexpr CountRow DOT_COUNTS[4] = {
    {"small_node", 98}, {"small_node_pink", 54}, {"small_node_blue", 46}, {"small_node_green", 40}};
// Listed in the order the decorations take at the end of the item table, not alphabetically or by
// size.
constexpr CountRow DECORATION_COUNTS[19] = {
    {"tree_1", 10},  {"tree_2", 17},  {"tree_2_7", 2}, {"tree_3", 11},     {"tree_4", 1},
    {"tree_5_1", 2}, {"tree_5_2", 2}, {"tree_5_3", 1}, {"tree_8", 8},      {"tree_9_1", 2},
    {"tree_9_3", 3}, {"cactus", 2},   {"house", 1},    {"sun", 1},         {"cloudy_sun", 1},
    {"cloudy1", 3},  {"cloudy2", 5},  {"cloudy3", 3},  {"violet_fish", 3},
};
// The sum of the expected groups: 127 nodes, 98 + 54 + 46 + 40 = 238 dots, 5 barriers and 78
// decorations make 448. A changed count above needs this number and the fault text in checkMap()
// changed too.
constexpr int ITEM_COUNT = 448;

std::string pictureOf(const MapItemInfo& item) {
    return std::string(mapItemPictureName(item.kind));
}

// True when the optional settings all hold their neutral value, which is 1 for the two scales and
// 0 or false for the rest. Kind, position and z-order are not looked at; the planet check compares
// those itself.
bool isPlain(const MapItemInfo& i) {
    return !i.flipped && i.rotation == 0 && i.scaleRatio == 1 && i.realScaleRatio == 1 &&
           i.level == 0 && i.moveAmplitude == 0 && i.moveTime == 0 && !i.moveLeftFirst &&
           i.minLevel == 0 && i.maxLevel == 0 && i.targetStar == 0;
}

engine::Rect rectOf(const MapItemInfo& item) {
    // A kind without a known picture size gets an empty rectangle at its position, so only that
    // point takes part in the tests. Rotation and realScaleRatio do not enter the size.
    const MapPictureSize* size = findMapPictureSize(mapItemPictureName(item.kind));
    const float w = size ? size->width * item.scaleRatio : 0;
    const float h = size ? size->height * item.scaleRatio : 0;
    return {item.x, item.y, w, h};
}

// Touching edges count as inside.
bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

std::string xy(float x, float y) {
    return "(" + formatSourceFloat(x) + ", " + formatSourceFloat(y) + ")";
}

}  // namespace

// Adds the faults of the level set, the map and the single levels; 0 means that no check found
// anything.
int DataCheck::violationCount() const {
    std::size_t n = setViolations.size() + mapViolations.size();
    for (const LevelCheck& level : levels) n += level.violations.size();
    return static_cast<int>(n);
}

LevelCheck LevelValidator::checkLevel(int level, const LevelRecord& record) {
    // The temporary object holds a reference to the record only for the length of this call.
    return LevelRules(level, record).run();
}

std::vector<std::string> LevelValidator::checkLevelSet(std::span<const LevelRecord> levels,
                                                       std::span<const LevelChapter> chapters) {
    std::vector<std::string> faults;
    if (levels.size() != static_cast<std::size_t>(LEVEL_COUNT)) {
        faults.push_back(std::to_string(levels.size()) + " levels, expected 127");
    }
    // The level the next chapter has to start with. After a chapter of levels 1-22 it is 23.
    int next = 1;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const LevelChapter& chapter = chapters[i];
        if (chapter.number != static_cast<int>(i) + 1 || chapter.firstLevel != next ||
            chapter.lastLevel < chapter.firstLevel) {
            faults.push_back("chapter " + std::to_string(chapter.number) + " (levels " +
                             std::to_string(chapter.firstLevel) + "-" +
                             std::to_string(chapter.lastLevel) + ") does not follow on");
        }
        // Moves on from the chapter's own end even when it was faulty, so one gap is reported once
        // and not again for each later chapter.
        next = chapter.lastLevel + 1;
    }
    // Also catches what the loop cannot see: an empty list, a missing last chapter, or an end
    // other than the last level.
    if (chapters.size() != 5 || next != LEVEL_COUNT + 1) {
        faults.push_back("the chapters must be five and cover levels 1 to 127");
    }
    return faults;
}

std::vector<std::string> LevelValidator::checkMap(std::span<const MapItemInfo> planets,
                                                  std::span<const MapItemInfo> items,
                                                  std::span<const LevelChapter> chapters,
                                                  std::string* summary) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& text) { faults.push_back(text); };

    if (planets.size() != 14) fault(std::to_string(planets.size()) + " planets, expected 14");
    // A wrong number of planets is reported above, and the rows both sides have are still
    // compared.
    for (std::size_t i = 0; i < planets.size() && i < 14; ++i) {
        const MapItemInfo& p = planets[i];
        const PlanetRow& row = PLANET_ROWS[i];
        // Exact comparison of floats works here because the expected coordinates are whole
        // numbers, which a float of this size holds exactly.
        if (pictureOf(p) != row.name || p.x != row.x || p.y != row.y || p.zOrder != row.z ||
            !isPlain(p)) {
            fault("planet " + std::to_string(i + 1) + " must be " + row.name + " at " +
                  xy(row.x, row.y) + " z " + std::to_string(row.z));
        }
    }

    if (items.size() != ITEM_COUNT)
        fault(std::to_string(items.size()) + " map items, expected 448");
    // Expected kinds in table order: nodes, dots, barriers, decorations.
    std::vector<std::string> order(LEVEL_COUNT, "map_node");
    for (const CountRow& row : DOT_COUNTS) order.insert(order.end(), row.count, row.name);
    order.insert(order.end(), 5, "map_barrier");
    for (const CountRow& row : DECORATION_COUNTS) order.insert(order.end(), row.count, row.name);
    for (std::size_t i = 0; i < items.size() && i < order.size(); ++i) {
        if (pictureOf(items[i]) != order[i]) {
            fault("map item " + std::to_string(i + 1) + " is " + pictureOf(items[i]) +
                  ", expected " + order[i] + " (counts or order differ)");
            // One missing or extra item shifts all that follow, so only the first difference is
            // reported.
            break;
        }
    }

    const engine::Rect mapRect(0, 0, 768, 5600);
    // These point into the caller's items and keep their order, so position i in nodes should hold
    // level i + 1.
    std::vector<const MapItemInfo*> nodes, barriers;
    for (const MapItemInfo& item : items) {
        if (item.kind == MAP_ITEM_NODE) nodes.push_back(&item);
        if (item.kind == MAP_ITEM_BARRIER) barriers.push_back(&item);
        // Only nodes, barriers and path dots must lie fully on the map; decorations may reach over
        // its edge.
        if ((item.kind == MAP_ITEM_NODE || item.kind == MAP_ITEM_BARRIER ||
             isPathDotMapItemType(item.kind)) &&
            !contains(mapRect, rectOf(item))) {
            fault(pictureOf(item) + " at " + xy(item.x, item.y) + " lies outside the map");
        }
        if (item.kind == MAP_ITEM_SMALL_NODE_BLUE && item.zOrder != 1) {
            fault("small_node_blue at " + xy(item.x, item.y) + " must have z-order 1");
        }
    }

    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const MapItemInfo& node = *nodes[i];
        if (node.level != static_cast<int>(i) + 1) {
            fault("node " + std::to_string(i + 1) + " holds level " + std::to_string(node.level));
        }
        // The first planet the node overlaps carries it; it must hold the whole node.
        const engine::Rect rect = rectOf(node);
        const MapItemInfo* carrier = nullptr;
        for (const MapItemInfo& planet : planets) {
            // Entries of the planet list that are not of a planet type are passed over, so they
            // cannot carry a node.
            if (isPlanetMapItemType(planet.kind) && rectOf(planet).intersectsRect(rect)) {
                carrier = &planet;
                break;
            }
        }
        if (!carrier) {
            fault("node " + std::to_string(node.level) + " stands on no planet");
        } else if (!contains(rectOf(*carrier), rect)) {
            fault("node " + std::to_string(node.level) + " hangs over the edge of " +
                  pictureOf(*carrier) + " at " + xy(carrier->x, carrier->y));
        }
    }
    struct NodeRow {
        int level;
        float x, y;
    };
    // Only these four nodes have fixed coordinates; the others just need a planet under them and a
    // place on the map.
    static constexpr NodeRow NODE_ROWS[] = {
        {1, 590, 13}, {2, 656, 73}, {3, 676, 231}, {127, 289, 4735}};
    for (const NodeRow& row : NODE_ROWS) {
        // Keeps the index within the list when nodes are missing; the item count or order check
        // has then reported the difference already.
        if (static_cast<std::size_t>(row.level) > nodes.size()) continue;
        const MapItemInfo& node = *nodes[static_cast<std::size_t>(row.level - 1)];
        if (node.x != row.x || node.y != row.y) {
            fault("node " + std::to_string(row.level) + " must stand at " + xy(row.x, row.y));
        }
    }

    for (std::size_t i = 0; i < barriers.size() && i < 5; ++i) {
        const MapItemInfo& b = *barriers[i];
        const BarrierRow& row = BARRIER_ROWS[i];
        if (b.x != row.x || b.y != row.y || b.minLevel != row.minLevel ||
            b.maxLevel != row.maxLevel || b.targetStar != row.targetStar) {
            fault("barrier " + std::to_string(i + 1) + " must be at " + xy(row.x, row.y) +
                  " for levels " + std::to_string(row.minLevel) + "-" +
                  std::to_string(row.maxLevel) + " with " + std::to_string(row.targetStar) +
                  " stars");
        }
        // A level gives at most three stars. Levels 1-22 allow 3 * 22 = 66, so a target of 67
        // could never be met.
        if (b.targetStar > 3 * (b.maxLevel - b.minLevel + 1)) {
            fault("barrier " + std::to_string(i + 1) + " asks more stars than its levels give");
        }
        // Barrier i belongs to chapter i. The size test covers a chapter list shorter than the
        // barrier list; the differing counts are reported after the loop.
        if (i < chapters.size() &&
            (chapters[i].firstLevel != b.minLevel || chapters[i].lastLevel != b.maxLevel)) {
            fault("chapter " + std::to_string(chapters[i].number) +
                  " does not match the levels of barrier " + std::to_string(i + 1));
        }
    }
    if (barriers.size() != chapters.size()) {
        fault(std::to_string(barriers.size()) + " barriers for " + std::to_string(chapters.size()) +
              " chapters");
    }

    // One item must match in all these fields at once. The f suffix keeps the rotation comparison
    // in float: -0.2981 has no exact binary form, so a float value would not equal the double
    // literal.
    const bool cloudRow = std::any_of(items.begin(), items.end(), [](const MapItemInfo& i) {
        return i.kind == MAP_ITEM_CLOUDY2 && i.x == -37 && i.y == 4819 && i.rotation == -0.2981f &&
               i.zOrder == -1 && i.moveAmplitude == 50 && i.moveTime == 9 && i.moveLeftFirst;
    });
    if (!cloudRow) fault("the drifting cloudy2 at (-37, 4819) is missing");

    // The summary is optional; callers that only want the faults pass null.
    if (summary) {
        *summary = std::to_string(planets.size()) + " planets, " + std::to_string(items.size()) +
                   " items, " + std::to_string(nodes.size()) + " level nodes, " +
                   std::to_string(barriers.size()) + " barriers";
    }
    return faults;
}

DataCheck LevelValidator::checkBuiltInData() {
    DataCheck check;
    const std::span<const LevelRecord> levels = builtInLevelRecords();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level's number is its position in the table plus one, as the records are handed over
        // without a number.
        check.levels.push_back(checkLevel(static_cast<int>(i) + 1, levels[i]));
    }
    check.setViolations = checkLevelSet(levels, builtInLevelChapters());
    // The same chapters go into both checks, which ties the level ranges of the set to the
    // barriers on the map.
    check.mapViolations = checkMap(builtInPlanetItems(), builtInItemsOnPlanets(),
                                   builtInLevelChapters(), &check.mapSummary);
    return check;
}

}  // namespace Buzzaria
