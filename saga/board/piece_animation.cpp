/*
 * Builds the animation name for a piece's look and a requested animation, without keeping state. A
 * hyper cube has one fixed name, lotus and honey comb have stage names for idle and upgrade, and
 * the rest join the kind's prefix from pieceInfo() to an ending. A caller asks
 * animationVariantCount() for the range, draws a number and passes it to pieceAnimationName().
 */
#include "saga/board/piece_animation.h"

#include <algorithm>

#include "saga/board/piece_info.h"
#include "saga/board/piece_kind.h"

namespace Buzzaria {

namespace {

// A lotus at rest sways in one of two ways from its second stage on.
constexpr int LOTUS_IDLE_VARIANTS = 2;
// The last stage of a lotus or honey comb.
constexpr int FINAL_GROWTH = 3;

int growthOf(const PieceLook& look) {
    return std::clamp(look.growth, 0, FINAL_GROWTH);
}

bool isHyperCube(const PieceLook& look) {
    return look.special == HYPER_CUBE;
}

// Whether the lotus and honey comb stage names answer `request`.
bool hasStageName(const PieceLook& look, ANIMATION_TYPE request) {
    return PieceKind::isUnmovedInteractItem(look.kind) &&
           (request == ANIMATION_IDLE || request == ANIMATION_UPGRADE);
}

PieceName stateName(int state, std::string_view ending) {
    PieceName name("state_");
    name.appendNumber(state).append(ending);
    return name;
}

// Names count stages from 1 while growth counts from 0: growth 1 on a lotus gives
// "upgrade_to_state_2" or "state_2_idle_1". Wherever a variant is appended here,
// animationVariantCount() must report a count above 0.
PieceName stageName(const PieceLook& look, ANIMATION_TYPE request, int variant) {
    const int growth = growthOf(look);
    if (request == ANIMATION_UPGRADE) {
        if (PieceKind::isLotusFlower(look.kind) && growth == FINAL_GROWTH)
            return stateName(FINAL_GROWTH, "_idle_").appendNumber(variant);
        PieceName name("upgrade_to_state_");
        return name.appendNumber(growth + 1);
    }
    if (PieceKind::isHoneyComb(look.kind)) return stateName(growth + 1, "_idle");
    if (growth == 0) return stateName(1, "_idle");
    return stateName(growth + 1, "_idle_").appendNumber(variant);
}

std::string_view requestEnding(const PieceLook& look, ANIMATION_TYPE request) {
    switch (request) {
        case ANIMATION_IDLE:
            return look.sick ? "sick" : "idle";
        case ANIMATION_HINT:
            return look.sick ? "sick_hint" : "hint";
        case ANIMATION_UPGRADE:
            // Leaves just the kind's prefix as the name.
            return "";
        case ANIMATION_STUN:
            return "stun";
        case ANIMATION_BROKEN:
            return "broken";
    }
    return "";
}

}  // namespace

int animationVariantCount(const PieceLook& look, ANIMATION_TYPE request) {
    if (isHyperCube(look)) return 0;
    if (hasStageName(look, request)) {
        if (!PieceKind::isLotusFlower(look.kind)) return 0;
        const int growth = growthOf(look);
        const bool swaying = request == ANIMATION_IDLE ? growth > 0 : growth == FINAL_GROWTH;
        return swaying ? LOTUS_IDLE_VARIANTS : 0;
    }
    const int variants = pieceInfo(look.kind).idleVariants;
    // A single variant gets no number, and neither does a sick piece, whose idle ending is "sick".
    return request == ANIMATION_IDLE && !look.sick && variants >= 2 ? variants : 0;
}

PieceName pieceAnimationName(const PieceLook& look, ANIMATION_TYPE request, int variant) {
    if (isHyperCube(look)) return PieceName(ANIMATION_NAME_HYPER_CUBE);
    const int variants = animationVariantCount(look, request);
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs low <= high. With 3
    // variants, a request for 5 plays number 3.
    variant = std::clamp(variant, 1, std::max(variants, 1));
    if (hasStageName(look, request)) return stageName(look, request, variant);
    PieceName name(pieceInfo(look.kind).animationPrefix);
    name.append(requestEnding(look, request));
    if (variants > 0) name.append("_").appendNumber(variant);
    return name;
}

// The row decides first, so a prey off the trap's row counts as up or down even if its column
// differs too. Larger rows are up.
std::string_view flyTrapCatchAnimation(int trapRow, int trapColumn, int preyRow, int preyColumn) {
    if (trapRow == preyRow) return trapColumn < preyColumn ? "catch_right" : "catch_left";
    return trapRow < preyRow ? "catch_up" : "catch_down";
}

FrogCatch frogCatchAnimation(int frogRow, int frogColumn, int preyRow, int preyColumn) {
    if (frogRow == preyRow) return {"catch_right", frogColumn >= preyColumn};
    // An empty `mirrored` leaves the frog facing as its last catch along a row set it.
    return {preyRow < frogRow ? "catch_down" : "catch_up", std::nullopt};
}

}  // namespace Buzzaria
