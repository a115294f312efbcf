#pragma once
// Static helpers of the classic game.
#include "classic/board/diamond_types.h"

namespace Corundex {

class CXCommonFunction {
public:
    CXCommonFunction() = delete;

    // The creation score of a special gem; 0 for any other type.
    static int getScoreByCreateSpecialGem(DIAMOND_SPECIAL type);
};

}  // namespace Corundex
