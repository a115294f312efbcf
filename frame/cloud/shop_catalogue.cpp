/*
 * Keeps the promotion apps and the two package lists, and moves packages from remote description
 * to store price to purchase credit. A received list replaces the old one, the names of its
 * available packages form the store query, and the store's answer sets prices and statuses by
 * package name. A purchase is then looked up by the same name and credited to the coin purse, the
 * cloud account or both. The classic and saga lists share the helpers below but differ in how they
 * treat a failed answer.
 */
#include "frame/cloud/shop_catalogue.h"

#include <json/json.h>

#include "app/global_constant.h"
#include "engine/base/clock.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/json_access.h"

namespace frame::cloud {
namespace {

// The pointer is borrowed from the list and is good only while the list holds that item. Where a
// name occurs twice, the later package is never reached, neither for pricing nor for crediting.
InAppItem* firstNamed(const std::vector<std::shared_ptr<InAppItem>>& items,
                      const std::string& name) {
    for (const auto& item : items) {
        if (item && item->getPackageName() == name) return item.get();
    }
    return nullptr;
}

int countAvailable(const std::vector<std::shared_ptr<InAppItem>>& items) {
    int total = 0;
    for (const auto& item : items)
        total += item && item->getStatus() == InAppItem::STATUS_AVAILABLE;
    return total;
}

std::string availableNames(const std::vector<std::shared_ptr<InAppItem>>& items) {
    Json::Value names(Json::arrayValue);
    for (const auto& item : items) {
        if (item && item->getStatus() == InAppItem::STATUS_AVAILABLE)
            names.append(item->getPackageName());
    }
    Json::Value root(Json::objectValue);
    root["listPackages"] = std::move(names);
    return frame::json::toStyledText(root);
}

// Runs before applyPrices, so a package the store leaves out of its answer ends up unavailable
// instead of keeping an older status.
void markAllUnavailable(const std::vector<std::shared_ptr<InAppItem>>& items) {
    for (const auto& item : items) {
        if (item) item->setStatus(InAppItem::STATUS_NOT_AVAILABLE);
    }
}

// [{"packageName", "price"}]: each listed name prices the first package of that name.
void applyPrices(const std::vector<std::shared_ptr<InAppItem>>& items, const Json::Value& prices) {
    for (const Json::Value& entry : prices) {
        if (InAppItem* item = firstNamed(items, frame::json::getString(entry, "packageName"))) {
            item->setLocalPrice(frame::json::getString(entry, "price").c_str());
            // Being listed is what makes a package available, whatever the price text. For
            // packages A, B, C and an answer naming B and X, the statuses become 0, 1, 0 and X is
            // ignored. If B is listed twice, the later price stays.
            item->setStatus(InAppItem::STATUS_AVAILABLE);
        }
    }
}

std::vector<std::shared_ptr<InAppItem>> readItems(const Json::Value& list) {
    std::vector<std::shared_ptr<InAppItem>> items;
    for (const Json::Value& entry : list) {
        auto item = std::make_shared<InAppItem>();
        // Deserialize takes a non-const reference, so it works on a copy and the parsed list stays
        // untouched.
        Json::Value element = entry;
        item->Deserialize(element);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

bool shouldShowPromotionApp(const AppInfo& app, const PromotionAudience* audience) {
    if (!app.isVietNameseApp()) return true;
    return audience && (audience->vietnameseLanguage || audience->livesInVietnam);
}

ShopCatalogue& ShopCatalogue::shared() {
    static ShopCatalogue catalogue;
    return catalogue;
}

bool ShopCatalogue::onReceivedPromotionApps(const char* json, const PromotionAudience* audience) {
    GlobalConstant::lastSuccessGetRemoteConfig = engine::Clocks::wall().nowSeconds();
    Json::Value root;
    if (!json || !frame::json::parse(json, root)) return false;
    const std::string base = frame::json::getString(root, "baseUrl");
    const Json::Value& apps = frame::json::getArray(root, "listApps");
    if (!apps.isArray()) return false;
    // Clearing waits until the checks above have passed, so a text that does not parse keeps the
    // previous apps.
    listAppInfos.clear();
    for (const Json::Value& entry : apps) {
        auto app = std::make_shared<AppInfo>(base);
        Json::Value element = entry;
        app->Deserialize(element);
        // The filter is applied on receipt, so a change of language or country shows only after
        // the next promotion reply.
        if (shouldShowPromotionApp(*app, audience)) listAppInfos.push_back(std::move(app));
    }
    return true;
}

bool ShopCatalogue::onReceivedShoppingInfo(const char* json) {
    Json::Value root;
    if (!json || !frame::json::parse(json, root) || !root.isArray()) return false;
    // The local price is not among the serialized members, so the new items have none until the
    // next store answer.
    listInAppItems = readItems(root);
    return true;
}

int ShopCatalogue::getTotalAvailableItem() const {
    return countAvailable(listInAppItems);
}

std::string ShopCatalogue::getJsonListAvailablePackages() const {
    return availableNames(listInAppItems);
}

bool ShopCatalogue::onReceivedGameSettings(const char* json) {
    Json::Value root;
    if (!json || !frame::json::parse(json, root)) return false;
    const Json::Value& list = frame::json::getArray(root, SAGA_PACKAGES_MEMBER);
    if (!list.isArray()) return false;
    // The list is compared as compact text. Spacing is gone and JsonCpp keeps object members
    // sorted by name, so only a real change of values or of package order counts as a new list.
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string text = Json::writeString(builder, list);
    // Every living layer hands the same settings over; prices already received stay.
    if (text == _appliedSagaPackages) return false;
    // The text starts out empty while an empty array is written as "[]", so a first empty list is
    // still applied.
    _appliedSagaPackages = text;
    listBZInAppItems = readItems(list);
    // The items were just rebuilt without store prices, so the earlier success no longer describes
    // them.
    isSuccessGetInAppInfo = false;
    return true;
}

int ShopCatalogue::getTotalAvailableSagaItem() const {
    return countAvailable(listBZInAppItems);
}

std::string ShopCatalogue::getJsonListAvailableSagaPackages() const {
    return availableNames(listBZInAppItems);
}

StoreAnswer ShopCatalogue::onSuccessGetSagaInAppInfo(const char* json) {
    StoreAnswer answer;
    Json::Value root;
    // Done before parsing, so even an unreadable answer leaves no saga package available.
    markAllUnavailable(listBZInAppItems);
    if (!json || !frame::json::parse(json, root) || !root.isArray()) {
        answer.showErrorBox = true;
        return answer;
    }
    applyPrices(listBZInAppItems, root);
    answer.closeLoadingIndicator = true;
    answer.wasList = true;
    answer.available = getTotalAvailableSagaItem();
    isSuccessGetInAppInfo = true;
    return answer;
}

StoreAnswer ShopCatalogue::onSuccessGetInAppInfo(const char* json) {
    StoreAnswer answer;
    Json::Value root;
    if (!json || !frame::json::parse(json, root)) {
        answer.showErrorBox = true;
        return answer;
    }
    // Here an unreadable text returns earlier and leaves the statuses alone, while a parsed value
    // that is not an array still makes every classic package unavailable.
    markAllUnavailable(listInAppItems);
    if (!root.isArray()) {
        answer.showErrorBox = true;
        return answer;
    }
    applyPrices(listInAppItems, root);
    answer.closeLoadingIndicator = true;
    answer.wasList = true;
    answer.available = getTotalAvailableItem();
    return answer;
}

PurchaseCredit ShopCatalogue::onSuccessBuyInApp(const char* packageName, ClassicCoinPurse& purse) {
    PurchaseCredit credit;
    if (!packageName) return credit;
    if (InAppItem* item = firstNamed(listInAppItems, packageName)) {
        // The credit reports the package's clamped amount, not the change in balance: with
        // 2147483000 coins and a package of 1000, the balance stops at 2147483647 and the credit
        // still says 1000.
        credit.classicCoins = clampAmount(item->getAmount());
        purse.setTotalCoin(addCoinsSaturating(purse.getTotalCoin(), credit.classicCoins));
        purse.saveTotalCoin();
    }
    // This lookup does not depend on the one above, so a name present in both lists is credited in
    // both currencies.
    if (InAppItem* item = firstNamed(listBZInAppItems, packageName)) {
        credit.sagaGold = clampAmount(item->getAmount());
        Buzzaria::ParseManager::getInstance()->purchaseSuccess(credit.sagaGold);
    }
    return credit;
}

}  // namespace frame::cloud
