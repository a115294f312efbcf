#include "classic/board/cx_common_function.h"

#include "classic/board/common_constant.h"

namespace Corundex {

int CXCommonFunction::getScoreByCreateSpecialGem(DIAMOND_SPECIAL type) {
    switch (type) {
        case FLAME_GEM:
            return CommonConstant::CREATE_FLAME_GEM_SCORE;
        case HYPER_CUBE:
            return CommonConstant::CREATE_HYPER_CUBE_SCORE;
        case SUPER_NOVA:
            return CommonConstant::CREATE_SUPER_NOVA_SCORE;
        case STAR_GEM:
            return CommonConstant::CREATE_STAR_GEM_SCORE;
        default:
            return 0;
    }
}

}  // namespace Corundex
