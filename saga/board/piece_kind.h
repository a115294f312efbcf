#pragma once
// What a piece kind is and may do, the next stage of an evolution line, and the kind code a
// new piece is made from. Values outside 0..26 are no piece: every predicate is false.
#include <optional>

#include "saga/board/diamond_enums.h"
#include "saga/board/diamond_type.h"

namespace Buzzaria::PieceKind {

// Static items: never matched, never destroyed by specials.
constexpr bool isCanNotDestroy(int kind) {
    return isStaticDiamondType(kind);
}
constexpr bool isCanInteract(int kind, bool net) {
    return !net && !isCanNotDestroy(kind);
}
// Venus fly trap and frog.
constexpr bool isCanStunItem(int kind) {
    return kind == ITEM_VENUS_FLYTRAP || kind == ITEM_FROG;
}
// Lotus and honey comb: they grow when hit.
constexpr bool isUnmovedInteractItem(int kind) {
    return kind == ITEM_LOTUS || kind == ITEM_HONEY_COMB;
}
constexpr bool isEvolutionItem(int kind) {
    return isEvolutionDiamondType(kind);
}
constexpr bool isQueen(int kind) {
    return isQueenDiamondType(kind);
}
constexpr bool isCanNotInfection(int kind) {
    return isCanNotDestroy(kind) || isEvolutionItem(kind);
}
constexpr bool isHoney(int kind) {
    return kind == ITEM_HONEY_DROP;
}
constexpr bool isLotusFlower(int kind) {
    return kind == ITEM_LOTUS;
}
constexpr bool isHoneyComb(int kind) {
    return kind == ITEM_HONEY_COMB;
}
constexpr bool isVenusFlyTrap(int kind) {
    return kind == ITEM_VENUS_FLYTRAP;
}
constexpr bool isFrog(int kind) {
    return kind == ITEM_FROG;
}

// The stage an evolution item grows into (an egg's larva, a pupa's queen); any other kind
// stays as it is.
constexpr int evolvedKind(int kind) {
    return isEvolutionItem(kind) ? kind + 1 : kind;
}

// Above this a kind code stands for a sick piece of code - SICK_KIND_OFFSET.
inline constexpr int SICK_KIND_OFFSET = 50;

struct PieceCode {
    DiamondType kind;
    bool sick;  // only where the kind can be infected
    DIAMOND_SPECIAL special;
    constexpr bool operator==(const PieceCode&) const = default;
};

// The piece a kind code makes: ITEM_MAGIC is a hyper cube; nothing when the kind, after the
// sick offset, is outside 0..26.
constexpr std::optional<PieceCode> decodePieceCode(int code) {
    const bool sick = code > SICK_KIND_OFFSET;
    const int kind = sick ? code - SICK_KIND_OFFSET : code;
    if (kind < ITEM_NONE || kind > DIAMOND_TYPE_COUNT) return std::nullopt;
    return PieceCode{static_cast<DiamondType>(kind), sick && !isCanNotInfection(kind),
                     kind == ITEM_MAGIC ? HYPER_CUBE : DIAMOND_SPECIAL_NONE};
}

}  // namespace Buzzaria::PieceKind
