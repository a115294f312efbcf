/*
 * Works out a paged row of app icons from sizes alone, and draws a random order for the apps. The
 * layout goes from icons per screen to icons per page, then to page count, gap and icon centres.
 * Inputs that allow no row return early with built still false.
 */
#include "frame/cloud/promotion_layout.h"

#include <algorithm>
#include <cmath>

#include "frame/ui/game_utils.h"

namespace frame::cloud {

PromotionLayout layoutPromotionRow(const PromotionLayoutInput& input) {
    PromotionLayout layout;
    const float width = input.visible.width;
    const float iconWidth = input.icon.width;
    // Negated comparisons refuse a NaN size as well as a zero one, before the divisions below.
    if (!(width > 0) || !(iconWidth > 0) || !(input.icon.height >= 0)) return layout;
    if (input.visible.height / width < input.showRatio) return layout;

    layout.fit = std::max(1, static_cast<int>(std::floor(width / iconWidth)));
    layout.perPage = std::min(input.maxAppsOnPage, layout.fit);
    if (layout.perPage <= 0) return layout;
    const int apps = std::max(0, input.apps);
    layout.pages = (apps + layout.perPage - 1) / layout.perPage;
    // Spreads the leftover width over the icons: 660 across with 200-wide icons gives fit 3 and
    // gap 20, so a full page of three has centres at 110, 330 and 550.
    layout.gap = (width - layout.fit * iconWidth) / layout.fit;
    layout.pageSize =
        engine::Size((layout.gap + iconWidth) * layout.perPage, input.icon.height + 10);

    const float step = layout.gap + iconWidth;
    float firstX = layout.gap * 0.5f + iconWidth * 0.5f;
    // A single part-filled page is centred instead: two apps on that 660-wide page sit at 330 -
    // 110 = 220 and at 440.
    if (layout.pages == 1 && apps < layout.perPage)
        firstX = layout.pageSize.width * 0.5f - (apps - 1) * step * 0.5f;
    const float y = layout.pageSize.height * 0.5f;
    for (int page = 0; page < layout.pages; ++page) {
        for (int slot = 0; slot < layout.perPage; ++slot) {
            const int app = page * layout.perPage + slot;
            if (app >= apps) break;
            layout.icons.push_back({app, page, engine::Vec2(firstX + slot * step, y)});
        }
    }

    layout.scale = input.scale;
    layout.position =
        engine::Vec2((width - layout.pageSize.width * layout.scale) * 0.5f, input.top);
    layout.built = true;
    return layout;
}

std::vector<std::shared_ptr<AppInfo>> shufflePromotionApps(
    const std::vector<std::shared_ptr<AppInfo>>& apps) {
    std::vector<std::shared_ptr<AppInfo>> remaining = apps;
    std::vector<std::shared_ptr<AppInfo>> shuffled;
    shuffled.reserve(apps.size());
    while (!remaining.empty()) {
        const int index = GameUtils::getRandomNumber(0, static_cast<int>(remaining.size()));
        shuffled.push_back(std::move(remaining[index]));
        // The move left a null pointer in this slot; erasing it means each entry is drawn once.
        remaining.erase(remaining.begin() + index);
    }
    return shuffled;
}

}  // namespace frame::cloud
