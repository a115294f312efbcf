#pragma once
// The fixed properties of each piece kind: skeleton, animation prefix, idle variants, colour.
#include <span>
#include <string_view>

#include "saga/board/diamond_enums.h"
#include "saga/board/diamond_type.h"

namespace Buzzaria {

struct PieceInfo {
    DiamondType kind;
    std::string_view skeletonStem;  // files "<stem>_spine.json" and "<stem>_spine.atlas"
    bool hasSkeleton;
    std::string_view animationPrefix;  // put before every built animation name
    int idleVariants;                  // 2 or more: the idle name ends in "_1" .. "_<n>"
    DIAMOND_COLOR color;
    float skeletonScale;  // times IMAGE_SCALE_RATIO when the skeleton is loaded
};

// Rows 0..26, indexed by kind.
inline constexpr int PIECE_INFO_COUNT = DIAMOND_TYPE_COUNT + 1;

std::span<const PieceInfo, PIECE_INFO_COUNT> pieceInfoTable();
// The row of a kind; the ITEM_NONE row (no skeleton) for a value outside 0..26.
const PieceInfo& pieceInfo(int kind);

}  // namespace Buzzaria
