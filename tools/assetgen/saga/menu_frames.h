#pragma once
// The saga menus' frames of "bz_assets": avatar frames, the map's Facebook and inbox buttons,
// the gold (ruby) icon and the shop's ruby piles and cart, message row parts, table rows, the
// level-info buttons, the option panel's slogan, the score bubble and the shuffle's leaf.
#include <vector>

#include "tools/assetgen/common/sheet.h"

namespace assetgen::saga {

void appendMenuFrames(std::vector<SheetFrame>& frames);

// A faceted ruby, the saga's gold, centred on (cx, cy).
void drawRuby(Canvas& canvas, double cx, double cy, double radius);
// The social network's round badge with its lower-case f.
void drawSocialBadge(Canvas& canvas, double cx, double cy, double radius);

}  // namespace assetgen::saga
