/*
 * Keeps one process-wide handler and falls back to a default whose three notifications do nothing,
 * so callers can notify without checking for a row.
 */
#include "frame/events/shop_and_promotions.h"

namespace {

std::unique_ptr<ShopAndPromotions>& installed() {
    static std::unique_ptr<ShopAndPromotions> shop;
    return shop;
}

}  // namespace

ShopAndPromotions::~ShopAndPromotions() = default;

void ShopAndPromotions::install(std::unique_ptr<ShopAndPromotions> shop) {
    installed() = std::move(shop);
}

ShopAndPromotions* ShopAndPromotions::get() {
    static ShopAndPromotions none;
    // Looked up on each call, so an install takes effect at the next get().
    ShopAndPromotions* shop = installed().get();
    return shop ? shop : &none;
}

void ShopAndPromotions::onPromotionAppsReplaced(GameBaseLayer*) {}

void ShopAndPromotions::onPromotionImageLoaded(GameBaseLayer*, const char*) {}

void ShopAndPromotions::onPromotionImageFailed(GameBaseLayer*, const char*) {}
