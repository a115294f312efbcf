/*
 * Holds the constant table of piece properties, with one row per kind at the index equal to that
 * kind, and hands it out whole or by row. The order is proved at compile time, so a lookup is a
 * plain array access after a range check.
 */
#include "saga/board/piece_info.h"

#include <array>

namespace Buzzaria {

namespace {

// Stages of one insect share this string and differ by their animation prefix, such as "ant_egg_"
// and "ant_larvae_".
constexpr std::string_view ANT_EVOLUTION = "item_ant_evolution";
constexpr std::string_view BEE_EVOLUTION = "item_bee_evolution";
constexpr std::string_view DRAGONFLY_EVOLUTION = "item_dragronfly_evolution";

// pieceAnimationName() uses the prefixes letter for letter: "bee_lavae_" becomes "bee_lavae_idle".
// The number after the prefix is the count of idle variants, so 3 with an empty prefix gives
// "idle_1" to "idle_3".
constexpr std::array<PieceInfo, PIECE_INFO_COUNT> TABLE = {{
    {ITEM_NONE, "", false, "", 0, DIAMOND_COLOR_BLUE, 0.18f},
    {ITEM_ANT, "item_ant", true, "", 3, DIAMOND_COLOR_RED, 0.2f},
    {ITEM_BEE, "item_bee", true, "", 3, DIAMOND_COLOR_YELLOW, 0.2f},
    {ITEM_FIREFLY, "item_firefly", true, "", 3, DIAMOND_COLOR_BLUE, 0.18f},
    {ITEM_SNAIL, "item_snail", true, "", 3, DIAMOND_COLOR_GREEN, 0.18f},
    {ITEM_SCORPION, "item_scoprion", true, "", 3, DIAMOND_COLOR_VIOLET, 0.18f},
    {ITEM_DRAGONFLY, "item_dragonfly", true, "", 3, DIAMOND_COLOR_BLUE, 0.2f},
    {ITEM_LADYBUG, "item_ladybug", true, "", 3, DIAMOND_COLOR_RED, 0.22f},
    {ITEM_WORM, "item_worm", true, "", 3, DIAMOND_COLOR_GREEN, 0.19f},
    {ITEM_HONEY_DROP, "item_honey_drop", true, "", 3, DIAMOND_COLOR_YELLOW, 0.2f},
    {ITEM_MAGIC, "item_magic", true, "", 3, DIAMOND_COLOR_RAINBOW, 0.18f},
    {ITEM_LOTUS, "item_lotus", true, "", 3, DIAMOND_COLOR_GRAY, 0.28f},
    {ITEM_HONEY_COMB, "item_honey_comb", true, "", 3, DIAMOND_COLOR_GRAY, 0.2f},
    {ITEM_ANT_EGG, ANT_EVOLUTION, true, "ant_egg_", 0, DIAMOND_COLOR_RED, 0.18f},
    {ITEM_ANT_LARVAE, ANT_EVOLUTION, true, "ant_larvae_", 0, DIAMOND_COLOR_RED, 0.18f},
    {ITEM_ANT_PUPAE, ANT_EVOLUTION, true, "ant_pupae_", 0, DIAMOND_COLOR_RED, 0.18f},
    {ITEM_ANT_QUEEN, ANT_EVOLUTION, true, "", 0, DIAMOND_COLOR_RED, 0.18f},
    {ITEM_BEE_EGG, BEE_EVOLUTION, true, "bee_egg_", 0, DIAMOND_COLOR_YELLOW, 0.18f},
    {ITEM_BEE_LARVAE, BEE_EVOLUTION, true, "bee_lavae_", 0, DIAMOND_COLOR_YELLOW, 0.18f},
    {ITEM_BEE_PUPAE, BEE_EVOLUTION, true, "bee_pupae_", 0, DIAMOND_COLOR_YELLOW, 0.18f},
    {ITEM_BEE_QUEEN, BEE_EVOLUTION, true, "", 0, DIAMOND_COLOR_YELLOW, 0.18f},
    {ITEM_DRAGONFLY_EGG, DRAGONFLY_EVOLUTION, true, "dragonfly_egg_", 0, DIAMOND_COLOR_BLUE, 0.18f},
    {ITEM_DRAGONFLY_NYMPH, DRAGONFLY_EVOLUTION, true, "dragonfly_nympth_", 0, DIAMOND_COLOR_BLUE,
     0.18f},
    {ITEM_DRAGONFLY_QUEEN, DRAGONFLY_EVOLUTION, true, "", 0, DIAMOND_COLOR_BLUE, 0.18f},
    {ITEM_VENUS_FLYTRAP, "item_venus_flytrap", true, "", 0, DIAMOND_COLOR_GRAY, 0.21f},
    {ITEM_FROG, "item_frog", true, "", 2, DIAMOND_COLOR_GRAY, 0.26f},
    {ITEM_SPIDER, "item_spider", true, "", 3, DIAMOND_COLOR_VIOLET, 0.22f},
}};

// Also catches a missing row: the array would be filled up with zeroed rows, whose kind 0 does not
// match their index.
constexpr bool indexedByKind() {
    for (int kind = 0; kind < PIECE_INFO_COUNT; ++kind)
        if (TABLE[static_cast<std::size_t>(kind)].kind != kind) return false;
    return true;
}
static_assert(indexedByKind());

}  // namespace

// The fixed extent carries the row count in the type, and the span refers to static data, so it
// stays valid.
std::span<const PieceInfo, PIECE_INFO_COUNT> pieceInfoTable() {
    return TABLE;
}

// Accepts any int: a kind below 0 or past the end gets the ITEM_NONE row, with no prefix and no
// idle variants, so callers need no check of their own.
const PieceInfo& pieceInfo(int kind) {
    if (kind < 0 || kind >= PIECE_INFO_COUNT) return TABLE[ITEM_NONE];
    return TABLE[static_cast<std::size_t>(kind)];
}

}  // namespace Buzzaria
