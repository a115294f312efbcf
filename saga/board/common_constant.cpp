/*
 * Defines the static members that the header only declares. Cell sizes start at 0, and the two
 * skeleton caches are emptied together.
 */
#include "saga/board/common_constant.h"

namespace Buzzaria {

float CommonConstant::CELL_WIDTH = 0;
float CommonConstant::CELL_HEIGHT = 0;
engine::RefVector<engine::Sprite> CommonConstant::listStaticsCells;
engine::RefMap<engine::SkeletonData> CommonConstant::listSkeletonDiamonds;
engine::RefVector<engine::SkeletonAnimation> CommonConstant::listRetainSkeletonDiamonds;

void CommonConstant::clearSkeletonCaches() {
    listSkeletonDiamonds.clear();
    listRetainSkeletonDiamonds.clear();
}

}  // namespace Buzzaria
