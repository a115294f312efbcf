#pragma once
// Pictures with words, written once per language of the games.
#include <functional>
#include <string>
#include <utility>

#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/output.h"

namespace assetgen {

// A text in the two languages of the game.
struct Texts {
    std::string en;
    std::string vn;
};

// Writes "<folder>/<base>.png" with the English text and "<folder>/<base>_vn.png" with the
// Vietnamese one, each drawn by `paint` on a fresh canvas of the size `size` answers.
void writeLocalized(Output& out, const std::string& folder, const std::string& base,
                    const Texts& texts,
                    const std::function<std::pair<int, int>(const std::string&)>& size,
                    const std::function<void(Canvas&, const std::string&)>& paint);

}  // namespace assetgen
