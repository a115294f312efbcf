#pragma once
// The saga's small widget frames of "bz_assets": popup and menu buttons, check marks, stars,
// counters, and the booster buttons' parts (backgrounds by colour set, progress bars, icons).
#include <vector>

#include "tools/assetgen/common/sheet.h"

namespace assetgen::saga {

void appendWidgetFrames(std::vector<SheetFrame>& frames);

// A glossy red heart filling the canvas (lives).
void drawHeart(Canvas& canvas);

}  // namespace assetgen::saga
