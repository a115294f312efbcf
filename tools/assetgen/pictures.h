#pragma once
// Stage "pictures": every single-file picture of the classic game and the shared frame.
#include <functional>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/localized.h"
#include "tools/assetgen/common/output.h"

namespace assetgen {

// Speed mode's clock and bar, the same on the play screen and on the help page.
const Rgb SPEED_CLOCK = hex(0x3a8ae0);
const Rgb SPEED_BAR_TOP = hex(0xb8e8ff);
const Rgb SPEED_BAR_BOTTOM = hex(0x2f86f0);

// Boost icons by boost type 1 to 5 (new board, flame gem, hyper cube, star gem, timer).
void drawBoostIcon(Canvas& canvas, int type, double cx, double cy, double size);

void writeScreens(Output& out);
void writeHelpPages(Output& out);

}  // namespace assetgen
