// GameBaseLayer: the promotion row (the shared promotion apps as a paged row of icon buttons).
#include <string>

#include "app/global_constant.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/ui/layout.h"
#include "engine/ui/page_view.h"
#include "frame/cloud/promotion_layout.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/game_base_layer.h"
#include "frame/platform/native_helper.h"

namespace {

constexpr const char* PROMO_CLICK_EVENT = "promoAppClick";

}  // namespace

// Builds the row from a layout computed first: the icon's size, the app count and the settings go
// in, and page count, slots, scale and position come out. Both early returns happen before
// dropPromotionRow, so a failed attempt leaves the row already on screen.
void GameBaseLayer::createPromotionAppGUI(float y) {
    engine::Director* director = engine::Director::getInstance();
    engine::Texture2D* icon =
        director->getTextureCache()->addImage(frame::cloud::PROMOTION_ICON_IMAGE);
    if (!icon) return;

    const auto& shared = frame::cloud::ShopCatalogue::shared().listAppInfos;
    const GameSettings& settings = getGameSettings();
    frame::cloud::PromotionLayoutInput input;
    input.visible = director->getVisibleSize();
    input.showRatio = settings.getShowPromotionAppRatio();
    input.maxAppsOnPage = settings.getMaxProAppsOnPage();
    input.icon = icon->getContentSize();
    input.apps = static_cast<int>(shared.size());
    input.scale = GlobalConstant::MAX_CONTENT_SCALE;
    input.top = y;
    const frame::cloud::PromotionLayout layout = frame::cloud::layoutPromotionRow(input);
    if (!layout.built) return;

    // Must come before the loop below: _promoButtons is appended to there, and leftovers of the
    // old row would be found first by promotionButtonFor.
    dropPromotionRow();
    // One order per list: a row built again shows the apps as before.
    if (_promoApps.size() != shared.size()) _promoApps = frame::cloud::shufflePromotionApps(shared);

    engine::ui::PageView* pageView = engine::ui::PageView::create();
    pageView->setContentSize(layout.pageSize);
    pageView->setAnchorPoint(layout.anchor);
    // Pages go in before the icons because getPage(slot.page) looks them up by index.
    for (int p = 0; p < layout.pages; ++p) {
        engine::ui::Layout* page = engine::ui::Layout::create();
        page->setContentSize(layout.pageSize);
        page->setTag(p);
        pageView->insertPage(page, p);
    }
    // slot.app indexes the shuffled _promoApps, while the layout was counted from the shared list,
    // so the size check above keeps the two in step.
    for (const frame::cloud::PromotionIconSlot& slot : layout.icons) {
        ButtonAppInfo* button = ButtonAppInfo::create(_promoApps[slot.app].get());
        // A skipped button leaves a gap; the others keep their places, as positions come from the
        // slot.
        if (!button) continue;
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                touchPromoAppButtonEvent(sender, type);
            });
        button->setPosition(slot.position);
        pageView->getPage(slot.page)->addChild(button);
        _promoButtons.pushBack(button);
    }
    pageView->setScale(layout.scale);
    pageView->setPosition(layout.position);
    addChild(pageView);
    engine::assignRetained(_promoPageView, pageView);
}

void GameBaseLayer::touchPromoAppButtonEvent(engine::Ref* sender,
                                             engine::ui::Widget::TouchEventType type) {
    // Other phases of a touch are ignored, so one tap opens the link and logs the event once.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ButtonAppInfo*>(sender);
    if (!button || !button->getAppInfo()) return;
    const std::string& link = button->getAppInfo()->getAppLink();
    NativeHelper::openURL(link.c_str());
    NativeHelper::logFirebaseAnalyticsEvent(PROMO_CLICK_EVENT, link.c_str(), 1);
}

// Can be called with no row present; the button list is cleared either way.
void GameBaseLayer::dropPromotionRow() {
    if (_promoPageView) {
        _promoPageView->removeFromParentAndCleanup(true);
        engine::assignRetained(_promoPageView, static_cast<engine::ui::PageView*>(nullptr));
    }
    _promoButtons.clear();
}

// Searches in slot order and returns the first match, so of two buttons with the same picture the
// later one is not found.
ButtonAppInfo* GameBaseLayer::promotionButtonFor(const char* url) const {
    if (!url) return nullptr;
    for (ButtonAppInfo* button : _promoButtons) {
        if (button->getAppInfo() && button->getAppInfo()->getImageLink() == url) return button;
    }
    return nullptr;
}
