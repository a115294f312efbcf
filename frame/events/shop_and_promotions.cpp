#include "frame/events/shop_and_promotions.h"

#include "engine/base/log.h"
#include "frame/storage/json_access.h"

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
    ShopAndPromotions* shop = installed().get();
    return shop ? shop : &none;
}

void ShopAndPromotions::onReceivedPromotionApps(GameBaseLayer*, const char*) {
    engine::log("ShopAndPromotions: no promotion rows installed; promotion list dropped");
}

void ShopAndPromotions::onPromotionImageLoaded(GameBaseLayer*, const char*) {}

void ShopAndPromotions::onPromotionImageFailed(GameBaseLayer*, const char*) {}

int ShopAndPromotions::getTotalAvailableItem(GameBaseLayer*) {
    return 0;
}

std::string ShopAndPromotions::getJsonListAvailablePackages(GameBaseLayer*) {
    Json::Value root(Json::objectValue);
    root["listPackages"] = Json::Value(Json::arrayValue);
    return frame::json::toStyledText(root);
}

void ShopAndPromotions::onReceivedShoppingInfo(GameBaseLayer*, const char*) {
    engine::log("ShopAndPromotions: no package list installed; package list dropped");
}

void ShopAndPromotions::onSuccessGetInAppInfo(GameBaseLayer*, const char*) {
    engine::log("ShopAndPromotions: no package list installed; store prices dropped");
}

void ShopAndPromotions::onSuccessBuyInApp(GameBaseLayer*, const char* packageName) {
    engine::log("ShopAndPromotions: no package list installed; purchase of %s not credited",
                packageName ? packageName : "(null)");
}
