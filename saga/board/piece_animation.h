#pragma once
// The animation names a piece plays on its skeleton. The random part of a name (an idle
// variant) is drawn by the caller and passed in, so the names are a pure function.
#include <optional>
#include <string_view>

#include "saga/board/diamond_enums.h"
#include "saga/board/piece_name.h"

namespace Buzzaria {

// What a piece's animation names depend on.
struct PieceLook {
    int kind;  // DiamondType
    DIAMOND_SPECIAL special = DIAMOND_SPECIAL_NONE;
    bool sick = false;
    int growth = 0;  // lotus and honey comb stage, 0..3
};

// Names played whatever the piece's state.
inline constexpr std::string_view ANIMATION_NAME_QUEEN = "queen";  // a queen's arrival
inline constexpr std::string_view ANIMATION_NAME_STUN_HIT = "stun_hit";
inline constexpr std::string_view ANIMATION_NAME_HYPER_CUBE = "animation";
inline constexpr std::string_view ANIMATION_NAME_LOTUS_TARGET = "upgrade_to_state_3";
// The spider net: its skeleton stem and its two animations.
inline constexpr std::string_view NET_SKELETON_STEM = "spide_net";
inline constexpr std::string_view NET_ANIMATION_IDLE = "idle";
inline constexpr std::string_view NET_ANIMATION_BROKEN = "broken";

// How many variants the name of `request` has to draw from (variants 1..n); 0 when the name
// has no random part.
int animationVariantCount(const PieceLook& look, ANIMATION_TYPE request);

// The name of `request`: "animation" for a hyper cube; the stage names of a lotus or honey
// comb; otherwise the kind's prefix and "idle" (with "_<variant>"), "sick", "hint",
// "sick_hint", "stun" or "broken". `variant` is kept within 1..animationVariantCount.
PieceName pieceAnimationName(const PieceLook& look, ANIMATION_TYPE request, int variant = 1);

// A Venus fly trap's catch towards its prey: right or left along a row, else up or down.
std::string_view flyTrapCatchAnimation(int trapRow, int trapColumn, int preyRow, int preyColumn);

struct FrogCatch {
    std::string_view name;
    std::optional<bool> mirrored;  // set by a catch along a row; nothing keeps the last one
};
// A frog catches along a row with "catch_right", mirrored when the prey is not to its right.
FrogCatch frogCatchAnimation(int frogRow, int frogColumn, int preyRow, int preyColumn);

}  // namespace Buzzaria
