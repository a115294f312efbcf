/*
 * Moves a store package to and from a JSON object under the same seven keys, so that Deserialize
 * reads back what Serialize wrote, while the local price is in neither and keeps its value when an
 * item is read again.
 */
#include "frame/cloud/in_app_item.h"

#include <utility>

#include "frame/storage/json_access.h"

InAppItem::InAppItem(STATUS status, std::uint64_t amount, std::string packageName,
                     std::string displayTitle, std::string displayPrice, std::string imageName,
                     bool bestSeller)
    : status(status),
      amount(amount),
      packageName(std::move(packageName)),
      displayTitle(std::move(displayTitle)),
      displayPrice(std::move(displayPrice)),
      imageName(std::move(imageName)),
      bestSeller(bestSeller) {}

void InAppItem::Serialize(Json::Value& root) {
    root["status"] = static_cast<int>(status);
    root["amount"] = Json::UInt64(amount);
    root["packageName"] = packageName;
    root["displayTitle"] = displayTitle;
    root["displayPrice"] = displayPrice;
    root["imageName"] = imageName;
    root["bestSeller"] = bestSeller;
}

void InAppItem::Deserialize(Json::Value& root) {
    using namespace frame::json;
    status = static_cast<STATUS>(getInt(root, "status", STATUS_UNKNOWN));
    const Json::Value* value = find(root, "amount");
    // The type is tested first because asUInt64 raises an error on a value it cannot represent.
    // 500 reads as 500, while -5 or 2.5 gives 0.
    amount = value && value->isUInt64() ? value->asUInt64() : 0;
    packageName = getString(root, "packageName");
    displayTitle = getString(root, "displayTitle");
    displayPrice = getString(root, "displayPrice");
    imageName = getString(root, "imageName");
    bestSeller = getBool(root, "bestSeller", false);
}
