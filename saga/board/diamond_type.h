#pragma once
// Piece kinds and cell kinds of the saga board, with the names the level source uses.
#include <optional>
#include <string_view>

namespace Buzzaria {

// Piece kinds. Sickness is a flag of the piece, not a kind of its own.
enum DiamondType : int {
    ITEM_NONE = 0,
    ITEM_ANT = 1,
    ITEM_BEE = 2,
    ITEM_FIREFLY = 3,
    ITEM_SNAIL = 4,
    ITEM_SCORPION = 5,
    ITEM_DRAGONFLY = 6,
    ITEM_LADYBUG = 7,
    ITEM_WORM = 8,
    ITEM_HONEY_DROP = 9,
    ITEM_MAGIC = 10,
    ITEM_LOTUS = 11,
    ITEM_HONEY_COMB = 12,
    ITEM_ANT_EGG = 13,
    ITEM_ANT_LARVAE = 14,
    ITEM_ANT_PUPAE = 15,
    ITEM_ANT_QUEEN = 16,
    ITEM_BEE_EGG = 17,
    ITEM_BEE_LARVAE = 18,
    ITEM_BEE_PUPAE = 19,
    ITEM_BEE_QUEEN = 20,
    ITEM_DRAGONFLY_EGG = 21,
    ITEM_DRAGONFLY_NYMPH = 22,
    ITEM_DRAGONFLY_QUEEN = 23,
    ITEM_VENUS_FLYTRAP = 24,
    ITEM_FROG = 25,
    ITEM_SPIDER = 26,
};

// Highest piece kind.
inline constexpr int DIAMOND_TYPE_COUNT = 26;

// Kind of one board position.
enum CellType : int {
    CELL_NONE = -1,
    CELL_NORMAL = 0,
    CELL_GRASS = 1,
    CELL_WATER = 2,
    CELL_SICK_GRASS = 3,
};

// Lotus, honey comb, Venus fly trap and frog: never matched, never moved.
constexpr bool isStaticDiamondType(int kind) {
    return kind == ITEM_LOTUS || kind == ITEM_HONEY_COMB || kind == ITEM_VENUS_FLYTRAP ||
           kind == ITEM_FROG;
}

// Eggs, larvae, pupae and nymphs: a matched group of them merges into the next stage.
constexpr bool isEvolutionDiamondType(int kind) {
    return (kind >= ITEM_ANT_EGG && kind <= ITEM_ANT_PUPAE) ||
           (kind >= ITEM_BEE_EGG && kind <= ITEM_BEE_PUPAE) || kind == ITEM_DRAGONFLY_EGG ||
           kind == ITEM_DRAGONFLY_NYMPH;
}

constexpr bool isQueenDiamondType(int kind) {
    return kind == ITEM_ANT_QUEEN || kind == ITEM_BEE_QUEEN || kind == ITEM_DRAGONFLY_QUEEN;
}

// Whether a piece of this kind can carry the sick flag.
constexpr bool canDiamondTypeBeSick(int kind) {
    return kind >= ITEM_ANT && kind <= DIAMOND_TYPE_COUNT && !isStaticDiamondType(kind) &&
           !isEvolutionDiamondType(kind);
}

// Lower-case name of a kind ("ant", "honey_drop", "venus_flytrap"); "none" for 0 and for
// values outside 0..26.
std::string_view diamondTypeName(int kind);
// The kind named so, or nothing.
std::optional<int> diamondTypeFromName(std::string_view name);

}  // namespace Buzzaria
