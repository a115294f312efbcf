#pragma once
// Values the play scene sets while it builds and lays itself out, read by what plays over it
// (the boosters' animations). The cell size itself is CommonConstant::CELL_WIDTH / CELL_HEIGHT.
#include "engine/base/geometry.h"

namespace Buzzaria {

struct PlaySceneValues {
    static inline float MARGIN_WIDTH_SPACE = 0;
    static inline float MARGIN_HEIGH_SPACE = 0;
    // World position of the moves label.
    static inline engine::Vec2 LABEL_STEPS_POS;
};

}  // namespace Buzzaria
