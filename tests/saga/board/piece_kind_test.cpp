/*
 * Checks the rules that sort piece kinds into groups, advance a growing stage and decode the
 * numbers that stand for pieces. The groups are tested over a span of values wider than the kinds,
 * so a predicate that answers true for a stray value fails. Decoding relies on the same groups,
 * since kinds that can't be infected lose the sick flag.
 */
#include "saga/board/piece_kind.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Buzzaria;

// Values around the kinds, the sick offset and beyond it.
constexpr int FIRST_VALUE = -60;
constexpr int LAST_VALUE = 90;

struct PredicateCase {
    const char* name;
    bool (*predicate)(int kind);
    std::set<int> trueFor;
};

// The sets are complete: any tested value not listed must give false. The isCanNotInfection set is
// the four static kinds plus the eight growing stages. Queens are left out of it, which is why
// code 66 below decodes to a sick ant queen.
const PredicateCase PREDICATE_CASES[] = {
    {"isCanNotDestroy", PieceKind::isCanNotDestroy, {11, 12, 24, 25}},
    {"isCanStunItem", PieceKind::isCanStunItem, {24, 25}},
    {"isUnmovedInteractItem", PieceKind::isUnmovedInteractItem, {11, 12}},
    {"isEvolutionItem", PieceKind::isEvolutionItem, {13, 14, 15, 17, 18, 19, 21, 22}},
    {"isQueen", PieceKind::isQueen, {16, 20, 23}},
    {"isCanNotInfection",
     PieceKind::isCanNotInfection,
     {11, 12, 24, 25, 13, 14, 15, 17, 18, 19, 21, 22}},
    {"isHoney", PieceKind::isHoney, {9}},
    {"isLotusFlower", PieceKind::isLotusFlower, {11}},
    {"isHoneyComb", PieceKind::isHoneyComb, {12}},
    {"isVenusFlyTrap", PieceKind::isVenusFlyTrap, {24}},
    {"isFrog", PieceKind::isFrog, {25}},
};

TEST(PieceKind, EachPredicateHoldsForItsKindsOnly) {
    for (const PredicateCase& c : PREDICATE_CASES) {
        SCOPED_TRACE(c.name);
        for (int kind = FIRST_VALUE; kind <= LAST_VALUE; ++kind) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(c.predicate(kind), c.trueFor.contains(kind));
        }
    }
}

TEST(PieceKind, NetsAndStaticItemsCannotInteract) {
    const std::set<int> staticItems = {11, 12, 24, 25};
    for (int kind = ITEM_NONE; kind <= DIAMOND_TYPE_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        // ITEM_NONE without a net counts as able to interact, so this predicate doesn't tell an
        // empty cell from a piece.
        EXPECT_EQ(PieceKind::isCanInteract(kind, false), !staticItems.contains(kind));
        EXPECT_FALSE(PieceKind::isCanInteract(kind, true));
    }
}

TEST(PieceKind, EvolutionAdvancesOneStageAlongItsLine) {
    // A queen ends its line and maps to itself. Values outside the three lines come back
    // unchanged, even -37.
    const std::pair<int, int> steps[] = {
        {13, 14}, {14, 15}, {15, 16}, {16, 16}, {17, 18}, {18, 19}, {19, 20}, {20, 20},
        {21, 22}, {22, 23}, {23, 23}, {1, 1},   {12, 12}, {26, 26}, {0, 0},   {-37, -37},
    };
    for (const auto& [kind, next] : steps) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(PieceKind::evolvedKind(kind), next);
    }
}

TEST(PieceKind, KindCodesMakeSickPiecesAboveFiftyAndNothingOutsideTheKinds) {
    using PieceKind::PieceCode;
    struct Case {
        int code;
        std::optional<PieceCode> piece;
    };
    // Codes above 50 are the kind plus 50: 54 is kind 4, sick. 50 itself would be a sick empty
    // cell and gives no piece, and 77 gives none because 77 - 50 = 27 is past the last kind.
    const Case cases[] = {
        {4, PieceCode{ITEM_SNAIL, false, DIAMOND_SPECIAL_NONE}},
        {54, PieceCode{ITEM_SNAIL, true, DIAMOND_SPECIAL_NONE}},
        {10, PieceCode{ITEM_MAGIC, false, HYPER_CUBE}},
        {60, PieceCode{ITEM_MAGIC, true, HYPER_CUBE}},
        {0, PieceCode{ITEM_NONE, false, DIAMOND_SPECIAL_NONE}},
        {26, PieceCode{ITEM_SPIDER, false, DIAMOND_SPECIAL_NONE}},
        {51, PieceCode{ITEM_ANT, true, DIAMOND_SPECIAL_NONE}},
        {76, PieceCode{ITEM_SPIDER, true, DIAMOND_SPECIAL_NONE}},
        {66, PieceCode{ITEM_ANT_QUEEN, true, DIAMOND_SPECIAL_NONE}},
        // Static items and growing stages never carry the sick flag.
        {61, PieceCode{ITEM_LOTUS, false, DIAMOND_SPECIAL_NONE}},
        {63, PieceCode{ITEM_ANT_EGG, false, DIAMOND_SPECIAL_NONE}},
        {75, PieceCode{ITEM_FROG, false, DIAMOND_SPECIAL_NONE}},
        {27, std::nullopt},
        {50, std::nullopt},
        {77, std::nullopt},
        {99, std::nullopt},
        {1500, std::nullopt},
        {-1, std::nullopt},
        {-50, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PieceKind::decodePieceCode(c.code), c.piece);
    }
}

}  // namespace
