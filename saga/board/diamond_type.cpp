/*
 * Translates between piece kinds and their level-source names through one table indexed by kind,
 * so both directions agree.
 */
#include "saga/board/diamond_type.h"

namespace Buzzaria {

namespace {

// The order must follow DiamondType, as the index is the kind; the extra element is "none" at 0.
constexpr std::string_view NAMES[DIAMOND_TYPE_COUNT + 1] = {
    "none",
    "ant",
    "bee",
    "firefly",
    "snail",
    "scorpion",
    "dragonfly",
    "ladybug",
    "worm",
    "honey_drop",
    "magic",
    "lotus",
    "honey_comb",
    "ant_egg",
    "ant_larvae",
    "ant_pupae",
    "ant_queen",
    "bee_egg",
    "bee_larvae",
    "bee_pupae",
    "bee_queen",
    "dragonfly_egg",
    "dragonfly_nymph",
    "dragonfly_queen",
    "venus_flytrap",
    "frog",
    "spider",
};

}  // namespace

std::string_view diamondTypeName(int kind) {
    if (kind < 0 || kind > DIAMOND_TYPE_COUNT) return NAMES[0];
    return NAMES[kind];
}

std::optional<int> diamondTypeFromName(std::string_view name) {
    // Starts at 0, so "none" is found as kind 0 and differs from an unknown name, which gives
    // nothing.
    for (int kind = 0; kind <= DIAMOND_TYPE_COUNT; ++kind) {
        if (NAMES[kind] == name) return kind;
    }
    return std::nullopt;
}

}  // namespace Buzzaria
