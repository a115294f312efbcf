#pragma once
// Stage "pictures": every single-file picture of the classic game and the shared frame.
#include <functional>
#include <string>

#include "tools/assetgen/common/art.h"
#include "tools/assetgen/common/output.h"

namespace assetgen {

// Speed mode's clock and bar, the same on the play screen and on the help page.
const Rgb SPEED_CLOCK = hex(0x3a8ae0);
const Rgb SPEED_BAR_TOP = hex(0xb8e8ff);
const Rgb SPEED_BAR_BOTTOM = hex(0x2f86f0);

// A text in the two languages of the game.
struct Texts {
    std::string en;
    std::string vn;
};

// Writes "<folder>/<base>.png" with the English text and "<folder>/<base>_vn.png" with the
// Vietnamese one, each drawn by `paint` on a fresh canvas of the size `size` answers.
void writeLocalized(Output& out, const std::string& folder, const std::string& base,
                    const Texts& texts, const std::function<std::pair<int, int>(const std::string&)>& size,
                    const std::function<void(Canvas&, const std::string&)>& paint);

// Boost icons by boost type 1 to 5 (new board, flame gem, hyper cube, star gem, timer).
void drawBoostIcon(Canvas& canvas, int type, double cx, double cy, double size);

void writeScreens(Output& out);
void writeHelpPages(Output& out);

}  // namespace assetgen
