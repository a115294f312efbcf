#pragma once
// Where the promotion row's pages and icons go, worked out before any node is made, and the
// per-layer shuffled order of the apps.
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "frame/cloud/app_info.h"

namespace frame::cloud {

inline constexpr const char* PROMOTION_ICON_IMAGE = "sample_app_icon.png";

struct PromotionLayoutInput {
    engine::Size visible;    // the visible size (W, H)
    float showRatio = 1.5f;  // GameSettings::getShowPromotionAppRatio()
    int maxAppsOnPage = 3;   // GameSettings::getMaxProAppsOnPage()
    engine::Size icon;       // the content size of PROMOTION_ICON_IMAGE
    int apps = 0;            // promotion apps to show
    float scale = 1;         // MAX_CONTENT_SCALE
    float top = 0;           // y of the row's top edge
};

struct PromotionIconSlot {
    int app = 0;            // index into the layer's shuffled list
    int page = 0;           // page tag and index
    engine::Vec2 position;  // in the page's space
};

struct PromotionLayout {
    // False: no row (the screen is too square, the icon has no width, or no icon fits a page).
    bool built = false;
    int fit = 0;  // icons that fit across the screen
    int perPage = 0;
    int pages = 0;
    float gap = 0;
    engine::Size pageSize;  // the page view's content size, and each page's
    engine::Vec2 anchor{0, 1};
    float scale = 1;
    engine::Vec2 position;                 // of the page view in the layer
    std::vector<PromotionIconSlot> icons;  // in creation order
};

PromotionLayout layoutPromotionRow(const PromotionLayoutInput& input);

// The apps in a random order: each step takes GameUtils::getRandomNumber(0, remaining) of
// what is left.
std::vector<std::shared_ptr<AppInfo>> shufflePromotionApps(
    const std::vector<std::shared_ptr<AppInfo>>& apps);

}  // namespace frame::cloud
