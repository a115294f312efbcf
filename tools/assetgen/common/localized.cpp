/*
 * Draws the same picture once per language, passing that language's text first to the size
 * callback and then to the paint callback.
 */
#include "tools/assetgen/common/localized.h"

namespace assetgen {

void writeLocalized(Output& out, const std::string& folder, const std::string& base,
                    const Texts& texts,
                    const std::function<std::pair<int, int>(const std::string&)>& size,
                    const std::function<void(Canvas&, const std::string&)>& paint) {
    for (int vn = 0; vn < 2; ++vn) {
        const std::string& text = vn ? texts.vn : texts.en;
        // The size is asked for each text, so the two pictures may differ in width and height.
        auto [w, h] = size(text);
        Canvas c(w, h);
        paint(c, text);
        out.writePng(folder + "/" + base + (vn ? "_vn" : "") + ".png", c);
    }
}

}  // namespace assetgen
